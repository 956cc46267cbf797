/*
 * Builds the interface in code: counters, garden buttons, tabbed pages, options, prompts, the
 * fishing screen and the save notice. BuildHud is the entry point; it runs one builder after
 * another, and each creates game objects, wires their buttons to the managers and stores pointers
 * in UIManager, BuffHud or FishingManager, through which the rest of the game reaches the widgets.
 * Nothing here runs per frame; later behaviour lives in the listeners and the attached components.
 * The builders share state through those stored pointers, so their order matters: Options comes
 * before Boosts, and Boosts before FishingPanel. The manager instances must exist beforehand.
 */
#include "content/Hud.h"

#include <string>

#include "content/CloudSavePage.h"
#include "content/CollectionPage.h"
#include "draw/popGacha.h"
#include "economy/BuffManager.h"
#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "economy/NumberFormat.h"
#include "fishing/BubbleBouncing.h"
#include "fishing/FishingCat.h"
#include "fishing/FishingManager.h"
#include "fishing/ThrowingBobber.h"
#include "platform/io/Resources.h"
#include "ui/BoostButton.h"
#include "ui/BuffHud.h"
#include "ui/CameraLock.h"
#include "ui/GiftBoxButton.h"
#include "ui/Localized.h"
#include "ui/OnPointerClickPopupClose.h"
#include "ui/PageTabLook.h"
#include "ui/Popup.h"
#include "ui/PriceTag.h"
#include "ui/SaveFailedNotice.h"
#include "ui/TextMirror.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

constexpr const char* kUi = "Sprites/UI/";
std::string Ui(const std::string& name) { return kUi + name; }
// Item numbers are shared by the pictures, the counters and the price tags: 0 is the fish
// counter's item and 3 the dia counter's, so ItemIcon(3) gives "Sprites/Items/3".
std::string ItemIcon(int item) { return "Sprites/Items/" + std::to_string(item); }

// Drawing orders of the screens, bottom to top.
constexpr int kHudOrder = 0;
// Above the HUD at 0 but below the pages and panels, so the pages at 1000 and the options at 1100
// cover the fishing screen when both show.
constexpr int kFishingOrder = 800;
constexpr int kPagesOrder = 1000;  // the page body; tabs go at 950 or 1051
constexpr int kTabOrder = 950;
constexpr int kPanelOrder = 1100;
// The review and quit prompts are raised from rows of the options panel while that panel is still
// open, so both orders have to stay above kPanelOrder.
constexpr int kReviewOrder = 1200;
constexpr int kQuitOrder = 1400;
constexpr int kNoticeOrder = 1500;

