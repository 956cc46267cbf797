/*
 * Queues draw commands, each stamped on creation with the context's current clip state, and looks
 * up a graphic's rectangle component.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

DrawCommand& GraphicContext::Add(DrawCommand::Kind kind) const {
  DrawCommand& c = list->commands.emplace_back();
  c.kind = kind;
  c.clipped = clipped;
  c.clip = clip;
  return c;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
