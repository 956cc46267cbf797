/*
 * Fills the first child with copies of the cell picture, centred on its origin, then hides it
 * until ShowLattice turns it on.
 */
#include "field/grid/GridSprites.h"

#include "platform/core/GameObject.h"

namespace {

// Odd columns sit half a row higher.
constexpr float kHalfRow = 0.54f;

}  // namespace

void GridSprites::Wake() {
  const auto& children = gameObject()->children();
  if (!children.empty()) gridParent = children.front();
}

void GridSprites::Start() {
  if (instance != this || !gridParent) return;
  if (imgGrid) {
    // With countX 3, i runs from 0 to 4 and the column offsets from -2 to 2.
    for (int i = 0; i <= 2 * countX - 2; ++i)
      for (int j = 0; j <= 2 * countY - 2; ++j) {
        GameObject* cell = GameObject::Instantiate(*imgGrid, gridParent);
        float h = i % 2 == 1 ? kHalfRow : 0.0f;
        cell->transform.localPosition = {XX * float(i - countX + 1), h + YY * float(j - countY + 1), 0.0f};
      }
  }
  gridParent->SetActive(false);
}

void GridSprites::ShowLattice(bool shown) {
  if (gridParent) gridParent->SetActive(shown);
}
