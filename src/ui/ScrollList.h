#pragma once

#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/PointerEvents.h"

class RectTransform;

// A list that scrolls up and down inside its own rectangle: a finger drag
// moves it and lets it glide on when released, the mouse wheel steps it, and
// at either end it gives a little under the finger and springs back.
// A drag that starts on a row is the list's, so the row's tap never fires.
class ScrollList : public Behaviour<ScrollList>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // The moving content, anchored at the top of this rectangle.
  RectTransform* content = nullptr;
  // How much of a drag past an end is followed, and how fast the content
  // returns (seconds to cover most of the way).
  float elasticity = 0.1f;
  // Velocity kept after one second of gliding.
  float decelerationRate = 0.135f;
  // Reference units per wheel notch.
  float wheelStep = 240.0f;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;
  void RemapReferences(const CopyMap& map) override { map.Remap(content); }

  // How far the content is scrolled down (0 at the top) and how far it can go.
  float Offset() const;
  float MaxOffset() const;
  void SetOffset(float offset);
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

 private:
  // Reference units per screen pixel.
  float UnitsPerPixel() const;
  bool PointerInside() const;
  float velocity_ = 0.0f;
  bool dragging_ = false;
  float dragStartOffset_ = 0.0f;
  float dragStartY_ = 0.0f;
};
