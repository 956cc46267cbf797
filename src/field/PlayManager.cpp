/*
 * Instantiates the garden's buildings, decorations and cats from the records in DataManager and
 * keeps their root objects in three maps by id. Startup runs through CreateAllObjs, which makes
 * the standing pieces, then the walk grid, then the cats. Later calls add one piece, or show or
 * hide one, and save the records behind it. The install and edit-mode calls find an object through
 * its map, so registration has to come before them. A missing template or container ends a
 * creation early.
 */
#include "field/PlayManager.h"

#include <string>

#include "economy/DataManager.h"
#include "field/Building.h"
#include "field/Object.h"
#include "field/ScreenHooks.h"
#include "field/cats/CatParent.h"
#include "field/edit/EditManager.h"
#include "field/edit/EditableObj.h"
#include "field/grid/Grid.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/ImageManager.h"

namespace {

constexpr Vector3 kNewPlace{0.0f, -0.08f, 0.0f};

// The pages and the info popup make way for the garden.
void HidePages() {
  if (GameObject* pages = ScreenHooks::Find(ScreenHooks::Part::Pages)) pages->SetActive(false);
  if (GameObject* info = ScreenHooks::Find(ScreenHooks::Part::PopupInfo)) info->SetActive(false);
}

// The renderer sits on the root's first child. Null when there is no child or it carries no
// renderer, so callers test it.
SpriteRenderer* PictureOf(GameObject& root) {
  const auto& children = root.children();
  return children.empty() ? nullptr : children.front()->GetComponent<SpriteRenderer>();
}

}  // namespace

void PlayManager::CreateAllObjs() {
  ListenToDataManager();
  // Each piece placed closes edit mode, which asks for the walk grid: it is
  // built once, with the garden complete.
  Grid::instance->Hold();
  CreateAllBuildings();
  CreateAllObjects();
  Grid::instance->CreateGrid();
  Grid::instance->Release();
  // OnCreated sets a cat going at once, so the grid has to be complete by now.
  CreateAllCats();
}

// The callbacks look the id up on each call, so they also reach pieces made later and skip ids
// without an object. They capture this, which must live as long as they can be called.
void PlayManager::ListenToDataManager() {
  DataManager::EconomyHooks& hooks = DataManager::instance->hooks;
  hooks.buildingLevelChanged = [this](int id) {
    if (GameObject** building = dObjBuilding.Find(id))
      if (Building* b = (*building)->GetComponent<Building>()) b->SpriteChanger();
  };
  hooks.installObjectRemoved = [this](int id) {
    if (GameObject** object = dObjObject.Find(id))
      if (Object* o = (*object)->GetComponent<Object>()) o->RemoveAllBlocksDelegates();
    // The delegates come off first, because the object is found through this entry. The object
    // itself is not destroyed here.
    dObjObject.Remove(id);
  };
  hooks.editType = [] { return int(EditManager::instance->type); };
}

void PlayManager::CreateAllBuildings() {
  // A record that is not installed gets no object here; InstallBulding makes it when it is first
  // needed.
  for (auto& [id, record] : DataManager::duBuildingData)
    if (record->install) CreateOneBuilding(id);
  // Their pictures are read while the rest of the garden is made.
  std::vector<SpriteImage*> pictures;
  for (auto& [id, building] : dObjBuilding)
    if (SpriteRenderer* picture = PictureOf(*building); picture && picture->sprite)
      pictures.push_back(picture->sprite->image.get());
  SpriteImage::DecodeAhead(pictures);
  ScreenHooks::Raise(&ScreenHooks::refreshBuildings);
}

void PlayManager::CreateAllObjects() {
  // Each picture's tap area is shaped from its pixels: read them all at once.
  std::vector<SpriteImage*> pictures;
  // The pictures come from ImageManager because the objects do not exist yet, and SetValues below
  // already needs the pixels.
  for (auto& [id, record] : DataManager::duInstallObjectData)
    if (Sprite** installed = ImageManager::dObjectInstall.Find(record->objectid); installed && *installed)
      pictures.push_back((*installed)->image.get());
  SpriteImage::DecodeAhead(pictures);
  for (auto& [id, record] : DataManager::duInstallObjectData) {
    GameObject* object = MakeObject(record->objectid, {record->posX, record->posY, 0.0f});
    if (!object) continue;
    // id is the record's key and objectid the decoration kind, so two records of one kind give two
    // objects under two ids.
    object->GetComponent<Object>()->SetValues(id, record->objectid);
    dObjObject[id] = object;
    EditManager::instance->SelectTarget(&object->transform, id, record->objectid);
    EditManager::instance->HidingUI();
  }
}

// Returns null without a template or container, so callers check before use. Kinds up to and
// including kLastFloorKind become floor; higher ones keep the template's sorting layer.
GameObject* PlayManager::MakeObject(int objid, Vector3 position) {
  if (!preObject || !objectObjsParent) return nullptr;
  GameObject* object = GameObject::Instantiate(*preObject, objectObjsParent);
  // Floor pieces lie flat under everything that stands: they join the still
  // ground while nothing is drawn between it and them.
  if (objid <= Object::kLastFloorKind)
    if (SpriteRenderer* picture = PictureOf(*object)) {
      picture->sortingLayerName = "floor";
      picture->ground = true;
    }
  object->transform.SetPosition(position);
  return object;
}

