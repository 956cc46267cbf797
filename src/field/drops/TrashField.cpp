/*
 * Wake turns the object's position and scale into bounds; once TrashRegenStart is called, a
 * routine tries to place one pooled piece, waits a random time and tries again. A full field only
 * skips a turn and never ends the loop.
 */
#include "field/drops/TrashField.h"

#include "draw/ObjPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

void TrashField::Wake() {
  const Transform& t = gameObject()->transform;
  // Position 4 and scale 10 give -1 to 9.
  minX = t.localPosition.x - t.localScale.x / 2;
  maxX = t.localPosition.x + t.localScale.x / 2;
  minY = t.localPosition.y - t.localScale.y / 2;
  maxY = t.localPosition.y + t.localScale.y / 2;
}

void TrashField::TrashRegenStart() { StartCoroutine(crRegen, ieRegen()); }

Routine TrashField::ieRegen() {
  while (true) {
    TrashRegen();
    co_await WaitForSeconds(Random::Range(regenSpeedMin, regenSpeedMax));
  }
}

void TrashField::TrashRegen() {
  if (!(regenCount > float(count)) || trashs.empty()) return;
  count += 1;
  GameObject* kind = trashs[std::size_t(Random::Range(0, int(trashs.size())))];
  GameObject* piece = ObjPool::instance->Pooling(kind);
  if (!piece) return;
  float x = Random::Range(minX, maxX);
  float y = Random::Range(minY, maxY);
  piece->transform.SetPosition({x, y, -5.0f});
}
