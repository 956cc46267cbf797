#pragma once

#include "startup/Singleton.h"

// The scripted first-run guide.
class TutorialManager : public Manager<TutorialManager> {
 public:
  void StartTutorial() {}
};
