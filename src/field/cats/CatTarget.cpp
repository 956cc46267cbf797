#include "field/cats/CatTarget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"

void CatTarget::Awake() {
  col = GetComponent<Collider2D>();
  if (col) col->SetEnabled(false);
}

void CatTarget::OnEnable() {
  RandomMove();
  landing_ = true;
}

void CatTarget::FixedUpdate() {
  // Runs before the physics of the same step: a marker that moved is tested
  // where it now stands.
  Vector3 at = transform().position();
  bool moved = landing_ || !(at == restingAt_);
  landing_ = false;
  restingAt_ = at;
  if (col) col->SetEnabled(moved);
}

void CatTarget::OnTriggerStay2D(Collider2D& other) {
  if (other.CompareTag("Block")) RandomMove();
}

void CatTarget::RandomMove() {
  int x = Random::Range(-18, 18);
  int y = Random::Range(-14, 14);
  transform().localPosition = {float(x), float(y), -1.0f};
}
