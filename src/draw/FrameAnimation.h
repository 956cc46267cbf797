#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Image;
class Sprite;

// A picture's own animation: shows its frames one after another on an
// image, looping, and raises an event when given frames come up (the sound
// points of a clip).
class FrameAnimation : public Behaviour<FrameAnimation> {
 public:
  Image* image = nullptr;
  std::vector<Sprite*> frames;
  float frameTime = 0.125f;
  // Raised each time the frame of that index is shown.
  std::vector<std::pair<int, Event>> events;

  void Update() override;
  void RemapReferences(const CopyMap& map) override;

  // From the first frame.
  void Play();
  void Stop() { playing_ = false; }
  bool playing() const { return playing_; }
  int frame() const { return frame_; }

 private:
  void Show(int frame);
  bool playing_ = false;
  int frame_ = 0;
  float elapsed_ = 0;
};
