#pragma once

#include "platform/core/Math.h"

class GameObject;

// What a pointer callback learns: where the pointer is, how far it moved
// since the last event, where it went down, and which pointer it is.
// Positions are screen pixels from the bottom-left corner.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  // The object that took the press, the one being dragged, the one under the pointer.
  GameObject* pointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  GameObject* pointerEnter = nullptr;
  // The object the pointer went down on (before looking up the hierarchy for a taker).
  GameObject* pointerPressRaycast = nullptr;
  // The world point under the pointer when it hit a collider or world picture.
  Vector3 worldPosition;
};

// The pointer callbacks a component can take. The event system finds the
// component under the pointer, or on the nearest parent that takes the event.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
