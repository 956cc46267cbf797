#include "platform/render/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/ContentSizeFitter.h"
#include "platform/render/ui/HorizontalLayoutGroup.h"
#include "platform/render/ui/Graphic.h"
#include "platform/render/ui/LayoutElement.h"
#include "platform/render/ui/LayoutGroup.h"
#include "platform/render/ui/VerticalLayoutGroup.h"

namespace {

HorizontalOrVerticalLayoutGroup* Group(GameObject* o) {
  // A row or a column, looked up by their exact types (much cheaper than a cast to their base).
  HorizontalOrVerticalLayoutGroup* g = o->GetComponent<HorizontalLayoutGroup>();
  if (!g) g = o->GetComponent<VerticalLayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

LayoutElement* Element(GameObject* o) {
  auto* e = o->GetComponent<LayoutElement>();
  return e && e->enabled() ? e : nullptr;
}

void Calculate(GameObject* o, int axis) {
  if (!o->activeInHierarchy()) return;
  for (GameObject* child : o->children()) Calculate(child, axis);
  if (auto* g = Group(o)) g->CalculateLayout(axis);
}

void Control(GameObject* o, int axis) {
  if (!o->activeInHierarchy()) return;
  if (auto* fitter = o->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
    auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
    if (auto* r = o->GetComponent<RectTransform>(); r && mode != ContentSizeFitter::FitMode::Unconstrained) {
      float size = mode == ContentSizeFitter::FitMode::MinSize ? LayoutRebuilder::GetMinSize(r, axis)
                                                               : LayoutRebuilder::GetPreferredSize(r, axis);
      r->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
  }
  if (auto* g = Group(o)) g->SetLayout(axis);
  for (GameObject* child : o->children()) Control(child, axis);
}

void Place(GameObject* o) {
  if (!o->activeInHierarchy()) return;
  if (auto* r = o->GetComponent<RectTransform>()) r->ApplyLayout();
  for (GameObject* child : o->children()) Place(child);
}

// The graphic's own wish along an axis (text size, picture size), or -1.
float GraphicPreferred(GameObject* o, int axis) {
  float best = -1.0f;
  for (auto& c : o->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) best = std::max(best, g->PreferredSize(axis));
  return best;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  GameObject* o = root->gameObject();
  for (int axis = 0; axis < 2; ++axis) {
    Calculate(o, axis);
    Control(o, axis);
  }
  Place(o);
}

float LayoutRebuilder::GetMinSize(RectTransform* rect, int axis) {
  GameObject* o = rect->gameObject();
  if (auto* e = Element(o)) {
    float v = axis == 0 ? e->minWidth : e->minHeight;
    if (v >= 0.0f) return v;
  }
  if (auto* g = Group(o)) return g->totalMin(axis);
  return 0.0f;
}

float LayoutRebuilder::GetPreferredSize(RectTransform* rect, int axis) {
  GameObject* o = rect->gameObject();
  float min = GetMinSize(rect, axis);
  if (auto* e = Element(o)) {
    float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (v >= 0.0f) return std::max(min, v);
  }
  if (auto* g = Group(o)) return std::max(min, g->totalPreferred(axis));
  return std::max(min, GraphicPreferred(o, axis));
}

float LayoutRebuilder::GetFlexibleSize(RectTransform* rect, int axis) {
  GameObject* o = rect->gameObject();
  if (auto* e = Element(o)) {
    float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0.0f) return v;
  }
  if (auto* g = Group(o)) return g->totalFlexible(axis);
  return 0.0f;
}
