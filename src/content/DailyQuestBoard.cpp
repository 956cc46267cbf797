#include "content/DailyQuestBoard.h"

#include <string>

#include "economy/DailyQuestManager.h"
#include "economy/DailyUIItem.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/UIManager.h"

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kInk = Color{0.31f, 0.22f, 0.18f, 1};
constexpr Color kSoftInk = Color{0.48f, 0.38f, 0.33f, 1};
constexpr int kBoardOrder = 900;
constexpr float kRowHeight = 200;

GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Set(anchor, kCentre, position, size);
  return o;
}

Image* Picture(const std::string& name, GameObject* parent, const char* sprite, Vector2 anchor, Vector2 position,
               Vector2 size) {
  Image* image = Element(name, parent, anchor, position, size)->AddComponent<Image>();
  image->sprite = Resources::LoadSprite(sprite);
  image->preserveAspect = true;
  return image;
}

Image* Sliced(const std::string& name, GameObject* parent, const char* sprite) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Stretch();
  Image* image = o->AddComponent<Image>();
  image->sprite = Resources::LoadSprite(sprite);
  image->type = Image::Type::Sliced;
  return image;
}

Text* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
            TextAnchor alignment, Color color) {
  Text* text = Element(name, parent, anchor, position, size)->AddComponent<Text>();
  text->fontSize = fontSize;
  text->alignment = alignment;
  text->color = color;
  text->resizeTextForBestFit = true;
  text->resizeTextMaxSize = fontSize;
  text->resizeTextMinSize = fontSize / 2;
  return text;
}

// One quest row: check, name and description, progress, reward, claim button.
void QuestRow(GameObject* list, int index) {
  GameObject* row = GameObject::Create("DailyUIItem" + std::to_string(index), list);
  row->AddComponent<RectTransform>()->sizeDelta = {900, kRowHeight};
  row->AddComponent<LayoutElement>()->preferredHeight = kRowHeight;
  DailyUIItem* item = row->AddComponent<DailyUIItem>();

  item->imgList = Sliced("List", row, "Sprites/UI/ListRow");
  item->imgCompleteCheck = Picture("CompleteCheck", row, "Sprites/UI/IconConfirm", {0, 0.5f}, {70, 0}, {90, 90});
  item->txtName = Label("Name", row, {0, 0.5f}, {310, 38}, {360, 70}, 40, TextAnchor::MiddleLeft, kInk);
  item->txtName->fontStyle = Text::FontStyle::Bold;
  item->txtDescription =
      Label("Description", row, {0, 0.5f}, {310, -36}, {360, 70}, 28, TextAnchor::MiddleLeft, kSoftInk);
  item->txtCount = Label("Count", row, {1, 0.5f}, {-335, 0}, {110, 70}, 36, TextAnchor::MiddleCenter, kInk);

  item->imgRewardBox = Picture("RewardBox", row, "Sprites/Items/3", {1, 0.5f}, {-220, 18}, {64, 64});
  item->imgMark = Picture("Mark", row, "Sprites/UI/StarOn", {0, 1}, {30, -30}, {44, 44});
  Text* amount = Label("RewardAmount", row, {1, 0.5f}, {-220, -46}, {100, 50}, 28, TextAnchor::MiddleCenter, kInk);
  amount->text = index == 0 ? "100" : "10";

  item->imgBtnReward = Picture("BtnReward", row, "Sprites/UI/Button", {1, 0.5f}, {-90, 0}, {140, 110});
  item->imgBtnReward->preserveAspect = false;
  item->imgBtnReward->type = Image::Type::Sliced;
  Picture("Gift", item->imgBtnReward->gameObject(), "Sprites/UI/IconGift", kCentre, {0, 0}, {70, 70})->raycastTarget =
      false;
  item->btnReward = item->imgBtnReward->gameObject()->AddComponent<Button>();
  item->btnReward->targetGraphic = item->imgBtnReward;
  item->btnReward->onClick.AddPersistent(item, &DailyUIItem::GetItem);

  // Claimed: a big star over the button.
  Image* stamp = Picture("Stamp", row, "Sprites/UI/StarOn", {1, 0.5f}, {-90, 0}, {150, 150});
  stamp->raycastTarget = false;
  stamp->gameObject()->transform.localEulerAngles = {0, 0, -12};
  item->stamp = stamp->gameObject();
  item->stamp->SetActive(false);
}

}  // namespace

DailyQuestManager* BuildDailyQuestBoard() {
  // The board: a dimmed screen, a panel with a title and a close button, and
  // the six quest rows stacked from the top. Hidden until the board opens.
  GameObject* board = GameObject::Create("DailyQuestUI");
  board->AddComponent<RectTransform>();
  board->AddComponent<Canvas>()->sortingOrder = kBoardOrder;
  GameObject* dim = GameObject::Create("Dim", board);
  dim->AddComponent<RectTransform>()->Stretch();
  dim->AddComponent<Image>()->color = {0, 0, 0, 0.55f};

  GameObject* panel = Element("Panel", board, kCentre, {0, 0}, {980, 1640});
  Sliced("Background", panel, "Sprites/UI/Panel");
  GameObject* header = Element("Header", panel, {0.5f, 1}, {0, -70}, {760, 130});
  Sliced("HeaderBackground", header, "Sprites/UI/PanelHeader");
  Picture("Icon", header, "Sprites/UI/IconQuest", {0, 0.5f}, {80, 0}, {90, 90});
  Text* title = Label("Title", header, kCentre, {30, 0}, {520, 100}, 54, TextAnchor::MiddleCenter, kInk);
  title->fontStyle = Text::FontStyle::Bold;

  Image* close = Picture("Close", panel, "Sprites/UI/Close", {1, 1}, {-60, -60}, {100, 100});
  close->gameObject()->AddComponent<Button>()->onClick.AddPersistentObject(board, [](GameObject& shown) {
    if (UIManager::instance)
      UIManager::instance->ClosePopup();
    else
      shown.SetActive(false);
  });

  GameObject* rows = Element("ItemParent", panel, {0.5f, 1}, {0, -200 - 3 * (kRowHeight + 30)},
                             {900, 6 * kRowHeight + 5 * 30});
  auto* layout = rows->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 30;
  layout->childForceExpandHeight = false;
  for (int i = 0; i < 6; ++i) QuestRow(rows, i);
  board->SetActive(false);

  // The manager collects its rows when it wakes, so it wakes after they exist.
  GameObject* holder = GameObject::Create("DailyQuestManager");
  holder->SetActive(false);
  DailyQuestManager* manager = holder->AddComponent<DailyQuestManager>();
  manager->dailyQuestUI = board;
  manager->itemParent = rows;
  manager->txtTitle = title;
  holder->SetActive(true);
  return manager;
}
