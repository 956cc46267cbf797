#pragma once

#include "field/ScreenHooks.h"
#include "field/drops/TrashField.h"
#include "platform/core/Component.h"

// Starts the trash field once the garden is the player's own: when the
// first-run guide has ended (at once for a returning player). It looks on
// its first frame and then sleeps until told that the guide has ended; told,
// it looks again on its next frame, where the start has always been.
class TrashFieldStart : public Behaviour<TrashFieldStart> {
 public:
  TrashField* field = nullptr;

  void RemapReferences(const CopyMap& map) override { map.Remap(field); }
  void TutorialEnded() {
    if (!fieldStarted_) SetEnabled(true);
  }
  void Update() override {
    SetEnabled(false);
    if (!field || !ScreenHooks::TutorialEnded()) return;
    field->TrashRegenStart();
    fieldStarted_ = true;
  }

 private:
  bool fieldStarted_ = false;
};
