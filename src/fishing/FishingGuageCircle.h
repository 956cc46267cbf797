#pragma once

#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"

class Image;

// A bobber's round gauge: it fills up from the cast to the bite, and is empty
// once the bite has come.
class FishingGuageCircle : public Behaviour<FishingGuageCircle> {
 public:
  Image* img = nullptr;
  // Wall-clock seconds of the cast and of the bite.
  double startTime = 0;
  double endTime = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // What the gauge shows at wall-clock time now: 0 after the bite.
  float Fill(double now) const;

  void RemapReferences(const CopyMap& map) override;
};
