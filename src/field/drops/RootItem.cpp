#include "field/drops/RootItem.h"

#include "draw/ObjPool.h"
#include "field/drops/ItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/ImageManager.h"

namespace {

// Where each counter sits in the camera holder's frame, left to right.
struct CounterSpan {
  float minX, maxX;
};
constexpr CounterSpan kCounters[4] = {{-9.0f, -7.0f}, {-3.5f, -1.5f}, {1.5f, 3.5f}, {7.0f, 9.0f}};
constexpr float kCounterY = 18.0f;
constexpr float kIconZ = 5.0f;

// A point uniformly distributed inside the unit ball.
Vector3 InsideUnitSphere() {
  while (true) {
    Vector3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace

void RootItem::Awake() { spr = GetComponent<SpriteRenderer>(); }

void RootItem::SetType(int num) {
  Transform& t = transform();
  // A copy handed out again drops whatever flight it was hidden in.
  Tweens::Kill(&t, false);
  t.localPosition = {0.0f, 0.0f, kIconZ};
  if (spr) {
    spr->color = Color::white();
    const auto& icons = ImageManager::instance->itemIcons;
    spr->sprite = num >= 0 && num < int(icons.size()) ? icons[std::size_t(num)] : nullptr;
  }
  if (num < 0 || num > 3) {
    // Only the four counters take flying icons.
    ObjPool::SetParentBack(gameObject());
    return;
  }
  const CounterSpan& span = kCounters[num];
  way = {Random::Range(span.minX, span.maxX), kCounterY, kIconZ};

  Vector3 p = InsideUnitSphere();
  Vector3 burst{7.0f * p.x, 7.0f * p.y - 5.0f, kIconZ};
  Tweens::MoveLocal(t, burst, Random::Range(0.4f, 0.7f)).SetEase(Ease::OutCubic).OnComplete([this, num] {
    Tweens::MoveLocal(transform(), way, Random::Range(0.6f, 0.9f)).SetEase(Ease::InCubic).OnComplete([this, num] {
      ObjPool::SetParentBack(gameObject());
      ItemManager::instance->Boing(num);
    });
  });
}
