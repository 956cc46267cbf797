/*
 * Builds the widgets of three scrolled list pages and a pop-up panel of fishing skills, and hands
 * them to other code by storing pointers in the UI manager. A list page gets its headers and empty
 * containers plus one hidden row template, so nothing is listed until that template is copied. The
 * skill panel is different: its three rows are built outright and bound to their buttons here.
 * Labels whose text depends on the language are registered through Localized, Huds or the fishings
 * slots. BuildCollection runs the builders and has to come before the rows are created from the
 * templates.
 */
#include "content/CollectionPage.h"

#include <string>

#include "content/Hud.h"
#include "economy/DataManager.h"
#include "platform/render/ui/ContentSizeFitter.h"
#include "platform/render/ui/VerticalLayoutGroup.h"
#include "startup/CSVLoader.h"
#include "ui/BuildingUIItem.h"
#include "ui/CatUIItem.h"
#include "ui/Localized.h"
#include "ui/ObjectUIItem.h"
#include "ui/OnPointerClickPopupClose.h"
#include "ui/Popup.h"
#include "ui/PriceTag.h"
#include "ui/SkillUIItem.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

// Turns a bare picture name into a resource path: Ui("Paw") gives "Sprites/UI/Paw".
std::string Ui(const std::string& name) { return "Sprites/UI/" + name; }

// Shared by row templates, headers and containers so that their edges line up. The containers do
// not resize their children's width, so this is the width a row really has.
constexpr float kRowWidth = 900;
// Canvas order of the skill panel, level with the quest board's 1100 and below the draw offer
// (1120) and the draw's reveal (1300).
constexpr int kSkillPanelOrder = 1100;

