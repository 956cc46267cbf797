/*
 * Lays out the cells of a footprint and then switches them as a group. Create fills the list of
 * Block pointers that the setters and the dump walk later. Those walks skip null entries, and the
 * setters also skip a collider or picture that Block::Awake did not find.
 */
#include "field/grid/Footprint.h"

#include <algorithm>

#include "field/grid/Block.h"
#include "platform/core/GameObject.h"
#include "platform/io/Json.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SceneInspector.h"
#include "platform/render/SpriteRenderer.h"

namespace Footprint {

void Create(const GameObject& blockOrigin, GameObject& blockParent, int sizeX, int sizeY,
            std::vector<std::vector<GameObject*>>& block, std::vector<Block*>& blocks) {
  // A negative size would turn into a huge count in the casts below; as 0 it makes no cells.
  sizeX = std::max(sizeX, 0);
  sizeY = std::max(sizeY, 0);
  block.assign(std::size_t(sizeX), std::vector<GameObject*>(std::size_t(sizeY), nullptr));
  blocks.assign(std::size_t(sizeX * sizeY), nullptr);
  for (int i = 0; i < sizeX; ++i) {
    for (int j = 0; j < sizeY; ++j) {
      GameObject* cell = GameObject::Instantiate(blockOrigin, &blockParent);
      // Cell (2, 0) lands at (-2.048, 1.08) and cell (0, 2) at (2.048, 1.08).
      cell->transform.localPosition = {float(j - i) * kCellHalfWidth, float(j + i) * kCellHalfHeight, 0.0f};
      block[std::size_t(i)][std::size_t(j)] = cell;
      blocks[std::size_t(i * sizeY + j)] = cell->GetComponent<Block>();
    }
  }
}

Vector3 Centre(int sizeX, int sizeY) {
  sizeX = std::max(sizeX, 1);
  sizeY = std::max(sizeY, 1);
  // For 3 x 1 this gives (-1.024, 0.54), exactly where cell (1, 0) stands.
  return {float(sizeY - sizeX) * 0.5f * kCellHalfWidth, float(sizeX + sizeY - 2) * 0.5f * kCellHalfHeight, 0.0f};
}

// The cast drops the fraction toward zero: y 1.3 gives -5 and y -1.3 gives 5.
int StandingOrder(float worldY) { return int(-4.0f * worldY); }

void SetTrigger(const std::vector<Block*>& blocks, bool trigger) {
  for (Block* b : blocks)
    if (b && b->col) b->col->isTrigger = trigger;
}

void SetActive(const std::vector<Block*>& blocks, bool active) {
  for (Block* b : blocks)
    if (b) b->gameObject()->SetActive(active);
}

void ShowPictures(const std::vector<Block*>& blocks, bool shown, int order) {
  for (Block* b : blocks) {
    if (!b || !b->spr) continue;
    b->spr->SetEnabled(shown);
    b->spr->sortingOrder = order;
  }
}

void SetColor(const std::vector<Block*>& blocks, Color color) {
  for (Block* b : blocks)
    if (b && b->spr) b->spr->color = color;
}

void AddDumpFields(Json& entry, int id, const std::vector<Block*>& blocks) {
  entry.Set("id", Json::Number(std::to_string(id)));
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (Block* b : blocks) {
    if (!b) continue;
    Vector3 p = b->transform().position();
    if (!any) x0 = x1 = p.x, y0 = y1 = p.y;
    any = true;
    x0 = std::min(x0, p.x - kCellHalfWidth), x1 = std::max(x1, p.x + kCellHalfWidth);
    y0 = std::min(y0, p.y - kCellHalfHeight), y1 = std::max(y1, p.y + kCellHalfHeight);
  }
  // With no cells there is no extent, so the entry keeps its id but gets no footprint.
  if (!any) return;
  Json box = Json::Array();
  for (float v : {x0, y0, x1, y1}) box.Push(SceneInspector::Number(v));
  entry.Set("footprint", std::move(box));
}

}  // namespace Footprint
