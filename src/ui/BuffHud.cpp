/*
 * Turns boost and free-draw states into what the player sees: Running shows a countdown by id, and
 * Ended hides it and makes the button usable again. Ids 0 and 2 are boosts, 4 and 5 the free
 * draws; other ids are ignored by both.
 */
#include "ui/BuffHud.h"

#include "platform/core/GameObject.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/WidgetHelpers.h"

namespace {

// A countdown shows while its boost runs.
void Countdown(Text* label, const std::string& text) {
  if (!label) return;
  label->text = text;
  label->gameObject()->SetActive(true);
}

void HideCountdown(Text* label) {
  if (label) label->gameObject()->SetActive(false);
}

}  // namespace

void BuffHud::Running(int id, const std::string& countdown) {
  switch (id) {
    case 0: Countdown(txtTimerAutoeBuff, countdown); break;
    case 2: Countdown(txtTimerDoubleBuff, countdown); break;
    case 4:
      // Free draws are locked here along with their countdown; for ids 0 and 2 only the label
      // changes.
      SetInteractable(btnFishGacha, false);
      Show(objGachaFish, false);
      Countdown(txtTimerFreeFishCool, countdown);
      break;
    case 5:
      SetInteractable(btnDiaGacha, false);
      Show(objGachaDia, false);
      Countdown(txtTimerADDiaCool, countdown);
      break;
    default: break;
  }
}

void BuffHud::Ended(int id) {
  switch (id) {
    case 0:
      HideCountdown(txtTimerAutoeBuff);
      SetInteractable(btnAuto, true);
      break;
    case 2:
      HideCountdown(txtTimerDoubleBuff);
      SetInteractable(btnDouble, true);
      break;
    case 4:
      Show(objGachaFish, true);
      SetInteractable(btnFishGacha, true);
      HideCountdown(txtTimerFreeFishCool);
      break;
    case 5:
      Show(objGachaDia, true);
      SetInteractable(btnDiaGacha, true);
      HideCountdown(txtTimerADDiaCool);
      break;
    default: break;
  }
}

// Locks the button at once, without waiting for Running; any id but 4 means the diamond draw.
void BuffHud::FreeDrawTaken(int id) { SetInteractable(id == 4 ? btnFishGacha : btnDiaGacha, false); }

void BuffHud::GiftBox(bool due) {
  // Stops when the box is already in the wanted state, so listeners are called only on a change.
  if (!objBtnAutoAccumulate || objBtnAutoAccumulate->activeSelf() == due) return;
  Show(objBtnAutoAccumulate, due);
  for (const auto& listener : giftBoxListeners) listener();
}
