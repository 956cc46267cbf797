#include "platform/render/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/ContentSizeFitter.h"
#include "platform/render/ui/Graphic.h"
#include "platform/render/ui/HorizontalLayoutGroup.h"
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

// One active object of the tree, with the parts the layout looks at; in
// the order of a depth-first walk (each object before its children).
struct Node {
  GameObject* object;
  RectTransform* rect;
  HorizontalOrVerticalLayoutGroup* group;
  ContentSizeFitter* fitter;
  int parent;  // index of the parent's node, -1 for the root
};

void Collect(GameObject* o, int parent, std::vector<Node>& out) {
  if (!o->activeInHierarchy()) return;
  auto* fitter = o->GetComponent<ContentSizeFitter>();
  out.push_back(
      {o, o->GetComponent<RectTransform>(), Group(o), fitter && fitter->enabled() ? fitter : nullptr, parent});
  int self = int(out.size()) - 1;
  for (GameObject* child : o->children()) Collect(child, self, out);
}

// What the groups want, children before their parents: a group reads only
// what its own children found, so the walk backwards serves.
void Calculate(const std::vector<Node>& nodes, int axis) {
  for (size_t i = nodes.size(); i-- > 0;)
    if (nodes[i].group) nodes[i].group->CalculateLayout(axis);
}

// What parents give, parents before their children.
void Control(const std::vector<Node>& nodes, int axis) {
  for (const Node& n : nodes) {
    if (n.fitter && n.rect) {
      auto mode = axis == 0 ? n.fitter->horizontalFit : n.fitter->verticalFit;
      if (mode != ContentSizeFitter::FitMode::Unconstrained) {
        float size = mode == ContentSizeFitter::FitMode::MinSize ? LayoutRebuilder::GetMinSize(n.rect, axis)
                                                                 : LayoutRebuilder::GetPreferredSize(n.rect, axis);
        n.rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                          size);
      }
    }
    if (n.group) n.group->SetLayout(axis);
  }
}

// Places every transform. Sizes no longer change here, so each rectangle is
// found once from its parent's.
void Place(const std::vector<Node>& nodes) {
  std::vector<Rect> rects(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Node& n = nodes[i];
    if (!n.rect) continue;
    const Node* parent = n.parent >= 0 ? &nodes[size_t(n.parent)] : nullptr;
    if (!parent) {
      n.rect->ApplyLayout();
      rects[i] = n.rect->rect();
    } else if (parent->rect) {
      const Rect& pr = rects[size_t(n.parent)];
      n.rect->ApplyLayout(pr);
      rects[i] = n.rect->RectIn(pr.size());
    } else {
      rects[i] = n.rect->RectIn({});
    }
  }
}

// The graphic's own wish along an axis (text size, picture size), or -1.
float GraphicPreferred(GameObject* o, int axis) {
  float best = -1.0f;
  for (auto& c : o->components())
    if (auto* g = AsGraphic(c.get()); g && g->enabled()) best = std::max(best, g->PreferredSize(axis));
  return best;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  std::vector<Node> nodes;
  Collect(root->gameObject(), -1, nodes);
  for (int axis = 0; axis < 2; ++axis) {
    Calculate(nodes, axis);
    Control(nodes, axis);
  }
  Place(nodes);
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