void PlayManager::CreateAllCats() {
  // A copy of the ids: placing a cat saves the cat records, which rebuilds
  // the dictionary being walked.
  std::vector<int> ids;
  for (auto& [id, record] : DataManager::duCatData) ids.push_back(id);
  for (int id : ids) CreateOneCat(id);
  ScreenHooks::Raise(&ScreenHooks::refreshCats);
}

// OnCreated runs even for a cat that is about to be hidden: it sets setData, without which
// Cat::OnEnable would do nothing when InstallCat shows the cat later.
void PlayManager::CreateOneCat(int id) {
  if (!preCat || !catObjsParent) {
    Log::Warning("no cat template for cat " + std::to_string(id));
    return;
  }
  GameObject* cat = GameObject::Instantiate(*preCat, catObjsParent);
  cat->name = std::to_string(id);
  if (CatParent* parent = cat->GetComponent<CatParent>(); parent && parent->cat) parent->cat->OnCreated(id);
  // Registered before the branch below, since InstallCat and UnInstallCat reach the object through
  // this map.
  dObjCat[id] = cat;
  auto record = DataManager::duCatData.Find(id);
  // A cat without a record is treated as not installed and hidden.
  if (record && (*record)->install)
    InstallCat(id);
  else
    UnInstallCat(id);
}

// Object and record are looked up separately, so an id with just one of them still gets that one
// updated, and the save runs either way. Do not call this while walking duCatData, which the save
// rebuilds.
void PlayManager::InstallCat(int id) {
  if (GameObject** cat = dObjCat.Find(id)) (*cat)->SetActive(true);
  if (auto record = DataManager::duCatData.Find(id)) (*record)->install = true;
  DataManager::instance->SaveCatData();
}

// The object stays in dObjCat, so InstallCat can show the same cat again. The save has the same
// effect on duCatData as there.
void PlayManager::UnInstallCat(int id) {
  Log::Info("Cat Uninstall");
  if (GameObject** cat = dObjCat.Find(id)) (*cat)->SetActive(false);
  if (auto record = DataManager::duCatData.Find(id)) (*record)->install = false;
  DataManager::instance->SaveCatData();
}

// Does not look at the install flag, so InstallBulding can call it before setting the flag. A
// second call for an id would replace its map entry, hence the ContainsKey test there.
void PlayManager::CreateOneBuilding(int id) {
  auto record = DataManager::duBuildingData.Find(id);
  if (!preBuilding || !buildingObjsParent || !record) return;
  GameObject* building = GameObject::Instantiate(*preBuilding, buildingObjsParent);
  building->name = std::to_string(id);
  dObjBuilding[id] = building;
  building->GetComponent<Building>()->SetValues(id);
  building->transform.SetPosition({(*record)->posX, (*record)->posY, 0.0f});
  EditManager::instance->SelectTarget(&building->transform, id);
  EditManager::instance->HidingUI();
}

// The object is made on the first install and only shown after that. An id without a record gets
// no object, but the pages still close and the save still runs.
void PlayManager::InstallBulding(int id) {
  Log::Info(std::to_string(id));
  if (!dObjBuilding.ContainsKey(id)) CreateOneBuilding(id);
  if (GameObject** building = dObjBuilding.Find(id)) (*building)->SetActive(true);
  if (auto record = DataManager::duBuildingData.Find(id)) (*record)->install = true;
  HidePages();
  DataManager::instance->SaveBuildingData();
}

GameObject* PlayManager::CreateOneObject(int objid) {
  // The record comes first because creating it yields the id, read below from justCreatedObjID
  // before another decoration can replace it.
  DataManager::instance->CreateInstallObjectData(objid);
  GameObject* object = MakeObject(objid, kNewPlace);
  if (!object) return nullptr;
  Log::Info(std::to_string(objid));
  int id = DataManager::instance->justCreatedObjID;
  EditManager::instance->SelectTarget(&object->transform, id, objid);
  Log::Info(std::to_string(id));
  dObjObject[id] = object;
  // SetValues also shapes the tap area from the picture, so the new piece can
  // be pressed.
  object->GetComponent<Object>()->SetValues(id, objid);
  HidePages();
  DataManager::instance->SaveInstallData();
  // Comes last because it finds the piece through dObjObject. The pieces made at start get
  // HidingUI instead, which closes edit mode.
  ObjectEditMode(id);
  return object;
}

void PlayManager::BuildingEditMode(int id) {
  if (GameObject** building = dObjBuilding.Find(id))
    if (Building* b = (*building)->GetComponent<Building>(); b && b->eob) b->eob->ChangeEditMode();
}

void PlayManager::ObjectEditMode(int id) {
  if (GameObject** object = dObjObject.Find(id))
    if (Object* o = (*object)->GetComponent<Object>(); o && o->eob) o->eob->ChangeEditMode();
}
