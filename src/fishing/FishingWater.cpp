/*
 * Joins a pointer's successive positions into world segments and lands the bitten bobbers each
 * segment touches. The map last_ holds one end point per pointer id, so several fingers sweep
 * independently, and an entry goes when its drag or plain press ends.
 */
#include "fishing/FishingWater.h"

#include <vector>

#include "fishing/Bobber.h"
#include "fishing/FishingManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace {

Vector2 WorldPoint(Vector2 screen) {
  Camera* camera = Camera::main;
  return camera ? camera->ScreenToWorldPoint(Vector3(screen)).xy() : screen;
}

}  // namespace

void FishingWater::OnPointerDown(PointerEventData& e) { last_[e.pointerId] = WorldPoint(e.position); }

void FishingWater::OnDrag(PointerEventData& e) { SweepTo(e); }

void FishingWater::OnEndDrag(PointerEventData& e) {
  // SweepTo writes the pointer's entry again, so the erase has to follow it.
  SweepTo(e);
  last_.erase(e.pointerId);
}

// A press that never became a drag crossed nothing.
void FishingWater::OnPointerUp(PointerEventData& e) {
  if (!e.dragging) last_.erase(e.pointerId);
}

void FishingWater::SweepTo(const PointerEventData& e) {
  Vector2 to = WorldPoint(e.position);
  auto it = last_.find(e.pointerId);
  // A press that began on a bobber (which took it) starts the path there.
  Vector2 from = it != last_.end() ? it->second : WorldPoint(e.pressPosition);
  Sweep(from, to);
  last_[e.pointerId] = to;
}

int FishingWater::Sweep(Vector2 a, Vector2 b) {
  FishingManager* manager = FishingManager::instance;
  if (!manager->bobbersObj) return 0;
  ConvexPiece path;
  path.points[0] = a;
  path.points[1] = b;
  path.count = 2;
  std::vector<Bobber*> crossed;
  std::vector<ConvexPiece> shape;
  for (Bobber* bobber : manager->bobbersObj->GetComponentsInChildren<Bobber>()) {
    if (bobber->state != Bobber::kBitten || !bobber->col || !bobber->col->isActiveAndEnabled()) continue;
    shape.clear();
    bobber->col->WorldShape(shape);
    for (const ConvexPiece& piece : shape)
      if (piece.Overlaps(path)) {
        crossed.push_back(bobber);
        // One touching piece is enough: a bobber listed twice would be counted twice.
        break;
      }
  }
  // GetFish ends the bobber and hands it back to the pool, so the catches wait until the scan is
  // done.
  for (Bobber* bobber : crossed) bobber->GetFish();
  return int(crossed.size());
}
