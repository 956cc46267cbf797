/*
 * Each frame, locks the button while BuffManager reports its boost running or cooling down, then
 * matches the icon's colour to whether it can be pressed.
 */
#include "ui/BoostButton.h"

#include "economy/BuffManager.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"

void BoostButton::Update() {
  if (!button) return;
  const BuffManager* buff = BuffManager::instance;
  bool running = (boost == 0 && (buff->buffAuto || buff->buffAutoCool)) ||
                 (boost == 2 && (buff->buffDouble || buff->buffDoubleCool));
  // Only locks, never unlocks, so a lock set elsewhere survives.
  if (running) button->interactable = false;
  if (GameObject* icon = button->gameObject()->Find("Icon"))
    if (auto* image = icon->GetComponent<Image>())
      image->color = button->interactable ? Color::white() : Color{0.78f, 0.76f, 0.74f, 0.85f};
}
