#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Backend.h"
#include "platform/input/Input.h"
#include "platform/runtime/Script.h"

// The frame loop: events in, one scene frame, a picture out, then wait for the
// next frame at the target frame rate. Scripted and headless runs step exactly
// 1/target seconds per frame so they replay the same way every time.
class Application {
 public:
  explicit Application(std::unique_ptr<Backend> backend);

  void RunFrame();
  bool closed() const { return closed_; }
  // Runs until the game quits, the window closes, or maxFrames have run (if set).
  void Run(std::optional<long> maxFrames);
  // Runs a script to its end (or its quit) and returns its exit status: 0,
  // 1 when a screenshot or dump could not be written, 3 when it stopped at a
  // name that matched nothing shown (the log names the line and the name).
  int RunScript(const Script& script);

  // The developer aids' keys: F3 the frame-time readout, F4 the hierarchy
  // highlighter, F12 a screenshot into the data folder's "screenshots".
  void DeveloperKeys();
  // Returns the picture's path, or "" (logged) when none was saved.
  std::string SaveDeveloperScreenshot();

  Backend& backend() { return *backend_; }
  bool fixedStep = true;

 private:
  void Frames(long count);
  static Vector2 ToInput(Vector2 window);
  // The point in input coordinates, or false (and the script stops) when it names nothing.
  bool Resolve(const ScriptCommand& c, const ScriptPoint& p, Vector2& out);
  void StopScript(const ScriptCommand& c, const std::string& why);
  void Sweep(const std::vector<Vector2>& points, float seconds);
  // Holds the key down for that long, at least a frame.
  void PressKey(KeyCode key, float seconds);
  int scriptStatus_ = 0;
  std::unique_ptr<Backend> backend_;
  bool closed_ = false;
  double lastFrameStart_ = -1.0;
  bool started_ = false;  // the first frame has begun
};
