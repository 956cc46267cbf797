#pragma once

#include "platform/core/Backend.h"

// A backend without a window: nothing is drawn and no time is waited, so a
// test or a scripted run steps frames as fast as the game logic allows.
class HeadlessBackend : public Backend {
 public:
  const char* Name() const override { return "headless"; }
  bool PollEvents() override { return true; }
  void Present() override {}
  bool CanScreenshot() const override { return false; }
  bool SaveScreenshot(const std::string&) override { return false; }
  void WaitForNextFrame(double) override {}
};
