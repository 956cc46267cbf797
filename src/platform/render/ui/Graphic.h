#pragma once

#include "platform/core/Affine2D.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

class RectTransform;
class Canvas;

// Where and how a graphic is drawn this frame: its rectangle's own space
// mapped to screen pixels (from the top-left), the screen pixels per unit
// of that space, and what its canvas groups and clipping add.
struct GraphicContext {
  DrawList* list = nullptr;
  Affine2D localToScreen;
  float pixelScale = 1.0f;
  float alpha = 1.0f;
  bool clipped = false;
  Rect clip;  // screen pixels from the top-left
  // The graphic's rectangle, found when the canvas was walked; null: ask its RectTransform.
  const Rect* rect = nullptr;

  DrawCommand& Add(DrawCommand::Kind kind) const;
};

// An interface element that draws in its rectangle: a colour, whether the
// pointer can hit it, and the tint of a button's pressed or disabled look.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Set by a button on its target graphic; multiplies color when drawn.
  Color stateTint = Color::white();

  RectTransform* rectTransform() const;
  Color drawColor(float alpha) const {
    Color c = color * stateTint;
    c.a *= alpha;
    return c;
  }

  virtual void Populate(const GraphicContext& ctx) const = 0;
  // The size the graphic would like along an axis (0 across, 1 up), or -1.
  virtual float PreferredSize(int /*axis*/) const { return -1.0f; }
};

// The component as a graphic, or null: what a dynamic_cast says, remembered
// for each class (the interface passes ask it of every component, every frame).
Graphic* AsGraphic(Component* component);
