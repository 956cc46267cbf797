#include "content/ObjectHud.h"

#include "content/UiKit.h"
#include "field/EditManager.h"
#include "field/HudEditMode.h"
#include "field/HudOpenPopup.h"
#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"

using namespace UiKit;

namespace {

// Above the garden's pop-up layers.
constexpr int kHudOrder = 320;
// The buttons are laid out in interface pixels, a hundred to a garden unit.
constexpr float kPixel = 0.01f;
constexpr float kButtonSize = 80.0f;

Button* HudButton(GameObject* hud, const char* name, const char* icon) {
  Button* button = PictureButton(hud, name, "Sprites/UI/ButtonRound", At(kCentre, {}, {kButtonSize, kButtonSize}),
                                 std::string("Sprites/UI/") + icon);
  button->transform().localScale = {kPixel, kPixel, 1.0f};
  return button;
}

}  // namespace

void BuildObjectHud(EditManager& edit) {
  GameObject* hud = GameObject::Create("objectHud", edit.gameObject());
  auto* canvas = hud->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = kHudOrder;
  hud->AddComponent<RectTransform>()->Set(kCentre, kCentre, {}, {0.0f, 0.0f});

  Button* info = HudButton(hud, "BtnInfo", "IconInfo");
  auto* hop = info->gameObject()->AddComponent<HudOpenPopup>();
  info->onClick.AddPersistent<HudOpenPopup>(hop, &HudOpenPopup::OnClick);

  Button* editButton = HudButton(hud, "BtnEdit", "IconEdit");
  auto* hem = editButton->gameObject()->AddComponent<HudEditMode>();
  editButton->onClick.AddPersistent<HudEditMode>(hem, &HudEditMode::OnClick);

  hud->SetActive(false);
  edit.SetObjectHud(hud);
}
