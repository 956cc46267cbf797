#include "platform/render/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"

DrawCommand& GraphicContext::Add(DrawCommand::Kind kind) const {
  DrawCommand& c = list->commands.emplace_back();
  c.kind = kind;
  c.clipped = clipped;
  c.clip = clip;
  return c;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
