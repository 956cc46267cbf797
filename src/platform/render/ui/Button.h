#pragma once

#include "platform/core/Event.h"
#include "platform/core/PointerEvents.h"
#include "platform/render/ui/Graphic.h"

// A pressable interface element: its click actions run when a press and
// release both land on it while it is interactable. Its target graphic
// shows the pressed look while held and a faded look when not interactable.
class Button : public Behaviour<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  bool interactable = true;
  Event onClick;
  Graphic* targetGraphic = nullptr;
  Color normalColor = Color::white();
  Color pressedColor = Color::FromRGBA8(200, 200, 200);
  Color disabledColor = Color::FromRGBA8(200, 200, 200, 128);

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override { ApplyLook(); }
  void RemapReferences(const CopyMap& map) override {
    map.Remap(targetGraphic);
    onClick.RemapReferences(map);
  }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  bool isPressed() const { return pressed_ && inside_ && interactable; }
  // Whether the pointer can use it: interactable, and no canvas group above says otherwise.
  bool IsInteractable() const;

 private:
  void ApplyLook();
  bool pressed_ = false;
  bool inside_ = false;
};
