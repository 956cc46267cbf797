#include "fishing/ThrowingBobber.h"

#include "fishing/FishingManager.h"

void ThrowingBobber::Update() {
  if (bTouched) TryThrowingBobber();
}

void ThrowingBobber::OnDisable() {
  bTouched = false;
  bBobberCoolTime = false;
}

void ThrowingBobber::TryThrowingBobber() {
  FishingManager* manager = FishingManager::instance;
  if (bBobberCoolTime) return;
  int before = manager->onlineBobbers;
  manager->CreateBobber();
  // Only a cast starts the cool time: on full water the place a catch frees
  // is taken on the next frame of holding.
  if (manager->onlineBobbers == before) return;
  bBobberCoolTime = true;
  StartCoroutine(crCoolTime, ieCoolTime());
}

Routine ThrowingBobber::ieCoolTime() {
  co_await WaitForSeconds(kCoolSeconds);
  bBobberCoolTime = false;
}
