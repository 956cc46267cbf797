#pragma once

#include <map>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/PointerEvents.h"

// The water of the fishing screen. A finger (or the mouse) that presses on it
// and slides catches every bitten bobber its path crosses, however fast it
// moves between two pointer events; each bobber is caught once.
class FishingWater : public Behaviour<FishingWater>,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerUpHandler {
 public:
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override { last_.clear(); }

  // Catches the bitten bobbers that the world segment from a to b touches;
  // returns how many.
  static int Sweep(Vector2 a, Vector2 b);

 private:
  void SweepTo(const PointerEventData& e);
  // The world point each pressed pointer was last seen at.
  std::map<int, Vector2> last_;
};
