#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEvents.h"

// The press handle on the picture of every building and decoration: the
// building id, or for a decoration its object kind id. Presses and drags on
// it work the garden as presses on open ground do (tap gold, panning), and a
// press selects the object.
class EditableObj : public Behaviour<EditableObj>,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IDragHandler {
 public:
  int id = 0;

  // Opens edit mode on the object whose picture this is.
  void ChangeEditMode();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
};