const TextStyle kName{38, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kLevel{34, Palette::kSoftInk, TextAnchor::MiddleRight, true};
const TextStyle kSmall{28, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kCost{34, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kHeader{36, Palette::kSoftInk, TextAnchor::MiddleLeft, true};
const TextStyle kBodyText{28, Palette::kSoftInk, TextAnchor::UpperLeft, false};

// A row template: kept hidden under the UI manager, copied per table entry.
GameObject* RowTemplate(UIManager* ui, const std::string& name, float height) {
  // The template hangs under the UI manager and not under a list, so the list's layout never
  // counts it as a row. It is made inactive before the caller adds the item component, which keeps
  // the template itself from waking as a live row.
  GameObject* row = Node(ui->gameObject(), name, At(kTop, {0, 0}, {kRowWidth, height}));
  row->SetActive(false);
  Picture(row, Ui("ListRow"));
  MakeButton(row);
  // The height is stated again for the stack that will hold the copies, since a container lays
  // rows out and sizes itself by what its children ask for.
  StackHeight(row, height);
  return row;
}

// A stack of rows inside a scrolled list, growing with them.
GameObject* Container(GameObject* content, const std::string& name) {
  // The height starts at 0 and is left to the fitter below. Two cat rows of 190 with the spacing
  // of 18 make the box 398 high; with no rows it adds no row height, and the next header moves up.
  GameObject* box = Node(content, name, At(kTop, {0, 0}, {kRowWidth, 0}));
  auto* stack = box->AddComponent<VerticalLayoutGroup>();
  stack->spacing = 18;
  stack->childAlignment = TextAnchor::UpperCenter;
  // Rows keep their own 900 width, and spare space is not shared out among them. With expansion
  // on, a short list could stretch its rows.
  stack->childControlWidth = false;
  stack->childForceExpandWidth = false;
  stack->childForceExpandHeight = false;
  box->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  return box;
}

void Header(UIManager* ui, GameObject* content, const std::string& name, int textId) {
  // The paw ends at 10 + 52 = 62 and the label starts at 76, so a larger icon needs the label
  // moved too.
  GameObject* header = Node(content, name, At(kTop, {0, 0}, {kRowWidth, 76}));
  StackHeight(header, 76);
  PictureNode(header, "Paw", Ui("Paw"), At(kLeft, {10, 0}, {52, 52}), Color{1, 1, 1, 0.7f});
  Localized(ui, header, "Label", At(kLeft, {76, 0}, {700, 64}), kHeader, textId);
}

// A gauge filled from the left; returns the fill.
Image* Gauge(GameObject* parent, const std::string& name, const Place& place) {
  // The returned fill is a child of the gauge's background. A caller that wants to add something
  // over the whole gauge reaches the background through the fill's parent, as CatRow does.
  GameObject* gauge = PictureNode(parent, name, Ui("GaugeBg"), place);
  Image* fill = Picture(Fill(gauge, "Fill"), Ui("GaugeFill"));
  // Filled and horizontal let the owner show progress through the image's fill amount, without
  // resizing the picture.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  return fill;
}

// ---- Rows ---------------------------------------------------------------------

GameObject* CatRow(UIManager* ui) {
  // Texts start at x 196 because the port occupies 18 to 174. The item component is only handed
  // pointers here; names, level and pictures belong to a particular cat and are set on the copies.
  GameObject* row = RowTemplate(ui, "CatUIItem", 190);
  auto* item = row->AddComponent<CatUIItem>();
  GameObject* port = PictureNode(row, "Port", Ui("Panel"), At(kLeft, {18, 0}, {156, 156}));
  item->imgCat = PictureNode(port, "ImgCat", "", At(kCentre, {0, 0}, {128, 128}))->GetComponent<Image>();
  item->install = PictureNode(port, "Install", Ui("InstallMark"), At(kTopLeft, {-8, 8}, {58, 58}));
  item->txtName = Label(row, "Name", At(kTopLeft, {196, -22}, {440, 58}), kName);
  // The loop follows the size of gradeStar, so the row has exactly as many stars as the item has
  // slots. Stars are 44 wide and 46 apart: the one at index 3 starts at 196 + 138 = 334.
  for (size_t i = 0; i < item->gradeStar.size(); ++i)
    item->gradeStar[i] =
        PictureNode(row, "Star" + std::to_string(i), Ui("StarOn"), At(kTopLeft, {196 + float(i) * 46, -84}, {44, 44}));
  item->txtLevel = Label(row, "Level", At(kTopRight, {-30, -22}, {200, 58}), kLevel);
  item->imgGuageFill = Gauge(row, "Guage", At(kBottomLeft, {196, 28}, {560, 44}));
  // Parented to the gauge's background, the number is centred on the full width and, being added
  // after the fill, is drawn over it.
  item->txtGuage = NumberLabel(item->imgGuageFill->gameObject()->parent(), "TxtGuage", At(kCentre, {0, 2}, {400, 40}),
                               {28, Palette::kWhite, TextAnchor::MiddleCenter, true});
  item->upgradeArrow = PictureNode(row, "UpgradeArrow", Ui("UpgradeArrow"), At(kBottomRight, {-36, 14}, {80, 80}));
  return row;
}

GameObject* BuildingRow(UIManager* ui) {
  // Same plan as the cat row with a larger port: it ends at 18 + 184 = 202, hence the texts at
  // 226. The row is 220 high to leave room for the product and cost boxes along its bottom.
  GameObject* row = RowTemplate(ui, "BuildingUIItem", 220);
  auto* item = row->AddComponent<BuildingUIItem>();
  GameObject* port = PictureNode(row, "Port", Ui("Panel"), At(kLeft, {18, 0}, {184, 184}));
  item->imgBuilding = PictureNode(port, "ImgBuilding", "", At(kCentre, {0, 0}, {160, 160}))->GetComponent<Image>();
  item->alreadyGetImg = PictureNode(port, "AlreadyGet", Ui("CheckCircle"), At(kTopLeft, {-8, 8}, {60, 60}));
  item->txtName = Label(row, "Name", At(kTopLeft, {226, -24}, {440, 58}), kName);
  item->txtLevel = Label(row, "Level", At(kTopRight, {-30, -24}, {200, 58}), kLevel);
  // This box shows what the building makes, with a plus sign at the left and the product's picture
  // at the right; the separate box further right holds the price.
  GameObject* makes = PictureNode(row, "Product", Ui("CounterBg"), At(kBottomLeft, {226, 30}, {150, 80}),
                                  Color::FromRGBA8(255, 236, 214));
  PictureNode(makes, "Arrow", Ui("IconPlus"), At(kLeft, {14, 0}, {40, 40}));
  item->imgProduct = PictureNode(makes, "ImgProduct", "", At(kRight, {-14, 0}, {64, 64}))->GetComponent<Image>();
  GameObject* price = PictureNode(row, "Cost", Ui("CounterBg"), At(kBottomRight, {-30, 30}, {300, 80}),
                                  Color::FromRGBA8(255, 244, 200));
  // Icon and number share the price box, so they move together: the icon ends at 12 + 64 = 76 and
  // the number begins at 86.
  item->imgCost = PictureNode(price, "ImgCost", "", At(kLeft, {12, 0}, {64, 64}))->GetComponent<Image>();
  item->txtCost = NumberLabel(price, "TxtCost", At(kLeft, {86, 0}, {200, 60}), kCost);
  return row;
}

GameObject* ObjectRow(UIManager* ui) {
  GameObject* row = RowTemplate(ui, "ObjectUIItem", 170);
  auto* item = row->AddComponent<ObjectUIItem>();
  GameObject* port = PictureNode(row, "Port", Ui("Panel"), At(kLeft, {18, 0}, {140, 140}));
  item->imgObject = PictureNode(port, "ImgObject", "", At(kCentre, {0, 0}, {120, 120}))->GetComponent<Image>();
  item->txtName = Label(row, "Name", At(kLeft, {182, 0}, {400, 60}), kName);
  // The price and the owned badge below use the same corner. The badge reaches from 30 to 260
  // units off the right edge, over the number (30 to 230) and part of the icon (240 to 304), so
  // one or the other is to be shown, not both.
  item->imgCost = PictureNode(row, "ImgCost", "", At(kRight, {-240, 0}, {64, 64}))->GetComponent<Image>();
  item->txtCost = NumberLabel(row, "TxtCost", At(kRight, {-30, 0}, {200, 60}), kCost);
  GameObject* owned =
      PictureNode(row, "Owned", Ui("CounterBg"), At(kRight, {-30, 0}, {230, 74}), Color::FromRGBA8(200, 236, 190));
  PictureNode(owned, "Check", Ui("CheckCircle"), At(kLeft, {8, 0}, {56, 56}));
  // This text is the same on every copy and depends on the language alone, so it is bound to a
  // text id here, unlike the name and cost.
  Localized(ui, owned, "Label", At(kLeft, {70, 0}, {150, 56}), kSmall, CollectionText::kOwned);
  item->Owned = owned;
  return row;
}

// ---- The three list pages -----------------------------------------------------------

void CatPage(UIManager* ui, GameObject* tab) {
  // The order of these calls is the order on screen: header, container, header, container. A cat's
  // group is decided by which of the two containers its row is put in.
  GameObject* content = ScrollView(tab, "CatList", 14);
  Header(ui, content, "OwnedHeader", CollectionText::kOwnedCats);
  ui->uiParentOwnCat = Container(content, "uiParentOwnCat");
  Header(ui, content, "NotOwnedHeader", CollectionText::kNotMetCats);
  ui->uiParentNotOwnCat = Container(content, "uiParentNotOwnCat");
  // Only the pointer is kept here. UIManager::CreateUIItems makes the rows later, so this field
  // and the containers must be set by then.
  ui->preCatUIItem = CatRow(ui);
}

void BuildingPage(UIManager* ui, GameObject* tab) {
  // Buildings are not split into two groups: there is one container without headers, and the row's
  // own check mark tells which are already owned.
  GameObject* content = ScrollView(tab, "BuildingList", 14);
  ui->uiParentBuilding = Container(content, "uiParentBuilding");
  ui->preBuildingUIItem = BuildingRow(ui);
}

void ObjectPage(UIManager* ui, GameObject* tab) {
  // Arranged like the cats' page, with the shop's decorations in the second container. The row
  // template is shared by both groups, which is why it carries a price and an owned badge.
  GameObject* content = ScrollView(tab, "ObjectList", 14);
  Header(ui, content, "OwnedHeader", CollectionText::kOwnedDecor);
  ui->uiParentObjectOwn = Container(content, "uiParentObjectOwn");
  Header(ui, content, "NotOwnedHeader", CollectionText::kShopDecor);
  ui->uiParentObjectNotOwn = Container(content, "uiParentObjectNotOwn");
  ui->preObjectUIItem = ObjectRow(ui);
}

// ---- The fishing-skill panel ---------------------------------------------------------

const char* const kSkillIcons[3] = {"Sprites/UI/Bobber", "Sprites/Items/0", "Sprites/UI/IconClock"};

// Builds skill i, where i must be 0 to 2 because kSkillIcons has three entries. The rows start at
// -150, -440 and -730 and are 264 high, so the last ends at 994. The helpers' box begins at 1040
// in the 1340-high body, which leaves no room for a fourth row.
void SkillRow(UIManager* ui, GameObject* body, size_t i) {
  GameObject* row = PictureNode(body, "SkillUIItem" + std::to_string(i), Ui("ListRow"),
                                At(kTop, {0, -150 - float(i) * 290}, {880, 264}));
  auto* item = row->AddComponent<SkillUIItem>();
  GameObject* port = PictureNode(row, "Port", Ui("Panel"), At(kLeft, {18, 0}, {170, 170}));
  item->imgPort = PictureNode(port, "ImgPort", kSkillIcons[i], At(kCentre, {0, 0}, {120, 120}))->GetComponent<Image>();
  item->txtName = Label(row, "Name", At(kTopLeft, {212, -22}, {420, 58}), kName);
  item->txtLevel = Label(row, "Level", At(kTopRight, {-30, -22}, {200, 58}), kLevel);
  item->txtDescription = Label(row, "Description", At(kTopLeft, {212, -88}, {380, 150}), kBodyText);
  Button* up = PictureButton(row, "btnLevelUp", Ui("ButtonYellow"), At(kBottomRight, {-26, 24}, {260, 120}));
  item->btnLevelUp = up;
  Localized(ui, up->gameObject(), "Label", At(kTop, {0, -6}, {230, 42}), {30, Palette::kInk}, CollectionText::kUpgrade);
  item->imgCost = PictureNode(up->gameObject(), "ImgCost", "Sprites/Items/1", At(kBottom, {-66, 10}, {56, 56}))
                      ->GetComponent<Image>();
  item->txtCost = NumberLabel(up->gameObject(), "TxtCost", At(kBottom, {30, 10}, {150, 56}), kCost);
  // Both callbacks below run long after this function has returned, so they copy this index
  // instead of referring to the parameter.
  int index = int(i);
  up->onClick.AddPersistent<UIManager>(ui, [index](UIManager& u) { u.BtnFishingSkillLevelUp(index); });
  // The callback answers whether the price can be paid. It looks the data up again on each call,
  // so it follows the current level and does not depend on the tables being loaded when the panel
  // is built.
  PriceTag::Attach(up->gameObject(), item->txtCost, [index] {
    DataManager* data = DataManager::instance;
    const SkillData* kind = CSVLoader::dSkillData.Find(4000000 + index);
    // Find gives a pointer to the stored entry, null if the id is absent, and the entry is itself
    // a pointer. The null tests therefore have to come before the level is read. A skill at level
    // 4 needs a row 5 in the fishing table; without one the answer is true.
    auto* skill = DataManager::duFishingSkillData.Find(4000000 + index);
    // At the top level there is nothing to pay.
    if (!data || !kind || !skill || !CSVLoader::dTableFishing.ContainsKey((*skill)->level + 1)) return true;
    // Reached only when a next level exists, so the cost is never asked for beyond the table.
    return PriceTag::Holds(kind->CostType, data->CalFishigSkillCost(4000000 + index));
  });
  // SkillPanel calls this for 0, 1, 2 in order, which makes the position in this list equal to the
  // skill's index when the list starts empty. Building the panel twice would append a second set.
  ui->skillUIItem.push_back(item);

  // fishings: 0 the first skill's name, then each further skill's name and description.
  if (i == 0) {
    // The first skill has a slot for its name alone. Its description is registered in Huds
    // instead, so the slots after 0 can be used in pairs.
    ui->fishings[0] = item->txtName;
    ui->Huds.push_back({item->txtDescription, 4000000, true});
  } else {
    // Skill 1 takes slots 1 and 2, skill 2 takes 3 and 4. Slots 5 and 6 stay free for the helpers'
    // box.
    ui->fishings[2 * i - 1] = item->txtName;
    ui->fishings[2 * i] = item->txtDescription;
  }
}

void SkillPanel(UIManager* ui) {
  // The panel is switched off before anything is added, so it is assembled unseen and stays closed
  // until OpenPopup shows it.
  GameObject* panel = OverlayCanvas("fishingUpgradeUI", kSkillPanelOrder);
  panel->SetActive(false);
  panel->AddComponent<Popup>();
  ui->fishingUpgradeUI = panel;
  // Added before the body so that it lies behind it: a tap beside the body lands on the dim, which
  // closes the panel.
  GameObject* dim = Fill(panel, "Dim");
  Picture(dim, "", Palette::kDim);
  dim->AddComponent<OnPointerClickPopupClose>();
  GameObject* body = Node(panel, "Body", At(kCentre, {0, 0}, {960, 1340}));
  Picture(body, Ui("PopupBg"));
  GameObject* ribbon = PictureNode(body, "Ribbon", Ui("PanelHeader"), At(kTop, {0, 56}, {680, 136}));
  ui->Huds.push_back(
      {ShadowLabel(ribbon, "Title", At(kCentre, {0, 8}, {440, 80}), {46, Palette::kWhite}), CollectionText::kSkills});
  Button* close = PictureButton(body, "BtnClose", Ui("Close"), At(kTopRight, {-22, -22}, {100, 100}));
  close->onClick.AddPersistent<UIManager>(ui, &UIManager::ClosePopup);

  // Must precede the rows, which write into these slots by index. Seven are needed: one for the
  // first skill, two for each of the other two, and two for the helpers' box.
  ui->fishings.assign(7, nullptr);
  for (size_t i = 0; i < 3; ++i) SkillRow(ui, body, i);

  // The boosts that help fishing, under the skills.
  GameObject* note =
      PictureNode(body, "Helpers", Ui("Panel"), At(kBottom, {0, 40}, {880, 260}), Color::FromRGBA8(236, 246, 255));
  PictureNode(note, "IconAuto", Ui("IconAuto"), At(kLeft, {24, 20}, {90, 90}));
  PictureNode(note, "IconDouble", Ui("IconDouble"), At(kLeft, {24, -70}, {80, 80}));
  ui->fishings[5] = Label(note, "Name", At(kTopLeft, {140, -26}, {700, 58}), kName);
  ui->fishings[6] = Label(note, "Description", At(kTopLeft, {140, -92}, {700, 140}), kBodyText);

  // The fishing screen opens the panel from its corner.
  if (ui->fishingUI) {
    // The button belongs to the fishing screen and so shows and hides with it. Without that screen
    // the panel still exists, but this way of opening it does not.
    Button* open = PictureButton(ui->fishingUI, "btnFishingUpgrade", Ui("ButtonRoundBlue"),
                                 At(kBottomRight, {-40, 90}, {170, 170}), Ui("IconFishing"));
    ui->Huds.push_back({ShadowLabel(open->gameObject(), "Label", At(kBottom, {0, 0}, {220, 64}, kTop),
                                    {34, Palette::kWhite, TextAnchor::MiddleCenter, true}),
                        CollectionText::kUpgrade});
    // The panel is passed along as the bound object, and the UI manager is looked up at the moment
    // of the press.
    open->onClick.AddPersistentObject(panel, [](GameObject& p) { UIManager::instance->OpenPopup(&p); });
  }
}

}  // namespace

void BuildCollection(UIManager* ui) {
  if (ui->pageTabs.size() >= 3) {
    // Tab 0 holds cats, 1 buildings, 2 decorations. With fewer than three tabs no list page is
    // built at all, and the templates and containers keep whatever values they had.
    CatPage(ui, ui->pageTabs[0]);
    BuildingPage(ui, ui->pageTabs[1]);
    ObjectPage(ui, ui->pageTabs[2]);
  }
  // Independent of the tabs, so the skill panel is built even when the lists are not.
  SkillPanel(ui);
}
