#pragma once

#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"

class GameObject;
class RectTransform;
class Text;

// The short line that says why a tap bought nothing ("Not enough fish"),
// shown for a moment just above where the player pressed, with the refusal
// sound.
class NotEnoughNotice : public Behaviour<NotEnoughNotice> {
 public:
  GameObject* line = nullptr;
  Text* txtNotEnough = nullptr;
  float showSeconds = 1.5f;
  // Text ids by currency (fish, gold, hearts, diamonds), then the pieces'.
  static constexpr int kFirstText = 9005000;
  static constexpr int kPiecesText = 9005004;
  // The refusal among the button sounds.
  static constexpr int kRefusalSound = 3;

  static int TextFor(int item);
  void Show(int item);
  void Update() override;
  void RemapReferences(const CopyMap& map) override {
    map.Remap(line);
    map.Remap(txtNotEnough);
  }

 private:
  float left_ = 0;
};
