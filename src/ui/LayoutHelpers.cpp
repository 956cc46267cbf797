/*
 * Sizes, tints and places interface objects from their own lifecycle calls. Three of the
 * behaviours work in OnEnable and so act again at each showing. The punchhole measures the screen
 * in Awake and places its controls in Start, which relies on those measurements.
 */
#include "ui/LayoutHelpers.h"

#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/LayoutRebuilder.h"
#include "platform/render/ui/VerticalLayoutGroup.h"

void ContentSizeRefresh::OnEnable() {
  if (!check) {
    check = true;
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    Canvas::ForceUpdateCanvases();
  }
  if (GameObject* parent = gameObject()->parent())
    if (auto* stack = parent->GetComponent<VerticalLayoutGroup>()) stack->SetEnabled(true);
}

void ViewScrollContent::OnEnable() {
  // Three children make it 600 high; the count is read only here, at showing.
  if (auto* rect = GetComponent<RectTransform>())
    rect->sizeDelta = {0, 200.0f * float(gameObject()->children().size())};
}

void HIdeImageOnStart::OnEnable() {
  if (auto* image = GetComponent<Image>()) image->color = hide ? Color{0, 0, 0, 0} : Color::black();
}

void punchhole::Awake() {
  Device::targetFrameRate = 60;
  ScreenHeightSize = float(Screen::height);
  ScreenWidthSize = float(Screen::width);
  // A 2400 wide screen with a 2300 wide safe area gives 100, so the right-hand controls go to x
  // 2300.
  SafeAreaWidth = float(Screen::width) - Screen::safeArea.width;
}

void punchhole::SetGamePlayUIPosition() {
  auto place = [](GameObject* o, float x, float y) {
    if (o) o->transform.SetPosition({x, y, 0});
  };
  place(NoadUI, SafeAreaWidth, ScreenHeightSize);
  place(MenuButton, ScreenWidthSize - SafeAreaWidth, ScreenHeightSize);
  place(PlayerUI, SafeAreaWidth, ScreenHeightSize);
  place(AttackButton, ScreenWidthSize - SafeAreaWidth, 0);
  place(JumpButton, SafeAreaWidth, 0);
}
