#pragma once

#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"

class DailyUIItem;
class Image;
class Sprite;

// The parts of a quest row's look that the row itself does not draw: the
// progress gauge, and the claim button's face (bright while it can be
// pressed, gray otherwise).
class DailyQuestRowView : public Behaviour<DailyQuestRowView> {
 public:
  DailyUIItem* row = nullptr;
  Image* gaugeFill = nullptr;
  Sprite* readyFace = nullptr;
  Sprite* waitingFace = nullptr;

  void Update() override;
  void RemapReferences(const CopyMap& map) override {
    map.Remap(row);
    map.Remap(gaugeFill);
  }
};
