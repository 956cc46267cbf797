#pragma once

#include "duties/minigames/WaitGame.h"

// The cat naps for 2 s.
class MGWait : public Behaviour<MGWait, WaitGame> {
 protected:
  Routine ieWait() override;
};
