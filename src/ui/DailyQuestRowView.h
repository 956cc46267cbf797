#pragma once

#include "platform/core/GameObject.h"

class DailyUIItem;
class Image;
class Sprite;

// The parts of a quest row's look that the row itself does not draw: the
// progress gauge, and the claim button's face (bright while it can be
// pressed, gray otherwise). Shown again when the row's look or the board's
// counts change, and when it comes into view.
class DailyQuestRowView : public Behaviour<DailyQuestRowView> {
 public:
  DailyUIItem* row = nullptr;
  Image* gaugeFill = nullptr;
  Sprite* readyFace = nullptr;
  Sprite* waitingFace = nullptr;

  void Show();
  void OnEnable() override { Show(); }
  void RemapReferences(const CopyMap& map) override;
};
