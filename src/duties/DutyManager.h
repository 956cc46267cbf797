#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "startup/Singleton.h"

// Hands out care requests: every 25 s a random cat without one gets a request
// bubble, up to five open at a time and never more than there are cats.
// Pressing a bubble opens one of the mini-game panels at random. Requests are
// not saved.
class DutyManager : public Manager<DutyManager> {
 public:
  static constexpr float kDutySeconds = 25.0f;
  static constexpr int kMaxDuties = 5;

  // The cat whose request was opened last; the games show it.
  int dutyCatId = 0;
  // The mini-game panels (scene wiring); one is shown per opened request.
  std::vector<GameObject*> dutyArr;
  // The request bubble template, taken from the object pool.
  GameObject* preDuty = nullptr;
  RoutineHandle crDuty;
  // Requests shown and not yet opened.
  int count = 0;

  void Start() override;
  // One new request, if the limits allow.
  void ActiveDuty();
  // Opens the request of this cat's bubble; false while a game is still
  // open, so that one game holds the screen at a time.
  bool OpenDuty(int catId);

  // The mini-game panel that is open, or null.
  GameObject* OpenGame() const;
  // Leaves the open game without a reward (the back key); false when none is open.
  bool LeaveGame();

 private:
  Routine ieDuty();
};
