#pragma once

#include <vector>

#include "duties/MiniGame.h"

// The waiting games: nothing to do but watch the duty cat for a moment.
class WaitGame : public MiniGame {
 public:
  RoutineHandle crWait;

  void Complete() override;

 protected:
  bool ShowsDutyCat() const override { return true; }
  void StartGame() override;
  virtual Routine ieWait() = 0;
};

// The cat naps for 2 s.
class MGWait : public Behaviour<MGWait, WaitGame> {
 protected:
  Routine ieWait() override;
};

// Hearts appear around the cat one every 0.5 s; the eighth wins.
class MGWaitGol : public Behaviour<MGWaitGol, WaitGame> {
 public:
  static constexpr int kShown = 8;
  std::vector<GameObject*> objgol;

  void RemapReferences(const CopyMap& map) override;

 protected:
  void StartGame() override;
  Routine ieWait() override;
};
