// The collection lists of the pages: cats, buildings, decorations and the
// fishing skills. Rows are made once at start; every refresh is a full pass.
#include <string>
#include <vector>

#include "economy/DataManager.h"
#include "economy/NumberFormat.h"
#include "fishing/FishingManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/LayoutRebuilder.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/WidgetHelpers.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"
#include "ui/BuildingUIItem.h"
#include "ui/CatUIItem.h"
#include "ui/CatalogueIcons.h"
#include "ui/ObjectUIItem.h"
#include "ui/SkillUIItem.h"
#include "ui/UIManager.h"
#include "ui/Words.h"

namespace {

// The level at which a capped skill's cost label shows the maximum word and its button is
// disabled: level 19 can still be pressed, level 20 cannot.
constexpr int kSkillMaxLevel = 20;
// Only the first three skill rows know the level cap.
constexpr size_t kCappedSkills = 3;

// A row goes to the end of a container it was not in; one already there stays.
void MoveInto(GameObject* row, GameObject* container) {
  if (row && container && row->parent() != container) row->SetParent(container);
}

// Lays out a list's rows now: the nearest rectangle above that holds both
// containers is rebuilt once.
void Rebuild(GameObject* a, GameObject* b) {
  // The shared parent is used only when both containers exist and sit directly under the same
  // object. Otherwise a alone is laid out, and a null a does nothing.
  GameObject* root = a && b && a->parent() == b->parent() && a->parent() ? a->parent() : a;
  if (!root) return;
  if (auto* rect = root->GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The path of o below root ("Owned/Label"), empty when o is not below it.
std::string PathBelow(const GameObject* root, const GameObject* o) {
  // Most labels asked about are elsewhere: no path is spelt out for them.
  const GameObject* up = o;
  while (up && up != root) up = up->parent();
  // The climb ends on null when o lies outside root. When o is root itself the path also comes out
  // empty, as the loop below has no step to take.
  if (up != root) return std::string();
  std::string path;
  // Each parent's name is put in front while climbing. Root's own name stays out, so the same path
  // can be looked up below a copy that has been given another name.
  for (; o && o != root; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
  return path;
}

// The id is captured by value, as the listener runs long after the creating loop has moved on. The
// manager is looked up at the tap, not here. A row without a Button simply gets no action.
void OpenInfoOnTap(GameObject* row, int id) {
  Button* button = row ? row->GetComponent<Button>() : nullptr;
  if (!button) return;
  button->onClick.AddListener([id] { UIManager::instance->OpenInfo(id); });
}

}  // namespace

// ---- Creating the rows ------------------------------------------------------

std::vector<UIManager::LocalizedLabel> UIManager::CopyLabels(const GameObject* from, GameObject* copy) {
  // Finds the template's registered labels and looks up the same path below the copy, so a copy
  // must keep the child names of its template. Labels elsewhere, and paths that lead to no Text,
  // are left out. Huds is only read here.
  std::vector<LocalizedLabel> labels;
  for (const LocalizedLabel& hud : Huds) {
    std::string path = hud.label ? PathBelow(from, hud.label->gameObject()) : std::string();
    GameObject* o = path.empty() ? nullptr : copy->Find(path);
    if (Text* label = o ? o->GetComponent<Text>() : nullptr) labels.push_back({label, hud.id, hud.description});
  }
  return labels;
}

void UIManager::FollowLanguage(const GameObject* from, GameObject* copy) {
  // CopyLabels has returned its own finished list before the first push, so Huds does not grow
  // while it is being walked.
  for (const LocalizedLabel& label : CopyLabels(from, copy)) Huds.push_back(label);
}

// Unlike the building and decoration lists, this one first empties its containers and maps, then
// makes a row for each cat of the table, owned or not.
void UIManager::CreateCatUI() {
  if (!preCatUIItem || !uiParentOwnCat || !uiParentNotOwnCat) return;
  bool pagesShown = pages && pages->activeSelf();
  // The pages are active while the rows are made, sorted and laid out, and get their earlier state
  // back on the last line. A return added in between would leave them shown.
  if (pages) pages->SetActive(true);
  for (GameObject* parent : {uiParentNotOwnCat, uiParentOwnCat})
    for (GameObject* child : parent->children()) GameObject::Destroy(child);
  // Both maps point at the rows just destroyed, so they are emptied together with the containers.
  dCatUIItem.Clear();
  dCreatedCatUI.Clear();

  for (const auto& [id, cat] : CSVLoader::dCatData) {
    // This only picks the starting container. RefreshCatUI decides again from the same records and
    // moves the row when ownership changes.
    bool owned = DataManager::duCatData.ContainsKey(id);
    GameObject* row = GameObject::Instantiate(*preCatUIItem, owned ? uiParentOwnCat : uiParentNotOwnCat);
    row->SetActive(true);
    row->name = std::to_string(id);
    auto* item = row->GetComponent<CatUIItem>();
    dCatUIItem.Add(id, row);
    dCreatedCatUI.Add(id, item);
    SetSprite(item->imgCat, IconOf(ImageManager::dCatIcon, id));
    // Grade stars are set once, here; the refresh does not touch them.
    item->GradeStarNumber(cat.Grade);
    // The name goes into Huds by its text id, which is the cat's id, instead of being written
    // here.
    if (item->txtName) Huds.push_back({item->txtName, id});
    FollowLanguage(preCatUIItem, row);
    OpenInfoOnTap(row, id);
  }
  // Fills in level, pieces and tint, then sorts and lays out, so it has to come after the last row
  // is made and before the pages get their state back.
  RefreshCatUI();
  if (pages) pages->SetActive(pagesShown);
}

void UIManager::CreateBuildingUI() {
  if (!preBuildingUIItem || !uiParentBuilding) return;
  for (const auto& [id, building] : CSVLoader::dBuildingData) {
    GameObject* row = GameObject::Instantiate(*preBuildingUIItem, uiParentBuilding);
    row->SetActive(true);
    row->name = std::to_string(id);
    auto* item = row->GetComponent<BuildingUIItem>();
    // Rows are added in table order, and RefreshBuildingUI depends on that when it pairs rows with
    // table entries.
    if (!dBuildingUI.Add(id, item)) continue;
    SetSprite(item->imgCost, ItemIcon(building.CostType));
    SetSprite(item->imgProduct, ItemIcon(building.ProductType));
    SetSprite(item->imgBuilding, IconOf(ImageManager::dBuildingIcon, id));
    FollowLanguage(preBuildingUIItem, row);
    OpenInfoOnTap(row, id);
  }
  RefreshBuildingUI();
}

void UIManager::CreateObjectUI() {
  if (!preObjectUIItem || !uiParentObjectOwn) return;
  for (const auto& [id, object] : CSVLoader::dObjectData) {
    // Each row starts among the owned ones; the refresh at the end moves those without a record to
    // the other container.
    GameObject* row = GameObject::Instantiate(*preObjectUIItem, uiParentObjectOwn);
    row->SetActive(true);
    row->name = std::to_string(id);
    auto* item = row->GetComponent<ObjectUIItem>();
    if (!dObjectUI.Add(id, item)) continue;
    SetSprite(item->imgObject, IconOf(ImageManager::dObjectIcon, id));
    if (item->txtName) Huds.push_back({item->txtName, id});
    // The row's own labels (its "Owned" tag) follow the language as the template's do.
    FollowLanguage(preObjectUIItem, row);
    OpenInfoOnTap(row, id);
  }
  RefreshObjectUI();
}

// ---- Cats -------------------------------------------------------------------

void UIManager::RefreshCatUI() {
  DataManager* data = DataManager::instance;
  for (auto& [id, item] : dCreatedCatUI) {
    if (!item) continue;
    // Switched off first for every row, so that only an owned cat with a full gauge turns it on
    // again below.
    if (item->upgradeArrow) item->upgradeArrow->SetActive(false);
    auto* record = DataManager::duCatData.Find(id);
    if (record) {
      const UserCatData& cat = **record;
      int required = data->CalCatRequirePiece(id);
      MoveInto(item->gameObject(), uiParentOwnCat);
      SetText(item->txtLevel, NumberFormat::Level(cat.level));
      if (item->install) item->install->SetActive(cat.install);
      // The division is done in float, so 3 pieces of 4 give 0.75. With nothing required the gauge
      // counts as full, which also avoids dividing by zero.
      float fill = required > 0 ? float(cat.piece) / float(required) : 1.0f;
      // Extra pieces are cut to exactly 1: 5 of 4 would be 1.25. The label still reads 5/4.
      fill = fill < 0 ? 0 : fill > 1 ? 1 : fill;
      if (item->imgGuageFill) item->imgGuageFill->fillAmount = fill;
      SetText(item->txtGuage, std::to_string(cat.piece) + "/" + std::to_string(required));
      // Undoes the black tint the row had while the cat was not owned.
      if (item->imgCat) item->imgCat->color = Color::white();
      // The exact comparison works because the clamp above yields exactly 1 for any surplus.
      if (fill == 1.0f && item->upgradeArrow) item->upgradeArrow->SetActive(true);
    } else {
      MoveInto(item->gameObject(), uiParentNotOwnCat);
      SetText(item->txtLevel, NumberFormat::Level(0));
      if (item->install) item->install->SetActive(false);
      if (item->imgGuageFill) item->imgGuageFill->fillAmount = 0;
      SetText(item->txtGuage, "0/1");
      if (item->imgCat) item->imgCat->color = Color::black();
    }
  }
  // Sorting follows the moves, because MoveInto puts a row at the end of its new container. The
  // layout comes last, once the order is settled.
  SortCatUI();
  Rebuild(uiParentOwnCat, uiParentNotOwnCat);
  RefreshCatCount();
  RestartCoroutineCanvasGameComeout();
}

void UIManager::SortCatUI() {
  // Each grade in turn goes to the front: grade 4 ends first, and within a
  // grade the later cat of the table comes first.
  for (int grade = 0; grade <= 4; ++grade)
    for (auto& [id, row] : dCatUIItem) {
      // With cats 1 (grade 0), 2 and 3 (both grade 4) visited in that order, the last pass puts 2
      // and then 3 in front, giving 3, 2, 1. One walk serves both containers, since a row moves
      // only among its own siblings. A grade outside 0 to 4 is never moved forward.
      const CatData* cat = CSVLoader::dCatData.Find(id);
      if (cat && cat->Grade == grade && row) row->SetAsFirstSibling();
    }
}

// ---- Buildings ----------------------------------------------------------------

void UIManager::RefreshBuildingUI() {
  DataManager* data = DataManager::instance;
  // Table and rows are walked in step and the ids are not compared, so both must hold the same
  // buildings in the same order. The walk stops at the shorter one.
  auto row = dBuildingUI.begin();
  for (auto kind = CSVLoader::dBuildingData.begin(); kind != CSVLoader::dBuildingData.end() && row != dBuildingUI.end();
       ++kind, ++row) {
    int id = kind->first;
    BuildingUIItem* item = row->second;
    if (!item) continue;
    // Names are rewritten on each refresh instead of going through Huds. Without a text row the
    // label keeps what it had.
    if (const LanguageData* text = DataManager::TextOf(id)) SetText(item->txtName, text->Name);
    if (auto* record = DataManager::duBuildingData.Find(id)) {
      int level = (*record)->level;
      SetText(item->txtLevel, NumberFormat::Level(level));
      SetText(item->txtCost, NumberFormat::General(data->CalBuildingLevelUpCost(id)));
      // A record alone is not enough: a building at level 0 still counts as not acquired.
      if (item->alreadyGetImg) item->alreadyGetImg->SetActive(level != 0);
    } else {
      SetText(item->txtLevel, NumberFormat::Level(0));
      SetText(item->txtCost, std::to_string(kind->second.Cost));
      if (item->alreadyGetImg) item->alreadyGetImg->SetActive(false);
    }
  }
  RefreshCoinPerTouch();
}

// ---- Decorations ----------------------------------------------------------------

void UIManager::RefreshObjectUI() {
  auto row = dObjectUI.begin();
  for (auto kind = CSVLoader::dObjectData.begin(); kind != CSVLoader::dObjectData.end() && row != dObjectUI.end();
       ++kind, ++row) {
    ObjectUIItem* item = row->second;
    if (!item) continue;
    bool owned = DataManager::duObjectData.ContainsKey(kind->first);
    item->ObjectOwnCheck(owned);
    if (owned) {
      // A newly owned decoration lands at the end of the owned list, as there is no sorting here.
      MoveInto(item->gameObject(), uiParentObjectOwn);
    } else {
      MoveInto(item->gameObject(), uiParentObjectNotOwn);
      SetSprite(item->imgCost, ItemIcon(kind->second.CostType));
      // The price is filled in only for rows not yet owned.
      SetText(item->txtCost, NumberFormat::General(kind->second.Cost));
    }
  }
  Rebuild(uiParentObjectOwn, uiParentObjectNotOwn);
}

// ---- Fishing skills ---------------------------------------------------------------

void UIManager::RefreshFishingSkillUI() {
  // The bobber counter follows the bobber skill.
  FishingManager::instance->FishingCountChange();
  DataManager* data = DataManager::instance;
  for (size_t i = 0; i < skillUIItem.size(); ++i) {
    SkillUIItem* item = skillUIItem[i];
    // The row's position gives the skill id: the third row, i = 2, is 4000002. Reordering
    // skillUIItem would therefore show and price the wrong skills.
    int id = 4000000 + int(i);
    auto* record = DataManager::duFishingSkillData.Find(id);
    if (!item || !record) continue;
    int level = (*record)->level;
    SetText(item->txtLevel, NumberFormat::Level(level));
    SetText(item->txtCost, NumberFormat::General(data->CalFishigSkillCost(id)));
    // Later rows leave here with their cost shown and their button untouched, whatever the level.
    if (i >= kCappedSkills || !item->btnLevelUp) continue;
    if (level < kSkillMaxLevel) {
      item->btnLevelUp->interactable = true;
    } else {
      // Replaces the cost written a few lines above, so this has to stay after it.
      SetText(item->txtCost, Words::Max());
      item->btnLevelUp->interactable = false;
    }
  }
}

void UIManager::BtnFishingSkillLevelUp(int id) { DataManager::instance->LevelUpFishingSkill(id, 1); }
