/*
 * Show writes the line, places it near the press and starts a countdown; Update runs it down and
 * hides the line. Another Show meanwhile moves the line and starts the time afresh. The countdown
 * ignores the time scale, so it also ends in a paused game.
 */
#include "ui/NotEnoughNotice.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "economy/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Text.h"

// Item 2 gives 9005002; 7 or -1 gives the pieces' text.
int NotEnoughNotice::TextFor(int item) { return item >= 0 && item <= 3 ? kFirstText + item : kPiecesText; }

void NotEnoughNotice::Show(int item) {
  if (!line || !txtNotEnough) return;
  const auto* table = DataManager::dSelectedLanguage;
  const LanguageData* row = table ? table->Find(TextFor(item)) : nullptr;
  txtNotEnough->text = row ? row->Name : "";
  // Just above the press, kept inside the window.
  auto* rect = line->GetComponent<RectTransform>();
  auto* canvas = GetComponent<Canvas>();
  if (rect && canvas) {
    const float scale = canvas->rootCanvas()->scaleFactor();
    const Vector3 press = Input::mousePosition();
    Vector3 c[4];
    GetComponent<RectTransform>()->GetWorldCorners(c);
    const float halfW = rect->sizeDelta.x * 0.5f * scale, halfH = rect->sizeDelta.y * 0.5f * scale;
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires, when the line is wider than the window.
    float x = std::clamp(press.x, c[0].x + halfW, std::max(c[0].x + halfW, c[2].x - halfW));
    float y = std::clamp(press.y + 150 * scale, c[0].y + halfH, std::max(c[0].y + halfH, c[2].y - halfH));
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    // Back to canvas units from the window's centre: x 800 in a window from 0 to 1000 at scale 2
    // gives 150.
    rect->anchoredPosition = {(x - (c[0].x + c[2].x) * 0.5f) / scale, (y - (c[0].y + c[2].y) * 0.5f) / scale};
  }
  line->SetActive(true);
  left_ = showSeconds;
  SoundManager::instance->PlaySE_BtnTouch(kRefusalSound);
}

void NotEnoughNotice::Update() {
  if (left_ <= 0) return;
  left_ -= Time::unscaledDeltaTime;
  if (left_ <= 0 && line) line->SetActive(false);
}
