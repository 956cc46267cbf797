#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Backend.h"

class SdlRenderer;

// A window (or, with offscreen set, SDL's offscreen video driver) that turns
// SDL's events into the input model and draws each frame with SDL's
// renderer: accelerated where available, software otherwise (always
// software offscreen).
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

  // Takes the first frame's copies kept in the data folder by the last
  // start (else those of a new garden that the build made) and keeps this
  // start's there. Only the game asks: tests and benchmarks leave the
  // player's folder alone.
  void KeepFirstFrame();
  // The renderer's name ("software", "opengl", ...).
  std::string RendererName() const;
  // Draws the scene into the back buffer without showing it.
  void DrawFrame();
  // One opaque copy of a window-sized picture onto the window (benchmarks
  // count a frame's drawing in these).
  void CopyWindowOpaque();
  // What draws the frames (its textures, for benchmarks).
  SdlRenderer& drawer();
  // Reads the drawn frame as RGBA rows from the top.
  bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height);

 private:
  SdlBackend() = default;
  void SyncSize();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool offscreen_ = false;
};