const TextStyle kOnGarden{34, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kCounter{42, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kStat{34, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kTitle{46, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kHeading{44, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kBody{32, Palette::kSoftInk, TextAnchor::MiddleCenter, false};
const TextStyle kOnButton{38, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kOnYellow{36, Palette::kInk, TextAnchor::MiddleCenter, true};
// Countdown takes just the size and colour from this style; a change to the alignment here does
// not reach the pills.
const TextStyle kTimer{30, Palette::kWhite, TextAnchor::MiddleCenter, true};

// A panel of its own drawing layer, hidden until opened, that tells the
// panel signal when it opens and closes.
GameObject* PanelCanvas(const std::string& name, int order) {
  GameObject* panel = OverlayCanvas(name, order);
  // The panel is switched off before Popup joins it, so that Popup is never added to a showing
  // panel.
  panel->SetActive(false);
  panel->AddComponent<Popup>();
  return panel;
}

// The dimmed screen behind a panel; it takes every touch, and with
// closeOnTap a tap on it closes the top panel.
void Dim(GameObject* panel, bool closeOnTap) {
  // Callers add the dim before the panel's body, because later children are drawn over earlier
  // ones and a dim added last would cover the body and take its touches. Pages also counts on the
  // dim being the newest child right after this call.
  GameObject* dim = Fill(panel, "Dim");
  Picture(dim, "", Palette::kDim);
  if (closeOnTap) dim->AddComponent<OnPointerClickPopupClose>();
}

// A panel body with a ribbon title.
GameObject* Body(GameObject* panel, const Place& place) {
  GameObject* body = Node(panel, "Body", place);
  Picture(body, Ui("PopupBg"));
  return body;
}

// The title has two modes. With a labels list it is a bare label appended to that list, textId
// goes unused, and whoever owns the list fills in the words. Without one, the title is tied to
// textId through Localized.
GameObject* Ribbon(UIManager* ui, GameObject* body, float width, int textId, std::vector<Text*>* labels = nullptr) {
  // The positive offset lifts the ribbon 56 units above the body's top edge. The title gets 240
  // units less than the ribbon, so a 640 wide ribbon leaves 400 for the words.
  GameObject* ribbon = PictureNode(body, "Ribbon", Ui("PanelHeader"), At(kTop, {0, 56}, {width, 136}));
  Place place = At(kCentre, {0, 8}, {width - 240, 80});
  if (labels) {
    Text* title = ShadowLabel(ribbon, "Title", place, kTitle);
    labels->push_back(title);
  } else {
    Localized(ui, ribbon, "Title", place, kTitle, textId, {.shadow = true});
  }
  return ribbon;
}

// A round button over the garden with its name below it.
Button* GardenButton(UIManager* ui, GameObject* parent, const std::string& name, const Place& place,
                     const std::string& face, const std::string& icon, int textId) {
  // The name is 220 wide, so under a 150 wide button it sticks out 35 on each side. Callers near
  // an edge must inset the button by at least that much: an inset of 60 leaves 25 units free, one
  // of 40 leaves 5.
  Button* button = PictureButton(parent, name, Ui(face), place, Ui(icon));
  // A press on the name presses the button too, as it would on a phone.
  // Below the button, clear of it and of the window's edge; a long name
  // takes two lines.
  Localized(ui, button->gameObject(), "Label", At(kBottom, {0, 0}, {220, 64}, kTop), kOnGarden, textId,
            {.shadow = true})
      ->raycastTarget = true;
  return button;
}

// The pill that counts down a running boost: the boosts show and hide it
// with its text.
Text* Countdown(GameObject* parent, const std::string& name, const Place& place) {
  // The text is a component of the pill itself and the clock is its child, so switching off the
  // label's own game object hides background, clock and digits together. The pill starts hidden.
  GameObject* pill = PictureNode(parent, name, Ui("CounterBg"), place, Color::FromRGBA8(90, 70, 80, 235));
  auto* label = pill->AddComponent<Text>();
  label->font = "NanumSquareRoundB";
  label->fontSize = kTimer.size;
  label->color = kTimer.color;
  PictureNode(pill, "Clock", Ui("IconClock"), At(kLeft, {-12, 0}, {48, 48}));
  pill->SetActive(false);
  return label;
}

// Locks a boost button while its boost runs and fades its icon when locked.
void Lock(Button* button, int boost) {
  // The callers pass 0 for auto fishing, 2 for the double catch and -1 for the two free draws. The
  // garden's button and the fishing screen's button for one boost must carry the same number, or
  // they would lock on different boosts.
  auto* lock = button->gameObject()->AddComponent<BoostButton>();
  lock->button = button;
  lock->boost = boost;
}

// ---- The HUD ---------------------------------------------------------------

void TopBar(UIManager* ui, GameObject* canvas) {
  GameObject* bar = GameObject::Create("canvasUpper", canvas);
  auto* rect = bar->AddComponent<RectTransform>();
  // The anchors span the parent's whole top edge and the width delta is 0, so the bar is as wide
  // as its parent. With the pivot at the top it hangs 190 units down from there.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, 190};
  ui->canvasUpper = rect;

  // The position in these arrays is also the item number, since the loop draws ItemIcon(i) beside
  // counter i. Reordering one array alone would put a picture next to the wrong amount.
  Text** counters[4] = {&ui->txtFish, &ui->txtElixir, &ui->txtHeart, &ui->txtDia};
  const char* counterNames[4] = {"txtFish", "txtElixir", "txtHeart", "txtDia"};
  // The pills start 258 units apart, at 30, 288, 546 and 804, so the last one ends at 1048. Each
  // writes its label straight into the UIManager field its pointer names.
  for (int i = 0; i < 4; ++i) {
    // Wide enough for twelve digits at a readable size on a phone.
    GameObject* pill = PictureNode(bar, "Counter" + std::to_string(i), Ui("ListRow"),
                                   At(kTopLeft, {30 + float(i) * 258, -44}, {244, 92}));
    PictureNode(pill, "Icon", ItemIcon(i), At(kLeft, {-30, 2}, {92, 92}));
    *counters[i] = NumberLabel(pill, counterNames[i], At(kLeft, {66, 0}, {172, 72}), kCounter);
  }
}

void Summary(UIManager* ui, GameObject* gameCanvas) {
  GameObject* group = Node(gameCanvas, "canvasGameUpleft", At(kTopLeft, {0, 0}, {520, 640}));
  ui->canvasGameUpleft = group->GetComponent<RectTransform>();
  GameObject* card =
      PictureNode(group, "Card", Ui("ListRow"), At(kTopLeft, {24, -168}, {340, 284}), Color{1, 1, 1, 0.92f});
  // These are full paths, not names for Ui(), because the row mixes pictures from the UI folder
  // with item pictures. The three arrays are read with one index and must keep the same order.
  const char* icons[4] = {"Sprites/UI/IconCat", "Sprites/UI/StarOn", "Sprites/Items/2", "Sprites/Items/1"};
  Text** labels[4] = {&ui->txtCatCount, &ui->txtCatLevel, &ui->txtHeartPerMinute, &ui->txtCoinPerTouch};
  const char* labelNames[4] = {"txtCatCount", "txtCatLevel", "txtHeartPerMinute", "txtCoinPerTouch"};
  for (int i = 0; i < 4; ++i) {
    // Rows are 62 apart and 54 high: they start at -22, -84, -146 and -208, and the last ends 262
    // down in a card of 284. A fifth row needs a taller card, and the fishing button below it
    // moved.
    float y = -22 - float(i) * 62;
    PictureNode(card, "Icon" + std::to_string(i), icons[i], At(kTopLeft, {22, y}, {54, 54}));
    *labels[i] = NumberLabel(card, labelNames[i], At(kTopLeft, {90, y}, {232, 54}), kStat);
  }
  // The way to the lake's fishing screen, which the garden's lake also opens.
  Button* fishing = GardenButton(ui, group, "BtnFishing", At(kTopLeft, {40, -480}, {150, 150}), "ButtonRoundBlue",
                                 "IconFishing", HudText::kFishing);
  fishing->onClick.AddPersistent<UIManager>(ui, &UIManager::FishingOpen);
}

void Boosts(UIManager* ui, GameObject* gameCanvas, GameObject* optionsPanel) {
  GameObject* group = Node(gameCanvas, "canvasGameUpright", At(kTopRight, {0, 0}, {340, 1300}));
  ui->canvasGameUpright = group->GetComponent<RectTransform>();
  // Both instances are read once, here. hud is written through without a null check, so it has to
  // be set before the HUD is built.
  BuffManager* buff = BuffManager::instance;
  BuffHud* hud = BuffHud::instance;

  Button* options =
      PictureButton(group, "BtnOptions", Ui("ButtonRound"), At(kTopRight, {-34, -168}, {126, 126}), Ui("IconSettings"));
  // The panel itself is the listener's target, which is why Options has to be built first.
  // UIManager is looked up again at the press.
  options->onClick.AddPersistentObject(optionsPanel, [](GameObject& panel) { UIManager::instance->OpenPopup(&panel); });

  // Each boost button is a reward request; it cannot be pressed again
  // while its boost runs.
  Button* autoFish = GardenButton(ui, group, "btnAuto", At(kTopRight, {-60, -340}, {150, 150}), "ButtonRoundBlue",
                                  "IconAuto", HudText::kAutoFishing);
  autoFish->onClick.AddPersistent<BuffManager>(buff, &BuffManager::FishingAutoDuration);
  hud->btnAuto = autoFish;
  Lock(autoFish, 0);
  // FishingPanel copies this pointer as the source of its own countdown, so the label must be
  // stored before that panel is built. The same holds for the double catch below.
  hud->txtTimerAutoeBuff = Countdown(autoFish->gameObject(), "txtTimerAutoeBuff", At(kBottom, {8, 16}, {130, 48}));

  Button* doubleCatch = GardenButton(ui, group, "btnDouble", At(kTopRight, {-60, -560}, {150, 150}), "ButtonRoundPink",
                                     "IconDouble", HudText::kDoubleCatch);
  doubleCatch->onClick.AddPersistent<BuffManager>(buff, &BuffManager::FishingDoubleDuration);
  hud->btnDouble = doubleCatch;
  Lock(doubleCatch, 2);
  hud->txtTimerDoubleBuff = Countdown(doubleCatch->gameObject(), "txtTimerDoubleBuff", At(kBottom, {8, 16}, {130, 48}));

  Button* gift = GardenButton(ui, group, "BtnAccumulate", At(kTopRight, {-60, -780}, {150, 150}), "ButtonRound",
                              "IconGift", HudText::kGiftBox);
  gift->onClick.AddPersistent<BuffManager>(buff, &BuffManager::GetAccumulateAuto);
  // The garden's gift box, when there is one, takes this place; the button
  // then follows it.
  hud->objBtnAutoAccumulate = gift->gameObject();
  // The follower sits on the group and not on the button it controls, so switching the button off
  // does not switch off the follower too.
  auto* follower = group->AddComponent<GiftBoxButton>();
  follower->button = gift->gameObject();
  // The listener holds a plain pointer to the follower and is not taken off the list here, so the
  // group has to live as long as BuffHud may call its listeners.
  hud->giftBoxListeners.push_back([follower] { follower->BoxChanged(); });
}

void BottomBar(UIManager* ui, GameObject* gameCanvas) {
  // Centred on the screen's middle, however wide the screen is.
  GameObject* group = Node(gameCanvas, "canvasGameDown", At(kBottom, {0, 0}, {1000, 340}));
  ui->canvasGameDown = group->GetComponent<RectTransform>();
  // The pivot is the centre, so a 196 high button at 200 spans 102 to 298, and its name fills 38
  // to 102 beneath it, still above the screen's bottom edge.
  Button* pages = GardenButton(ui, group, "BtnPages", At(kBottom, {-280, 200}, {196, 196}, kCentre), "ButtonRound",
                               "IconPages", HudText::kCollection);
  // Opens the pages first and then picks the tab by its position in Pages: 0 is the cats' tab
  // here, and 3 is the draws' tab for the draw button below. Reordering the tabs there means
  // changing these numbers too.
  pages->onClick.AddPersistent<UIManager>(ui, [](UIManager& u) {
    u.PageOpen();
    u.BtnPageTab(0);
  });
  Button* quests = GardenButton(ui, group, "BtnQuests", At(kBottom, {0, 200}, {196, 196}, kCentre), "ButtonRoundPink",
                                "IconQuest", HudText::kQuests);
  quests->onClick.AddPersistent<DailyQuestManager>(DailyQuestManager::instance, &DailyQuestManager::OpenUI);
  Button* draw = GardenButton(ui, group, "BtnDraw", At(kBottom, {280, 200}, {196, 196}, kCentre), "ButtonRoundBlue",
                              "IconDraw", HudText::kDraw);
  draw->onClick.AddPersistent<UIManager>(ui, [](UIManager& u) {
    u.PageOpen();
    u.BtnPageTab(3);
  });
}

void FishBubble(UIManager* ui, GameObject* gameCanvas) {
  Button* bubble = PictureButton(gameCanvas, "fishBubble", Ui("FishBubble"), At(kBottomLeft, {56, 392}, {150, 164}));
  bubble->onClick.AddPersistent<UIManager>(ui, &UIManager::FishingOpen);
  bubble->gameObject()->AddComponent<BubbleBouncing>();
  // Starts hidden; UIManager gets the pointer with which to show it.
  bubble->gameObject()->SetActive(false);
  ui->fishBubble = bubble->gameObject();
}

// ---- The pages and the draws ---------------------------------------------

struct DrawKind {
  const char* name;
  // Chooses both the currency picture and the item given to the price tag, so the two cannot
  // disagree.
  int item;
  double price;  // per cat
  int title;
  const char* faceOne;
  const char* faceTen;
  // The DataManager method run by the paid buttons. Its argument is the number of cats, 1 or 10,
  // not the cost.
  void (DataManager::*paid)(int);
};

// One draw card: one cat, ten cats, and the free draw with its cool-down.
void DrawCard(UIManager* ui, GameObject* parent, const DrawKind& kind, const Place& place, bool fish) {
  // Both cards share this layout; fish decides how the free button is wired, which BuffHud fields
  // it fills, and which offer the currency picture opens.
  GameObject* card = PictureNode(parent, kind.name, Ui("ListRow"), place);
  // The currency's picture opens the draw's offer panel.
  Button* offer = PictureButton(card, "BtnOffer", ItemIcon(kind.item), At(kTopLeft, {34, -30}, {96, 96}));
  int offerKind = fish ? 0 : 2;
  offer->onClick.AddPersistent<UIManager>(ui, [offerKind](UIManager& u) {
    // The offer panel is looked up at the press, not while building, so it may be set later than
    // this card. Until it is set, the press does nothing.
    if (!u.gachaOffer) return;
    popGacha* panel = u.gachaOffer;
    // All three sections are hidden before the panel opens, so one left showing by an earlier
    // offer does not appear beside the kind asked for now.
    for (GameObject* main : {panel->mainFish, panel->mainHeart, panel->mainDia})
      if (main) main->SetActive(false);
    u.OpenPopup(panel->gameObject());
    panel->OpenUI(offerKind);
  });
  Localized(ui, card, "Title", At(kTopLeft, {146, -30}, {560, 96}), kHeading, kind.title);
  PictureNode(card, "Paw", Ui("Paw"), At(kTopRight, {-40, -30}, {90, 90}), Color{1, 1, 1, 0.8f});

  DataManager* data = DataManager::instance;
  // Three buttons of 276 with gaps of 24 start at 34, 334 and 634. The last ends at 910, inside
  // the 940 wide card. They reach 436 up from the bottom, leaving 174 of the card's 610 for the
  // heading.
  const float w = 276, h = 400, gap = 24, x0 = 34, y0 = 36;
  for (int k = 0; k < 2; ++k) {
    int count = k == 0 ? 1 : 10;
    Button* button = PictureButton(card, k == 0 ? "BtnOne" : "BtnTen", Ui(k == 0 ? kind.faceOne : kind.faceTen),
                                   At(kBottomLeft, {x0 + float(k) * (w + gap), y0}, {w, h}));
    GameObject* o = button->gameObject();
    Localized(ui, o, "Label", At(kTop, {0, -30}, {w - 40, 56}), kOnButton,
              k == 0 ? HudText::kDrawOne : HudText::kDrawTen, {.shadow = true});
    if (k == 0) {
      PictureNode(o, "Icon", Ui("IconDraw"), At(kCentre, {0, 16}, {116, 116}));
    } else {
      // A little heap of draws.
      PictureNode(o, "IconBack", Ui("IconDraw"), At(kCentre, {-46, 34}, {92, 92}));
      PictureNode(o, "IconSide", Ui("IconDraw"), At(kCentre, {46, 34}, {92, 92}));
      PictureNode(o, "Icon", Ui("IconDraw"), At(kCentre, {0, 0}, {104, 104}));
    }
    GameObject* price = Node(o, "Price", At(kBottom, {0, 40}, {w - 30, 64}));
    PictureNode(price, "Icon", ItemIcon(kind.item), At(kCentre, {-62, 0}, {60, 60}));
    // Ten cats cost exactly ten times one: a price of 30 would show 300. The same number is
    // printed and handed to the price tag, but the press sends just the count, so what DataManager
    // charges must stay in step with the price in DrawKind.
    double cost = kind.price * count;
    Text* amount = NumberLabel(price, "Amount", At(kCentre, {52, 0}, {160, 60}, kCentre),
                               {40, Palette::kWhite, TextAnchor::MiddleLeft}, NumberFormat::General(cost));
    auto* tag = PriceTag::Attach(o, amount);
    tag->item = kind.item;
    tag->price = cost;
    // Copied out because kind refers to a local of DrawTab, which is gone by the time the button
    // is pressed. The listener must capture values, never kind itself.
    auto paid = kind.paid;
    button->onClick.AddPersistent<DataManager>(data, [paid, count](DataManager& d) { (d.*paid)(count); });
  }

  Button* free = PictureButton(card, fish ? "btnFishGacha" : "btnDiaGacha", Ui("ButtonYellow"),
                               At(kBottomLeft, {x0 + 2 * (w + gap), y0}, {w, h}));
  GameObject* o = free->gameObject();
  Localized(ui, o, "Label", At(kTop, {0, -30}, {w - 40, 56}), kOnYellow, HudText::kFreeDraw);
  PictureNode(o, "Icon", Ui("IconGift"), At(kCentre, {0, 16}, {116, 116}));
  GameObject* ready =
      PictureNode(o, fish ? "objGachaFish" : "objGachaDia", Ui("NewDot"), At(kTopRight, {-18, -18}, {50, 50}, kCentre));
  BuffManager* buff = BuffManager::instance;
  BuffHud* hud = BuffHud::instance;
  Lock(free, -1);
  if (fish) {
    // The free fish draw also starts its hour of cool-down.
    free->onClick.AddPersistent<DataManager>(data, [](DataManager& d) { d.CatADNormalGacha(1); });
    // A second listener on the same button, added after the draw. Both are needed: one press calls
    // DataManager for the cat and BuffManager for the waiting time.
    free->onClick.AddPersistent<BuffManager>(buff, &BuffManager::FishGachaCool);
    hud->objGachaFish = ready;
    hud->btnFishGacha = free;
    hud->txtTimerFreeFishCool = Countdown(o, "txtTimerFreeFishCool", At(kBottom, {12, 44}, {190, 54}));
  } else {
    // A reward request: one diamond draw, then a day of cool-down.
    free->onClick.AddPersistent<BuffManager>(buff, &BuffManager::DiaGachaCool);
    hud->objGachaDia = ready;
    hud->btnDiaGacha = free;
    hud->txtTimerADDiaCool = Countdown(o, "txtTimerADDiaCool", At(kBottom, {12, 44}, {190, 54}));
  }
}

void DrawTab(UIManager* ui, GameObject* tab) {
  // Clear of the close button in the corner and of the paw that points at it.
  Localized(ui, tab, "Note", At(kTop, {-60, -10}, {760, 110}), kBody, HudText::kDrawNote);
  // The item numbers 0 and 3 match the fish and dia counters of the top bar. Both structs are gone
  // when this function returns, so DrawCard must not keep references to them.
  DrawKind fish{"FishDraw",
                0,
                DataManager::kFishDrawPrice,
                HudText::kFishDraw,
                "ButtonBlue",
                "ButtonPink",
                &DataManager::CatNormalGacha};
  DrawKind dia{"DiaDraw",
               3,
               DataManager::kDiaDrawPrice,
               HudText::kDiaDraw,
               "ButtonBlue",
               "ButtonPink",
               &DataManager::CatDiaGacha};
  // The first card ends at 750 and the second starts at 800, which leaves 50 units between them.
  DrawCard(ui, tab, fish, At(kTop, {0, -140}, {940, 610}), true);
  DrawCard(ui, tab, dia, At(kTop, {0, -800}, {940, 610}), false);
}

void Pages(UIManager* ui) {
  GameObject* pages = PanelCanvas("pages", kPagesOrder);
  ui->pages = pages;
  pages->AddComponent<CameraLock>();
  // The dim goes under the tabs, which lie under the body unless selected.
  Dim(pages, false);
  // Takes the newest child, so it must directly follow the Dim call; a child added in between
  // would be moved instead. The result is 900: under the tabs at 950 and the body at 1000, yet
  // over the fishing screen at 800.
  Layer(pages->children().back(), kTabOrder - 50);
  // The body starts 330 below the top, while the tabs reach from 232 to 352. The 22 units of
  // overlap tuck an unselected tab's lower edge behind the body.
  GameObject* body = Fill(pages, "Body", 30, 110, 30, 330);
  // The lists start below the close button in the body's corner.
  Picture(body, Ui("PopupBg"));

  // The index is the tab's number everywhere: in these arrays, in pageButtonsCanvas and pageTabs,
  // and in BtnPageTab. The loop adds one entry to each list per tab, so a tab must not be skipped.
  const char* icons[4] = {"IconCat", "IconBuilding", "IconObject", "IconDraw"};
  const int names[4] = {HudText::kTabCats, HudText::kTabBuildings, HudText::kTabDecor, HudText::kDraw};
  for (int i = 0; i < 4; ++i) {
    Button* tab = PictureButton(pages, "Tab" + std::to_string(i), Ui("Tab"),
                                At(kTopLeft, {48 + float(i) * 248, -232}, {240, 120}));
    GameObject* o = tab->gameObject();
    Canvas* layer = Layer(o, kTabOrder);
    auto* look = o->AddComponent<PageTabLook>();
    look->image = o->GetComponent<Image>();
    look->normal = Resources::LoadSprite(Ui("Tab"));
    look->selected = Resources::LoadSprite(Ui("TabActive"));
    look->bodyOrder = kPagesOrder;
    PictureNode(o, "Icon", Ui(icons[i]), At(kLeft, {18, -4}, {62, 62}));
    Localized(ui, o, "Label", At(kLeft, {84, -4}, {146, 60}), {32, Palette::kInk}, names[i]);
    // The index is captured by value, because the loop's variable no longer exists when the tab is
    // pressed.
    tab->onClick.AddPersistent<UIManager>(ui, [i](UIManager& u) { u.BtnPageTab(i); });
    ui->pageButtonsCanvas.push_back(layer);

    GameObject* content = Fill(body, "PageTab" + std::to_string(i), 40, 40, 40, 130);
    ui->pageTabs.push_back(content);
    // Just the draws' tab is filled here; the other three contents are left empty and can be
    // reached through ui->pageTabs.
    if (i == 3) DrawTab(ui, content);
  }
  Button* close = PictureButton(body, "BtnClose", Ui("Close"), At(kTopRight, {-22, -22}, {104, 104}));
  close->onClick.AddPersistent<UIManager>(ui, &UIManager::PageClose);
  // Selects the first tab once all four are in the lists; called earlier, it would work on
  // incomplete lists.
  ui->BtnPageTab(0);
}

// ---- Options, review, quit, fishing ---------------------------------------

GameObject* Options(UIManager* ui) {
  GameObject* panel = PanelCanvas("Options", kPanelOrder);
  Dim(panel, true);
  GameObject* body = Body(panel, At(kCentre, {0, -20}, {880, 1420}));
  // The list is read by position, so the order of the additions below is a contract: 0 title, 1
  // sound, 2 language, 3 the language's name, 4 review, 5 quit. A row inserted in the middle
  // shifts every label after it.
  ui->Options.clear();
  Ribbon(ui, body, 640, 0, &ui->Options);
  Button* close = PictureButton(body, "BtnClose", Ui("Close"), At(kTopRight, {-22, -22}, {100, 100}));
  close->onClick.AddPersistent<UIManager>(ui, &UIManager::ClosePopup);

  auto row = [&](int i, const std::string& name) {
    // Rows are 184 high and 212 apart, starting at -150, -362, -574 and -786. The last ends at
    // 970, so the cloud save row at -998 keeps the same gap of 28. A fifth row would land on it.
    GameObject* r = PictureNode(body, name, Ui("ListRow"), At(kTop, {0, -150 - float(i) * 212}, {760, 184}));
    ui->Options.push_back(Label(r, "Label", At(kLeft, {44, 0}, {380, 80}), kHeading));
    return r;
  };
  GameObject* sound = row(0, "Sound");
  Button* toggle = PictureButton(sound, "imgsoundToggle", Ui("SoundOn"), At(kRight, {-40, 0}, {136, 136}));
  toggle->onClick.AddPersistent<UIManager>(ui, &UIManager::BtnSoundToggle);
  // UIManager gets the button's own image and both sprites, so it can swap the picture in place.
  // The button is built with the on picture, whatever the sound setting is.
  ui->imgsoundToggle = toggle->GetComponent<Image>();
  ui->spOn = Resources::LoadSprite(Ui("SoundOn"));
  ui->spOff = Resources::LoadSprite(Ui("SoundOff"));

  GameObject* language = row(1, "Language");
  Button* change = PictureButton(language, "BtnLanguage", Ui("ButtonBlue"), At(kRight, {-36, 0}, {300, 116}));
  PictureNode(change->gameObject(), "Icon", Ui("IconLanguage"), At(kLeft, {20, 2}, {70, 70}));
  // Options[3]: the language's own name, from the table in use.
  ui->Options.push_back(ShadowLabel(change->gameObject(), "Name", At(kLeft, {96, 2}, {190, 70}), kOnButton));
  change->onClick.AddPersistent<UIManager>(ui, &UIManager::BtnLanguageChange);

  GameObject* review = row(2, "uiReview");
  ui->uiReview = review;
  Button* rate =
      PictureButton(review, "BtnReview", Ui("ButtonRound"), At(kRight, {-40, 0}, {130, 130}), Ui("IconReview"));
  // The prompt is built after this panel, so its pointer is still unset here. It is read from
  // UIManager at the press, and so is exitObj for the quit row.
  rate->onClick.AddPersistent<UIManager>(ui, [](UIManager& u) {
    if (u.uiPop) u.uiPop->SetActive(true);
  });

  GameObject* quit = row(3, "Quit");
  Button* leave = PictureButton(quit, "BtnQuit", Ui("Close"), At(kRight, {-46, 0}, {118, 118}));
  leave->onClick.AddPersistent<UIManager>(ui, [](UIManager& u) {
    if (u.exitObj) u.exitObj->SetActive(true);
  });

  CloudSaveRow(ui, body, At(kTop, {0, -998}, {760, 360}));
  return panel;
}

void ReviewPrompt(UIManager* ui) {
  // This prompt has no Popup component: it is shown and hidden with SetActive, not through
  // OpenPopup and ClosePopup. A tap on its dim does not close it either, so the player has to
  // choose a button. The quit prompt works the same way.
  GameObject* panel = OverlayCanvas("uiPop", kReviewOrder);
  panel->SetActive(false);
  ui->uiPop = panel;
  Dim(panel, false);
  GameObject* body = Body(panel, At(kCentre, {0, 0}, {820, 800}));
  // Centres run from -200 to 200 in steps of 100, so the five stars sit evenly about the middle, 8
  // units apart.
  for (int i = 0; i < 5; ++i)
    PictureNode(body, "Star" + std::to_string(i), Ui("StarOn"), At(kTop, {-200 + float(i) * 100, -70}, {92, 92}));
  ui->reviewA =
      Localized(ui, body, "reviewA", At(kTop, {0, -200}, {700, 200}), {38, Palette::kInk}, HudText::kReviewAsk);
  Button* rate = PictureButton(body, "btnReview", Ui("ButtonYellow"), At(kBottom, {0, 190}, {500, 130}));
  Localized(ui, rate->gameObject(), "Label", At(kCentre, {0, 4}, {460, 80}), kOnYellow, HudText::kReviewButton);
  rate->onClick.AddPersistent<UIManager>(ui, &UIManager::Review);
  ui->btnReview = rate;
  Button* later = PictureButton(body, "BtnLater", Ui("ButtonGray"), At(kBottom, {0, 50}, {360, 112}));
  Localized(ui, later->gameObject(), "Label", At(kCentre, {0, 4}, {320, 70}), kOnButton, HudText::kLater,
            {.shadow = true});
  later->onClick.AddPersistentObject(panel, [](GameObject& p) { p.SetActive(false); });
}

void QuitConfirmation(UIManager* ui) {
  GameObject* panel = OverlayCanvas("exitObj", kQuitOrder);
  panel->SetActive(false);
  ui->exitObj = panel;
  Dim(panel, false);
  GameObject* body = Body(panel, At(kCentre, {0, 0}, {820, 600}));
  PictureNode(body, "Cat", Ui("IconCat"), At(kTop, {0, -64}, {128, 128}));
  Localized(ui, body, "Message", At(kTop, {0, -230}, {720, 110}), {44, Palette::kInk}, HudText::kQuitAsk);
  Button* cancel = PictureButton(body, "BtnCancel", Ui("ButtonBlue"), At(kBottom, {-190, 60}, {330, 130}));
  Localized(ui, cancel->gameObject(), "Label", At(kCentre, {0, 4}, {290, 80}), kOnButton, HudText::kCancel,
            {.shadow = true});
  cancel->onClick.AddPersistentObject(panel, [](GameObject& p) { p.SetActive(false); });
  Button* quit = PictureButton(body, "BtnQuit", Ui("ButtonRed"), At(kBottom, {190, 60}, {330, 130}));
  Localized(ui, quit->gameObject(), "Label", At(kCentre, {0, 4}, {290, 80}), kOnButton, HudText::kQuit,
            {.shadow = true});
  quit->onClick.AddPersistent<UIManager>(ui, &UIManager::Quit);
}

// The fishing screen's interface over the water: the counter of bobbers, the
// throw button, the two boosts with their countdowns, the cat on the shore
// and the way back to the garden.
void FishingPanel(UIManager* ui) {
  GameObject* panel = PanelCanvas("fishingUI", kFishingOrder);
  ui->fishingUI = panel;
  GameObject* ribbon = PictureNode(panel, "Ribbon", Ui("PanelHeader"), At(kTop, {0, -230}, {620, 136}));
  Localized(ui, ribbon, "Title", At(kCentre, {0, 8}, {380, 80}), kTitle, HudText::kFishing, {.shadow = true});
  Button* back = GardenButton(ui, panel, "BtnBack", At(kTopLeft, {40, -170}, {150, 150}), "ButtonRound", "IconBack",
                              HudText::kBack);
  back->onClick.AddPersistent<UIManager>(ui, &UIManager::FishingClose);
  // The fishing skills' panel, over the water.
  Button* skills = GardenButton(ui, panel, "fishingbtnUpgrade", At(kTopRight, {-40, -170}, {150, 150}),
                                "ButtonRoundPink", "UpgradeArrow", CollectionText::kSkills);
  // The skills panel is not made in this function, so it is looked up at the press; while it is
  // unset, the button does nothing.
  skills->onClick.AddPersistent<UIManager>(ui, [](UIManager& u) {
    if (u.fishingUpgradeUI) u.OpenPopup(u.fishingUpgradeUI);
  });

  GameObject* counter = PictureNode(panel, "Counter", Ui("CounterBg"), At(kTop, {0, -372}, {300, 100}),
                                    Color::FromRGBA8(60, 90, 130, 215));
  PictureNode(counter, "Icon", Ui("Bobber"), At(kLeft, {-18, 6}, {96, 96}));
  Text* count = Label(counter, "fishingCount", At(kCentre, {24, 0}, {220, 84}), {46, Palette::kWhite});
  // FishingManager is written to directly, so its instance must exist before this panel is built.
  FishingManager::instance->fishingCount = count;

  Button* cast = PictureButton(panel, "ThrowingBobber", Ui("ButtonRoundBlue"),
                               At(kBottom, {0, 300}, {320, 320}, kCentre), Ui("IconFishing"), 190);
  // No click listener is added to this button; the throw is left to this component.
  cast->gameObject()->AddComponent<ThrowingBobber>();
  Localized(ui, cast->gameObject(), "Label", At(kBottom, {0, -4}, {440, 56}, kTop), kOnGarden, HudText::kHoldToCast,
            {.shadow = true})
      ->raycastTarget = true;

  // The boosts as on the garden's screen; their countdowns repeat the garden's.
  BuffManager* buff = BuffManager::instance;
  BuffHud* hud = BuffHud::instance;
  struct Boost {
    const char* name;
    const char* face;
    const char* icon;
    int text;
    int boost;
    void (BuffManager::*ask)();
    // A pointer to a BuffHud field, not to a label: it names which countdown to repeat and is
    // resolved against the live BuffHud in the loop.
    Text* BuffHud::*countdown;
  };
  const Boost boosts[2] = {{"FishingBtnAuto", "ButtonRoundBlue", "IconAuto", HudText::kAutoFishing, 0,
                            &BuffManager::FishingAutoDuration, &BuffHud::txtTimerAutoeBuff},
                           {"FishingBtnDouble", "ButtonRoundPink", "IconDouble", HudText::kDoubleCatch, 2,
                            &BuffManager::FishingDoubleDuration, &BuffHud::txtTimerDoubleBuff}};
  // The first button spans 640 to 790 with its name down to 576; the second spans 370 to 520. That
  // leaves 56 units between the name and the button under it.
  for (int i = 0; i < 2; ++i) {
    const Boost& b = boosts[i];
    // Stacked over the skills' button in the corner, each name clear of the next.
    Button* button = GardenButton(ui, panel, b.name, At(kBottomRight, {-60, 640 - float(i) * 270}, {150, 150}), b.face,
                                  b.icon, b.text);
    button->onClick.AddPersistent<BuffManager>(buff, b.ask);
    Lock(button, b.boost);
    auto* mirror = button->gameObject()->AddComponent<TextMirror>();
    // Reads the label pointer once, now. If Boosts had not run yet, this would store whatever the
    // field held before and the mirror would not follow the garden's countdown.
    mirror->source = hud->*b.countdown;
    mirror->label = Countdown(button->gameObject(), "Timer", At(kBottom, {8, 16}, {130, 48}));
  }

  GameObject* cat = PictureNode(panel, "FishingCat", "Sprites/Fishing/Cat/0", At(kBottomLeft, {0, 30}, {520, 520}));
  auto* picture = cat->GetComponent<Image>();
  // The cat is added after the throw button and is 520 wide. On a screen 1080 wide it overlaps
  // that button, which starts at 380, so as a touch target it would take presses meant for the
  // throw.
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  auto* fishingCat = cat->AddComponent<FishingCat>();
  fishingCat->img = picture;
  fishingCat->sprites = Resources::LoadAllSprites("Sprites/Fishing/Cat");
}

}  // namespace

// Over everything, just above the bottom buttons: the one line that says
// saving failed.
void SaveFailureLine(UIManager* ui) {
  GameObject* canvas = OverlayCanvas("NoticeCanvas", kNoticeOrder);
  // The line starts 340 up, the height of the bottom bar's group, so it rests right on top of that
  // area.
  GameObject* line = PictureNode(canvas, "objSaveFailed", Ui("ListRow"), At(kBottom, {0, 340}, {880, 100}),
                                 Color::FromRGBA8(74, 44, 34, 228));
  Localized(ui, line, "txtSaveFailed", At(kCentre, {0, 2}, {840, 64}), kOnGarden, HudText::kSaveFailed);
  line->SetActive(false);
  // The component goes on the canvas, which stays active, and not on the line, which is hidden
  // until needed. On the line it would be switched off along with it.
  canvas->AddComponent<SaveFailedNotice>()->objSaveFailed = line;
}

// Meant to run once per UIManager: the page lists are appended to without being cleared, so a
// second call would leave eight tabs in them.
void BuildHud(UIManager* ui) {
  GameObject* canvas = OverlayCanvas("HudCanvas", kHudOrder);
  TopBar(ui, canvas);
  // The garden's controls hang from this child while the counters hang from the canvas itself, so
  // hiding gameCanvas leaves the counters on screen.
  GameObject* game = Fill(canvas, "gameCanvas");
  ui->gameCanvas = game;
  // Built before the garden's buttons because Boosts binds the settings button to the panel
  // returned here.
  GameObject* options = Options(ui);
  Summary(ui, game);
  Boosts(ui, game, options);
  BottomBar(ui, game);
  FishBubble(ui, game);

  FishingPanel(ui);
  Pages(ui);
  ReviewPrompt(ui);
  QuitConfirmation(ui);
  SaveFailureLine(ui);
}
