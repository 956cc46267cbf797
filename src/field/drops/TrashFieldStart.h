#pragma once

#include "field/ScreenHooks.h"
#include "field/drops/TrashField.h"
#include "platform/core/Component.h"

// Starts the trash field once the garden is the player's own: when the
// first-run guide has ended (at once for a returning player).
class TrashFieldStart : public Behaviour<TrashFieldStart> {
 public:
  TrashField* field = nullptr;

  void RemapReferences(const CopyMap& map) override { map.Remap(field); }
  void Update() override {
    if (!field || !ScreenHooks::TutorialEnded()) return;
    field->TrashRegenStart();
    SetEnabled(false);
  }
};
