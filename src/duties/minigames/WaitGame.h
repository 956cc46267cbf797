#pragma once

#include "duties/minigames/MiniGame.h"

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
