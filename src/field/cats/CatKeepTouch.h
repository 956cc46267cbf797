#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

// A cat's press area. A press pays the tap reward and, outside edit mode and
// the tutorial, opens the object HUD over the cat; a drag pans the garden.
class CatKeepTouch : public Behaviour<CatKeepTouch>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IDragHandler {
 public:
  int id = 0;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Ends the pan as a release on the garden does, so that the next press
  // starts its own.
  void OnPointerUp(PointerEventData& e) override;
};
