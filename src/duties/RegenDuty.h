#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

class GameObject;

// A cat's care request: shows the request bubble over the cat, and takes
// presses on the cat's request area while the bubble is up.
class RegenDuty : public Behaviour<RegenDuty>, public IPointerDownHandler {
 public:
  // The cat's id.
  int id = 0;
  // 1 while a bubble is shown for this cat.
  int state = 0;
  // The bubble last taken from the pool.
  GameObject* readyDuty = nullptr;

  // A bubble left on a hidden cat is free for the pool to hand to another
  // cat: shown again, a cat whose bubble went takes a new one.
  void OnEnable() override;
  void RemapReferences(const CopyMap& map) override { map.Remap(readyDuty); }

  void DutyReady();
  // Sets state; the request area takes presses only while a bubble is up.
  void SetState(int value);
  void OnPointerDown(PointerEventData& e) override;
  void Onclick();
  void OpenInfo();
};
