#pragma once

#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"
#include "ui/BuffHud.h"

// The HUD's gift button is a second way to the garden's gift box: it is
// shown exactly while the box is, so the gift is taken once either way. It
// follows the box on its first frame and then sleeps until told the box
// came or went; told, it follows on its next frame, as it always has.
class GiftBoxButton : public Behaviour<GiftBoxButton> {
 public:
  GameObject* button = nullptr;

  void BoxChanged() { SetEnabled(true); }
  void Update() override {
    SetEnabled(false);
    GameObject* box = BuffHud::instance->objBtnAutoAccumulate;
    if (!button || box == button) return;
    if (button->activeSelf() != box->activeSelf()) button->SetActive(box->activeSelf());
  }
  void RemapReferences(const CopyMap& map) override { map.Remap(button); }
};
