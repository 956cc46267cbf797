#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

// The request bubble over a cat; a press opens the cat's care request.
class ReadyDuty : public Behaviour<ReadyDuty>, public IPointerDownHandler {
 public:
  // The cat that owns the bubble.
  int id = 0;

  void OnPointerDown(PointerEventData& e) override;
};
