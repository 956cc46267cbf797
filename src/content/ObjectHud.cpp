/*
 * Builds two rows of buttons that live in the garden as children of the edit manager's object.
 * Both builders start from WorldCanvas, hang buttons on it through HudButton, add a behaviour
 * component to each button, switch the canvas off and hand it to EditManager. The object HUD
 * connects its clicks here with onClick, while the edit HUD only attaches the behaviours and fills
 * in the references confirm needs.
 */
#include "content/ObjectHud.h"

#include "field/edit/EditManager.h"
#include "field/edit/HUDEditBtnCancle.h"
#include "field/edit/HUDEditBtnConfirm.h"
#include "field/edit/HUDEditBtnMove.h"
#include "field/edit/HUDEditBtnRotate.h"
#include "field/edit/HUDEditBtnUnInstall.h"
#include "field/edit/HudEditMode.h"
#include "field/edit/HudOpenPopup.h"
#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

// Above the garden's pop-up layers.
constexpr int kHudOrder = 320;
// The buttons are laid out in interface pixels, a hundred to a garden unit.
constexpr float kPixel = 0.01f;
// In interface pixels: HudButton scales by kPixel, so 80 becomes 0.8 garden units.
constexpr float kButtonSize = 80.0f;

// The edit HUD: a row of buttons under the edited object's footprint, the
// move handle in the middle, garden units apart.
constexpr float kEditButtonSize = 120.0f;
constexpr float kMoveButtonSize = 150.0f;
// In garden units, unlike the sizes above. The 150 pixel handle reaches 0.75 from the centre and
// its neighbour starts at 1.6 - 0.6 = 1.0, which leaves a gap of 0.25.
constexpr float kEditButtonStep = 1.6f;
constexpr float kEditRowY = -0.35f;

Button* HudButton(GameObject* hud, const char* name, const char* icon, const char* background = "ButtonRound",
                  float size = kButtonSize) {
  Button* button = PictureButton(hud, name, std::string("Sprites/UI/") + background, At(kCentre, {}, {size, size}),
                                 std::string("Sprites/UI/") + icon);
  // The scale sits on the button itself, so the icon inside shrinks with it and can be laid out in
  // pixels as on a screen canvas.
  button->transform().localScale = {kPixel, kPixel, 1.0f};
  return button;
}

GameObject* WorldCanvas(const char* name, GameObject* parent) {
  GameObject* hud = GameObject::Create(name, parent);
  auto* canvas = hud->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = kHudOrder;
  hud->AddComponent<RectTransform>()->Set(kCentre, kCentre, {}, {0.0f, 0.0f});
  return hud;
}

// One button of the edit HUD at its place in the row, with its behaviour.
template <class T>
T* EditButton(GameObject* hud, const char* name, const char* icon, const char* background, float column,
              float size = kEditButtonSize) {
  Button* button = HudButton(hud, name, icon, background, size);
  // Replaces the centre place set by HudButton. The position is measured in the parent's units and
  // is not shrunk by the button's own scale, so column -2 lands at x = -3.2.
  button->GetComponent<RectTransform>()->anchoredPosition = {column * kEditButtonStep, kEditRowY};
  return button->gameObject()->template AddComponent<T>();
}

}  // namespace

void BuildObjectHud(EditManager& edit) {
  GameObject* hud = WorldCanvas("objectHud", edit.gameObject());

  Button* info = HudButton(hud, "BtnInfo", "IconInfo");
  auto* hop = info->gameObject()->AddComponent<HudOpenPopup>();
  info->onClick.AddPersistent<HudOpenPopup>(hop, &HudOpenPopup::OnClick);

  Button* editButton = HudButton(hud, "BtnEdit", "IconEdit");
  auto* hem = editButton->gameObject()->AddComponent<HudEditMode>();
  editButton->onClick.AddPersistent<HudEditMode>(hem, &HudEditMode::OnClick);

  hud->SetActive(false);
  edit.SetObjectHud(hud);
}

void BuildEditHud(EditManager& edit) {
  GameObject* hud = WorldCanvas("hudEdit", edit.gameObject());
  EditButton<HUDEditBtnUnInstall>(hud, "HUDEditBtnUnInstall", "IconStore", "ButtonRoundPink", -2.0f);
  EditButton<HUDEditBtnRotate>(hud, "HUDEditBtnRotate", "IconRotate", "ButtonRound", -1.0f);
  // Made before confirm, which keeps a pointer to it.
  auto* move = EditButton<HUDEditBtnMove>(hud, "HUDEditBtnMove", "IconMove", "ButtonRoundBlue", 0.0f, kMoveButtonSize);
  auto* confirm = EditButton<HUDEditBtnConfirm>(hud, "HUDEditBtnConfirm", "IconConfirm", "ButtonRound", 1.0f);
  confirm->button = confirm->GetComponent<Button>();
  // A refused place: the button fades to grey.
  confirm->button->disabledColor = Color::FromRGBA8(175, 175, 175, 150);
  // The result of Find is used at once, so the button must have a child named Icon; that is why
  // confirm is built with an icon picture.
  confirm->imgIcon = confirm->gameObject()->Find("Icon")->GetComponent<Image>();
  confirm->move = move;
  EditButton<HUDEditBtnCancle>(hud, "HUDEditBtnCancle", "IconCancel", "ButtonRound", 2.0f);
  hud->SetActive(false);
  edit.hudEdit = hud;
}
