/*
 * Builds the popup once, hidden, and hands its parts to PopupInfo through that component's fields.
 * The parts for cats, buildings and decorations are made side by side, several in the same place,
 * and nothing here chooses among them. The order matters: the panel is switched off before its
 * components are added, the fields are filled, and only then is it switched on for a moment so
 * that PopupInfo wakes with everything in place. Buttons call back into PopupInfo or the UI
 * manager.
 */
#include "content/InfoPopup.h"

#include <string>

#include "content/CollectionPage.h"
#include "platform/io/Resources.h"
#include "ui/CameraLock.h"
#include "ui/Localized.h"
#include "ui/Popup.h"
#include "ui/PopupInfo.h"
#include "ui/PriceTag.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

std::string Ui(const std::string& name) { return "Sprites/UI/" + name; }

constexpr int kInfoOrder = 1150;

const TextStyle kLevelStyle{46, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kValue{40, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kCaption{30, Palette::kSoftInk, TextAnchor::MiddleLeft, true};
const TextStyle kOnGauge{30, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kDescription{32, Palette::kSoftInk, TextAnchor::UpperCenter, false};
const TextStyle kButtonLabel{36, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kButtonWhite{36, Palette::kWhite, TextAnchor::MiddleCenter, true};

// Returns the fill, not the background, because the fill is what shows progress. A caller that
// needs the background reaches it as the fill's parent.
Image* Gauge(GameObject* parent, const std::string& name, const Place& place) {
  GameObject* gauge = PictureNode(parent, name, Ui("GaugeBg"), place);
  Image* fill = Picture(Fill(gauge, "Fill"), Ui("GaugeFill"));
  // Filled cuts the picture instead of squeezing it, so a fill amount of 0.25 shows a quarter of
  // the width with its ends undistorted.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  return fill;
}

Image* Icon(GameObject* parent, const std::string& name, const Place& place, const std::string& sprite = "") {
  return PictureNode(parent, name, sprite, place)->GetComponent<Image>();
}

// A label that carries its own icon and caption, shown and hidden together.
Text* ValueWithCaption(UIManager* ui, GameObject* parent, const std::string& name, const Place& place, int caption,
                       Image** icon, const std::string& iconSprite = "") {
  // The number is the parent of the icon and the caption, so switching its object off hides all
  // three, and their offsets are measured from the number.
  Text* value = NumberLabel(parent, name, place, kValue);
  GameObject* o = value->gameObject();
  Image* picture = Icon(o, "Icon", At(kLeft, {-76, 0}, {64, 64}, kLeft), iconSprite);
  // The out pointer is optional: a caller whose icon stays the same passes null, as the cat's line
  // does, while the building's line keeps the image.
  if (icon) *icon = picture;
  Localized(ui, o, "Caption", At(kLeft, {-76, 56}, {360, 44}, kLeft), kCaption, caption);
  return value;
}

}  // namespace

void BuildPopupInfo(UIManager* ui) {
  GameObject* panel = OverlayCanvas("PopupInfo", kInfoOrder);
  // Off before any component is added. On an active object PopupInfo would wake at once, with its
  // buttons still unset.
  panel->SetActive(false);
  ui->popupInfo = panel;
  panel->AddComponent<Popup>();
  panel->AddComponent<CameraLock>();
  // A dim that takes every touch: only the close button closes the popup.
  Picture(Fill(panel, "Dim"), "", Palette::kDim);
  auto* info = panel->AddComponent<PopupInfo>();

  // Made after the dim, so it is drawn over it and its buttons are reached before the dim swallows
  // the touch.
  GameObject* body = Node(panel, "Body", At(kCentre, {0, -10}, {960, 1700}));
  Picture(body, Ui("PopupBg"));
  GameObject* ribbon = PictureNode(body, "Ribbon", Ui("PanelHeader"), At(kTop, {0, 56}, {720, 136}));
  info->txtTitle = ShadowLabel(ribbon, "txtTitle", At(kCentre, {0, 8}, {500, 80}), {46, Palette::kWhite});
  Button* close = PictureButton(body, "BtnClose", Ui("Close"), At(kTopRight, {-22, -22}, {100, 100}));
  close->onClick.AddPersistent<UIManager>(ui, &UIManager::CloseInfo);

  // The portrait, with the cat's own icon frame and paw beside it.
  GameObject* stage =
      PictureNode(body, "Stage", Ui("Panel"), At(kTop, {0, -150}, {460, 440}), Color::FromRGBA8(255, 250, 240));
  info->imgProtrait = Icon(stage, "imgProtrait", At(kCentre, {0, 0}, {400, 400}));
  // Keeps a portrait that is not square in proportion inside the 400 by 400 box.
  info->imgProtrait->preserveAspect = true;
  info->catPort = PictureNode(body, "catPort", Ui("Panel"), At(kTopLeft, {40, -160}, {160, 160}));
  info->imgCatPort = Icon(info->catPort, "imgCatPort", At(kCentre, {0, 0}, {124, 124}));
  info->catPaw = PictureNode(body, "catPaw", Ui("Paw"), At(kTopRight, {-60, -180}, {110, 110}), Color{1, 1, 1, 0.85f});

  info->grade = Node(body, "grade", At(kTop, {0, -610}, {340, 64}));
  // Star i starts at 68 * i, a 64-wide star and a gap of 4. Five stars end at 4 * 68 + 64 = 336,
  // just inside the row's 340; a longer array needs a wider row.
  for (size_t i = 0; i < info->gradeStar.size(); ++i)
    info->gradeStar[i] =
        PictureNode(info->grade, "Star" + std::to_string(i), Ui("StarOn"), At(kLeft, {float(i) * 68, 0}, {64, 64}));
  info->txtLevel = Label(body, "txtLevel", At(kTop, {0, -684}, {400, 66}), kLevelStyle);

  // The piece gauge of a cat and the production gauge of a building share a place.
  info->pieceGuage = Node(body, "pieceGuage", At(kTop, {0, -770}, {720, 60}));
  info->pieceGuageFill = Gauge(info->pieceGuage, "Gauge", At(kCentre, {0, 0}, {620, 52}));
  // Hung from the gauge's background, after the fill, so the number is drawn over the fill and is
  // not cut off with it.
  info->txtPiece =
      NumberLabel(info->pieceGuageFill->gameObject()->parent(), "txtPiece", At(kCentre, {0, 2}, {500, 46}), kOnGauge);
  PictureNode(info->pieceGuage, "Icon", Ui("IconCat"), At(kLeft, {-20, 0}, {70, 70}));
  info->upgradeArrow = PictureNode(info->pieceGuage, "upgradeArrow", Ui("UpgradeArrow"), At(kRight, {40, 6}, {84, 84}));
  info->productGuage = Node(body, "productGuage", At(kTop, {0, -770}, {720, 60}));
  info->ProductGuageFill = Gauge(info->productGuage, "Gauge", At(kCentre, {0, 0}, {620, 52}));
  info->txtProduct = NumberLabel(info->ProductGuageFill->gameObject()->parent(), "txtProduct",
                                 At(kCentre, {0, 2}, {500, 46}), kOnGauge);

  // What it makes: a building's gain each minute, a cat's hearts a minute.
  info->txtProductTime = ValueWithCaption(ui, body, "txtProductTime", At(kTop, {60, -900}, {360, 64}),
                                          CollectionText::kPerMinute, &info->imgProduct);
  // The building's product icon is its own part of the panel.
  info->imgProduct->gameObject()->SetParent(body);
  // Leaving the label changes what the position is measured from, so it is set again in the body's
  // terms: -932 is the row's -900 less half its height of 64. From here on, hiding txtProductTime
  // no longer hides this icon.
  info->imgProduct->GetComponent<RectTransform>()->Set(kTop, kCentre, {-150, -932}, {64, 64});
  info->txtProductTimeCat = ValueWithCaption(ui, body, "txtProductTimeCat", At(kTop, {60, -900}, {360, 64}),
                                             CollectionText::kHeartsPerMinute, nullptr, "Sprites/Items/2");

  info->txtDescription = Label(body, "txtDescription", At(kTop, {0, -1000}, {820, 200}), kDescription);

  // Right: level up, or buy, in one place.
  const Place right = At(kBottomRight, {-50, 50}, {400, 170});
  info->btnLevelUp = PictureButton(body, "btnLevelUp", Ui("ButtonYellow"), right);
  GameObject* up = info->btnLevelUp->gameObject();
  info->upText = Label(up, "upText", At(kTop, {0, -18}, {360, 60}), kButtonLabel);
  info->imgLevelUpCost = Icon(up, "imgLevelUpCost", At(kBottom, {-100, 22}, {60, 60}));
  info->txtLevelUpCost = NumberLabel(up, "txtLevelUpCost", At(kBottom, {40, 22}, {230, 60}), kButtonLabel);
  info->pieceIcon = Resources::LoadSprite(Ui("IconCat"));
  // The price tag gets a function, not a result, so the answer can be asked for again when the
  // player's means change. The lambda copies the info pointer; the tag sits on a child of info's
  // own panel, so the two go together.
  PriceTag::Attach(up, info->txtLevelUpCost, [info] { return info->LevelUpPayable(); });

  // What the next level adds, above the buttons; it goes with the level-up
  // button, so a decoration (which has no levels) shows none.
  GameObject* next = PictureNode(up, "NextLevel", Ui("ListRow"), At(kBottom, {-230, 200}, {820, 104}),
                                 Color::FromRGBA8(255, 240, 220));
  // The row is placed relative to the button, and its -230 brings it back to the middle of the
  // body: the button's right edge is 50 in from the half width of 480, so with a width of 400 its
  // centre lies at 230.
  Localized(ui, next, "Caption", At(kLeft, {30, 0}, {340, 60}), kCaption, CollectionText::kNextLevel)->raycastTarget =
      false;
  info->imgLevelUpProduct = Icon(next, "imgLevelUpProduct", At(kRight, {-340, 0}, {70, 70}));
  info->txtLevelUpProduct = NumberLabel(next, "txtLevelUpProduct", At(kRight, {-30, 0}, {300, 64}), kValue);
  info->txtLevelUpProduct->raycastTarget = false;

  info->btnBuy = PictureButton(body, "btnBuy", Ui("ButtonPink"), right);
  GameObject* buy = info->btnBuy->gameObject();
  Localized(ui, buy, "Label", At(kTop, {0, -18}, {360, 60}), kButtonWhite, CollectionText::kBuy);
  info->imgBuyCost = Icon(buy, "imgBuyCost", At(kBottom, {-100, 22}, {60, 60}));
  info->txtBuyCost = NumberLabel(buy, "txtBuyCost", At(kBottom, {40, 22}, {230, 60}), kButtonWhite);
  PriceTag::Attach(buy, info->txtBuyCost, [info] { return info->BuyPayable(); });

  // Left: place or take back, or get one free.
  const Place left = At(kBottomLeft, {50, 50}, {400, 170});
  // Four buttons share this place: this one, btnInstall, editBuild and unInstallBuild. They cover
  // each other exactly, so if several are left active the last one made is on top and takes the
  // press.
  info->btnADBuy = PictureButton(body, "btnADBuy", Ui("ButtonBlue"), left);
  PictureNode(info->btnADBuy->gameObject(), "Icon", Ui("IconVideo"), At(kLeft, {30, 4}, {90, 90}));
  Localized(ui, info->btnADBuy->gameObject(), "Label", At(kLeft, {130, 20}, {250, 64}), kButtonWhite,
            CollectionText::kFree);
  // The day's free copy left, or when it comes back.
  info->txtADBuyLeft = Label(info->btnADBuy->gameObject(), "txtADBuyLeft", At(kLeft, {130, -42}, {250, 44}), kOnGauge);

  info->btnInstall = PictureButton(body, "btnInstall", Ui("ButtonBlue"), left);
  GameObject* place = info->btnInstall->gameObject();
  place->GetComponent<Button>()->onClick.AddPersistent<PopupInfo>(info, &PopupInfo::BtnInstall);
  // A cat's two looks: place it, or call it back.
  auto look = [&](const std::string& name, const std::string& icon, int text) {
    // As large as the button and without a Button of its own, so a press on either look counts as
    // a press on btnInstall. Switching looks never touches the wiring.
    GameObject* o = Node(place, name, At(kCentre, {0, 0}, {400, 170}));
    PictureNode(o, "Icon", Ui(icon), At(kLeft, {30, 4}, {86, 86}));
    Localized(ui, o, "Label", At(kLeft, {126, 4}, {250, 70}), kButtonWhite, text);
    return o;
  };
  info->install = look("install", "IconPlus", CollectionText::kPlace);
  info->unInstall = look("unInstall", "IconStore", CollectionText::kCallBack);
  // Buildings and decorations: looks that are buttons of their own, so they
  // work while btnInstall itself is hidden.
  auto button = [&](const std::string& name, const std::string& face, const std::string& icon, int text) {
    Button* b = PictureButton(body, name, Ui(face), left);
    PictureNode(b->gameObject(), "Icon", Ui(icon), At(kLeft, {30, 4}, {86, 86}));
    Localized(ui, b->gameObject(), "Label", At(kLeft, {126, 4}, {250, 70}), kButtonWhite, text);
    // The same handler as btnInstall's, for placing and for putting away alike. Which of the two
    // is meant cannot come from the wiring, so it has to come from PopupInfo's own state.
    b->onClick.AddPersistent<PopupInfo>(info, &PopupInfo::BtnInstall);
    return b->gameObject();
  };
  info->editBuild = button("editBuild", "ButtonBlue", "IconEdit", CollectionText::kPlace);
  info->unInstallBuild = button("unInstallBuild", "ButtonPink", "IconStore", CollectionText::kPutAway);

  // Wakes now that its parts are set: binds its buttons and registers itself.
  panel->SetActive(true);
  panel->SetActive(false);
}
