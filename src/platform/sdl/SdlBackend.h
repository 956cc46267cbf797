#pragma once

#include <memory>
#include <string>

#include "platform/Backend.h"

// A window (or, with offscreen set, SDL's offscreen video driver) that turns
// SDL's events into the input model and shows each frame.
class SdlBackend : public Backend {
 public:
  // Returns nothing, with error set, when SDL cannot give a window.
  static std::unique_ptr<SdlBackend> Create(int width, int height, bool offscreen, std::string& error);
  ~SdlBackend() override;

  const char* Name() const override { return offscreen_ ? "offscreen" : "window"; }
  bool PollEvents() override;
  void Present() override;
  bool CanScreenshot() const override { return true; }
  bool SaveScreenshot(const std::string& pngPath) override;
  void WaitForNextFrame(double frameSeconds) override;

 private:
  SdlBackend() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool offscreen_ = false;
};
