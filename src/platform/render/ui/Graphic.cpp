/*
 * Gives graphics their shared helpers: starting a draw command with the context's clipping, and
 * telling quickly whether a component is a graphic.
 */
#include "platform/render/ui/Graphic.h"

#include <typeinfo>
#include <utility>
#include <vector>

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

Graphic* AsGraphic(Component* component) {
  // Remembers negative answers too. One list per thread needs no lock. The component must not be
  // null, since typeid reads its class.
  thread_local std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(*component);
  for (const auto& [t, graphic] : known)
    if (t == type) return graphic ? static_cast<Graphic*>(component) : nullptr;
  Graphic* g = dynamic_cast<Graphic*>(component);
  known.emplace_back(type, g != nullptr);
  return g;
}
