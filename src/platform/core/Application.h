#pragma once

#include <memory>
#include <optional>

#include "platform/core/Backend.h"
#include "platform/core/Script.h"

// The frame loop: events in, one scene frame, a picture out, then wait for the
// next frame at the target frame rate. Scripted and headless runs step exactly
// 1/target seconds per frame so they replay the same way every time.
class Application {
 public:
  explicit Application(std::unique_ptr<Backend> backend);

  void RunFrame();
  // Runs until the game quits, the window closes, or maxFrames have run (if set).
  void Run(std::optional<long> maxFrames);
  // Runs a script to its end (or its quit); returns false if a screenshot failed.
  bool RunScript(const Script& script);

  Backend& backend() { return *backend_; }
  bool fixedStep = true;

 private:
  void Frames(long count);
  std::unique_ptr<Backend> backend_;
  bool closed_ = false;
  double lastFrameStart_ = -1.0;
};
