#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

// The lake in the garden: a tap on it opens the fishing screen. A drag that
// starts on it pans the garden as a drag on the lawn does.
class FishingLake : public Behaviour<FishingLake>,
                    public IPointerClickHandler,
                    public IDragHandler,
                    public IPointerUpHandler {
 public:
  void OnPointerClick(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
};
