/*
 * Builds the daily quest pop-up with its six rows, then the two objects that run it, and connects
 * them. The rows are made first and store their widgets in a DailyUIItem; the board finds them
 * when it is switched on, and only then is it wired to the manager. Titles and descriptions are
 * also placed in the UI manager's Dailys list, through which their text is set.
 */
#include "content/DailyQuestBoard.h"

#include <string>

#include "content/Hud.h"
#include "content/ScreenWiring.h"
#include "economy/DailyQuestManager.h"
#include "economy/NumberFormat.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "ui/DailyQuestBoard.h"
#include "ui/DailyQuestRowView.h"
#include "ui/DailyUIItem.h"
#include "ui/OnPointerClickPopupClose.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

// Shares the skill panel's canvas order, and lies below the draw offer at 1120.
constexpr int kBoardOrder = 1100;

// One quest: the check, the name and description, the progress gauge and
// count, the reward and its claim button, and the stamp once claimed.
void QuestRow(UIManager* ui, GameObject* rows, int i) {
  // Rows are 224 high and 244 apart, which leaves a gap of 20. Row 5 starts at -1220 and ends at
  // 1444, inside the 1560-high parent.
  GameObject* row = Node(rows, "DailyUIItem" + std::to_string(i), At(kTop, {0, -float(i) * 244}, {900, 224}));
  auto* item = row->AddComponent<DailyUIItem>();
  item->imgList = Picture(row, "Sprites/UI/ListRow");

  GameObject* check = PictureNode(row, "imgCompleteCheck", "Sprites/UI/CheckCircle", At(kLeft, {22, 0}, {100, 100}));
  item->imgCompleteCheck = check->GetComponent<Image>();
  item->txtName =
      Label(row, "txtName", At(kTopLeft, {142, -26}, {480, 56}), {36, Palette::kInk, TextAnchor::MiddleLeft});
  item->txtDescription = Label(row, "txtDescription", At(kTopLeft, {142, -82}, {480, 50}),
                               {28, Palette::kSoftInk, TextAnchor::MiddleLeft, false});
  // Dailys: 0 the title, then each quest's name and description.
  ui->Dailys[size_t(1 + 2 * i)] = item->txtName;
  ui->Dailys[size_t(2 + 2 * i)] = item->txtDescription;

  // The item and its view point at each other: the view reads the row's widgets, and the item
  // reaches its appearance through look.
  auto* look = row->AddComponent<DailyQuestRowView>();
  look->row = item;
  item->look = look;
  GameObject* gauge = PictureNode(row, "Gauge", "Sprites/UI/GaugeBg", At(kBottomLeft, {142, 30}, {330, 38}));
  GameObject* fill = Fill(gauge, "Fill");
  look->gaugeFill = Picture(fill, "Sprites/UI/GaugeFill");
  look->gaugeFill->type = Image::Type::Filled;
  look->gaugeFill->fillMethod = Image::FillMethod::Horizontal;
  look->gaugeFill->raycastTarget = false;
  item->txtCount =
      NumberLabel(row, "txtCount", At(kBottomLeft, {486, 22}, {130, 54}), {32, Palette::kInk, TextAnchor::MiddleLeft});

  GameObject* box = PictureNode(row, "imgRewardBox", "Sprites/UI/Panel", At(kTopRight, {-26, -22}, {204, 82}));
  item->imgRewardBox = box->GetComponent<Image>();
  item->imgMark = PictureNode(box, "imgMark", "Sprites/Items/3", At(kLeft, {16, 0}, {62, 62}))->GetComponent<Image>();
  // The amount is plain text fixed at build time: row 0 reads 100, rows 1 to 5 read 10. A change
  // to the rewards needs a change here as well.
  NumberLabel(box, "Amount", At(kLeft, {84, 0}, {106, 60}), {36, Palette::kInk},
              NumberFormat::General(i == 0 ? 100 : 10));

  Button* claim = PictureButton(row, "btnReward", "Sprites/UI/ButtonYellow", At(kBottomRight, {-26, 22}, {204, 96}));
  // White leaves the picture untinted while the button is disabled.
  claim->disabledColor = Color::white();  // the row's colours show its state
  item->btnReward = claim;
  item->imgBtnReward = claim->GetComponent<Image>();
  // Both faces are loaded up front, so a change of state only swaps the button's sprite.
  look->readyFace = Resources::LoadSprite("Sprites/UI/ButtonYellow");
  look->waitingFace = Resources::LoadSprite("Sprites/UI/ButtonGray");
  ui->Huds.push_back(
      {Label(claim->gameObject(), "Label", At(kCentre, {0, 4}, {180, 60}), {34, Palette::kInk}), HudText::kClaim});
  // Bound to this row's own item, so no quest index has to be passed.
  claim->onClick.AddPersistent<DailyUIItem>(item, &DailyUIItem::GetItem);

  // Anchored to the right edge but pivoted at its centre, so the stamp's middle is 120 from the
  // edge and it lies across the reward and the button. Being added last, it is drawn over them.
  item->stamp = PictureNode(row, "stamp", "Sprites/UI/Stamp", At(kRight, {-120, 0}, {200, 200}, kCentre));
  item->stamp->SetActive(false);
}

}  // namespace

DailyQuestManager* BuildDailyQuestBoard(UIManager* ui) {
  // The panel, hidden until the board's button opens it.
  GameObject* panel = OverlayCanvas("dailyQuestUI", kBoardOrder);
  // Hidden before its contents are added, so no half-built board shows.
  panel->SetActive(false);
  panel->AddComponent<Popup>();
  GameObject* dim = Fill(panel, "Dim");
  Picture(dim, "", Palette::kDim);
  dim->AddComponent<OnPointerClickPopupClose>();
  GameObject* body = Node(panel, "Panel", At(kCentre, {0, -20}, {980, 1690}));
  Picture(body, "Sprites/UI/PopupBg");

  // One slot for the title and two for each of six quests: row 5 writes 11 and 12. The list must
  // have its size before QuestRow stores into it by index.
  ui->Dailys.assign(13, nullptr);
  GameObject* ribbon = PictureNode(body, "Ribbon", "Sprites/UI/PanelHeader", At(kTop, {0, 56}, {680, 136}));
  Text* title = ShadowLabel(ribbon, "txtTitle", At(kCentre, {0, 8}, {440, 80}), {46, Palette::kWhite});
  ui->Dailys[0] = title;
  Button* close = PictureButton(body, "Close", "Sprites/UI/Close", At(kTopRight, {-22, -22}, {100, 100}));
  close->onClick.AddPersistent<UIManager>(ui, &UIManager::ClosePopup);

  GameObject* rows = Node(body, "itemParent", At(kTop, {0, -150}, {900, 1560}));
  for (int i = 0; i < 6; ++i) QuestRow(ui, rows, i);

  DailyQuestManager* manager = GameObject::Create("DailyQuestManager")->AddComponent<DailyQuestManager>();
  // The board collects its rows when it wakes, so it wakes after they exist.
  GameObject* holder = GameObject::Create("DailyQuestBoard");
  // A component on an inactive object does not wake, which gives time to set the three fields
  // below. Waking earlier, the board would find no itemParent to search.
  holder->SetActive(false);
  auto* board = holder->AddComponent<DailyQuestBoard>();
  board->dailyQuestUI = panel;
  board->itemParent = rows;
  board->txtTitle = title;
  holder->SetActive(true);
  // Done last, when the manager exists and the board already holds its rows.
  WireQuestBoard(*manager, *board);
  return manager;
}
