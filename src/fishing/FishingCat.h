#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"
#include "platform/core/Routine.h"

class Image;
class Sprite;

// The cat on the fishing screen's shore: now and then it plays its frames
// forwards, and the next time backwards, one frame every 0.1 s.
class FishingCat : public Behaviour<FishingCat> {
 public:
  static constexpr float kFrameSeconds = 0.1f;
  // Whole seconds between passes: 3 to 14.
  static constexpr int kLeastWait = 3;
  static constexpr int kMostWait = 14;

  Image* img = nullptr;
  std::vector<Sprite*> sprites;
  // The next pass plays backwards.
  bool state = false;
  RoutineHandle crCat;

  void OnEnable() override;
  void RemapReferences(const CopyMap& map) override;

 private:
  Routine ieCat();
  void Show(size_t frame);
};
