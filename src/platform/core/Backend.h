#pragma once

#include <string>

// What the frame loop needs from a window system: events in, a picture out.
// The headless backend has no window; the SDL backend draws (on screen, or
// offscreen for scripted runs).
class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  // Feeds Input from the window's events; false when the window was closed.
  virtual bool PollEvents() = 0;
  // Draws the scene and shows it.
  virtual void Present() = 0;
  virtual bool CanScreenshot() const = 0;
  virtual bool SaveScreenshot(const std::string& pngPath) = 0;
  // Waits so frames keep to the target rate (a backend without a window does not wait).
  virtual void WaitForNextFrame(double frameSeconds) = 0;
};
