/*
 * On waking, keeps the first component on the root's first child that is a FieldCat.
 */
#include "field/cats/CatParent.h"

#include "platform/core/GameObject.h"

void CatParent::Awake() {
  const auto& children = gameObject()->children();
  if (children.empty()) return;
  for (const auto& c : children.front()->components())
    if (auto* found = dynamic_cast<FieldCat*>(c.get())) {
      cat = found;
      return;
    }
}
