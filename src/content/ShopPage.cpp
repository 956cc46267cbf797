/*
 * Builds the shop panel, hidden, with a header, a grid of exchange cards and a block of tips, then
 * adds the HUD button that opens it. Texts that depend on the language are registered by index in
 * ui->Shops, which must be sized before the first label is made. A press on a card's button goes
 * to ShopManager with the card's number, the same number that chose the amounts shown on it.
 */
#include "content/ShopPage.h"

#include <string>

#include "economy/NumberFormat.h"
#include "ui/OnPointerClickPopupClose.h"
#include "ui/Popup.h"
#include "ui/PriceTag.h"
#include "ui/ShopManager.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

std::string Ui(const std::string& name) { return "Sprites/UI/" + name; }

constexpr int kShopOrder = 1100;
// The item number PriceTag receives for the price; it matches the picture Sprites/Items/3 used for
// diamonds here.
constexpr int kDia = 3;
constexpr int kShopTitle = 5000000;

const TextStyle kDealName{32, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kAmount{40, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kTipTitle{34, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kTipLine{28, Palette::kSoftInk, TextAnchor::MiddleLeft, false};

// Shops[index] is filled from the language table.
Text* ShopLabel(UIManager* ui, size_t index, GameObject* parent, const std::string& name, const Place& place,
                const TextStyle& style) {
  Text* label = Label(parent, name, place, style);
  // Writes into an existing slot and never grows the list, so index must be below the size given
  // in BuildShopPage.
  ui->Shops[index] = label;
  return label;
}

// One exchange: gold got, diamonds paid, and its button.
void Deal(UIManager* ui, ShopManager* shop, GameObject* grid, int num) {
  const ShopManager::Exchange& deal = ShopManager::kExchanges[num];
  // Two columns, filled row by row: num 3 goes right, at x = 222, in the second row, at y = -330.
  // Cards of 424 by 310 leave gaps of 20 both ways.
  float x = num % 2 == 0 ? -222.0f : 222.0f;
  float y = -float(num / 2) * 330.0f;
  GameObject* card = PictureNode(grid, "Deal" + std::to_string(num), Ui("ListRow"), At(kTop, {x, y}, {424, 310}));
  // Names take slots 2 to 7 and the button labels below take 8 to 13, one of each per deal.
  ShopLabel(ui, size_t(2 + num), card, "Name", At(kTop, {0, -22}, {390, 50}), kDealName);
  // A bigger heap of coins for a bigger deal.
  int coins = 1 + num / 2;
  // Deals 0 and 1 show one coin, 2 and 3 two, 4 and 5 three. The coins overlap in steps of 26, so
  // the third ends at 30 + 52 + 84 = 166, short of the amount at 190.
  for (int k = 0; k < coins; ++k)
    PictureNode(card, "Coin" + std::to_string(k), "Sprites/Items/1",
                At(kTopLeft, {30 + float(k) * 26, -84 - float(k % 2) * 8}, {84, 84}));
  NumberLabel(card, "Gold", At(kTopLeft, {190, -92}, {210, 70}), kAmount, "+" + NumberFormat::General(deal.gold));

  Button* trade = PictureButton(card, "btnBuyElixir", Ui("ButtonBlue"), At(kBottom, {0, 22}, {380, 110}));
  GameObject* o = trade->gameObject();
  PictureNode(o, "Dia", "Sprites/Items/3", At(kLeft, {20, 4}, {62, 62}));
  Text* price = NumberLabel(o, "Price", At(kLeft, {86, 4}, {100, 60}), {36, Palette::kWhite, TextAnchor::MiddleLeft},
                            NumberFormat::General(deal.dia));
  auto* tag = o->AddComponent<PriceTag>();
  tag->label = price;
  tag->item = kDia;
  tag->price = deal.dia;
  ShopLabel(ui, size_t(8 + num), o, "Label", At(kRight, {-20, 4}, {170, 60}),
            {34, Palette::kWhite, TextAnchor::MiddleRight, true});
  // num is captured by value, so each button keeps its own deal after the loop in BuildShopPage
  // has moved on.
  trade->onClick.AddPersistent<ShopManager>(shop, [num](ShopManager& s) { s.BtnBuyElixir(num); });
}

// A tip: its title and two lines, each from Shops.
void Tip(UIManager* ui, GameObject* tips, int i, size_t title, size_t first, size_t second, const std::string& icon) {
  // Rows are 150 apart, so the third ends at 300 + 140 = 440, inside the 450 of the Lines node.
  GameObject* row = Node(tips, "Tip" + std::to_string(i), At(kTop, {0, -float(i) * 150}, {880, 140}));
  PictureNode(row, "Icon", icon, At(kLeft, {10, 0}, {84, 84}));
  ShopLabel(ui, title, row, "Title", At(kTopLeft, {112, -6}, {740, 48}), kTipTitle);
  ShopLabel(ui, first, row, "Line1", At(kTopLeft, {112, -56}, {740, 40}), kTipLine);
  ShopLabel(ui, second, row, "Line2", At(kTopLeft, {112, -96}, {740, 40}), kTipLine);
}

// A round button under the boosts opens the shop.
void OpenFrom(UIManager* ui, GameObject* panel) {
  // Without the upright HUD canvas there is nowhere to put the button, and the page is left
  // without this way in.
  if (!ui->canvasGameUpright) return;
  Button* open = PictureButton(ui->canvasGameUpright->gameObject(), "btnShop", Ui("ButtonRoundPink"),
                               At(kTopRight, {-60, -1000}, {150, 150}), Ui("IconShop"));
  Text* name = ShadowLabel(open->gameObject(), "Label", At(kBottom, {0, 0}, {220, 64}, kTop),
                           {34, Palette::kWhite, TextAnchor::MiddleCenter, true});
  // The caption hangs below the round picture, so it must take presses itself for a tap on the
  // word to count.
  name->raycastTarget = true;
  ui->Huds.push_back({name, kShopTitle});
  // The interface is looked up at the click, while the panel is bound now.
  open->onClick.AddPersistentObject(panel, [](GameObject& p) { UIManager::instance->OpenPopup(&p); });
}

}  // namespace

void BuildShopPage(UIManager* ui) {
  ShopManager* shop = GameObject::Create("ShopManager")->AddComponent<ShopManager>();
  GameObject* panel = OverlayCanvas("Shop", kShopOrder);
  panel->SetActive(false);
  panel->AddComponent<Popup>();
  GameObject* dim = Fill(panel, "Dim");
  Picture(dim, "", Palette::kDim);
  dim->AddComponent<OnPointerClickPopupClose>();
  GameObject* body = Node(panel, "Body", At(kCentre, {0, -30}, {960, 1720}));
  Picture(body, Ui("PopupBg"));
  // Has to come before any ShopLabel call. The highest index used is 40, hence 41 slots; 14 to 31
  // are not filled here and stay null, so a reader of the list must skip nulls.
  ui->Shops.assign(41, nullptr);
  GameObject* ribbon = PictureNode(body, "Ribbon", Ui("PanelHeader"), At(kTop, {0, 56}, {680, 136}));
  // Set by hand because ShopLabel makes plain labels and the title is a shadowed one.
  ui->Shops[0] = ShadowLabel(ribbon, "Title", At(kCentre, {0, 8}, {440, 80}), {46, Palette::kWhite});
  Button* close = PictureButton(body, "BtnClose", Ui("Close"), At(kTopRight, {-22, -22}, {100, 100}));
  close->onClick.AddPersistent<UIManager>(ui, &UIManager::ClosePopup);

  GameObject* heading = Node(body, "Heading", At(kTop, {0, -120}, {880, 70}));
  PictureNode(heading, "Icon", "Sprites/Items/3", At(kLeft, {0, 0}, {64, 64}));
  // The back arrow, turned to point from the diamonds to the gold.
  PictureNode(heading, "Arrow", Ui("IconBack"), At(kLeft, {66, 0}, {40, 40}), Color::FromRGBA8(200, 150, 120))
      ->transform.localScale = {-1, 1, 1};
  PictureNode(heading, "Gold", "Sprites/Items/1", At(kLeft, {110, 0}, {64, 64}));
  ShopLabel(ui, 1, heading, "Label", At(kLeft, {190, 0}, {680, 64}), {38, Palette::kSoftInk, TextAnchor::MiddleLeft});
  // Three rows of 330 fill the 990 exactly. The grid ends 1200 below the top of the body and the
  // tips begin at 1720 - 36 - 480 = 1204, so a taller grid would run into them.
  GameObject* grid = Node(body, "Deals", At(kTop, {0, -210}, {880, 990}));
  for (int num = 0; num < 6; ++num) Deal(ui, shop, grid, num);

  GameObject* tips =
      PictureNode(body, "Tips", Ui("Panel"), At(kBottom, {0, 36}, {900, 480}), Color::FromRGBA8(236, 246, 255));
  GameObject* lines = Node(tips, "Lines", At(kTop, {0, -20}, {880, 450}));
  Tip(ui, lines, 0, 32, 34, 35, "Sprites/Items/3");
  Tip(ui, lines, 1, 33, 36, 37, "Sprites/Items/1");
  // The lines of this tip use slots 40 and 39 in that order, unlike the rising pairs above.
  Tip(ui, lines, 2, 38, 40, 39, Ui("IconQuest"));

  OpenFrom(ui, panel);
}
