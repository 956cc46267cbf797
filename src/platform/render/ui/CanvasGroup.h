#pragma once

#include "platform/core/Component.h"

// Fades a whole interface subtree, and can take it out of pointer hits.
class CanvasGroup final : public Behaviour<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
