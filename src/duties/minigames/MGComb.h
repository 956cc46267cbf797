#pragma once

#include <vector>

#include "duties/minigames/RubGame.h"

// Brushes the duty cat: the comb fills with fluff as it goes.
class MGComb : public Behaviour<MGComb, RubGame> {
 public:
  std::vector<Sprite*> cursorArr;
  SpriteRenderer* sprCursor = nullptr;

  void RemapReferences(const CopyMap& map) override;
  void Complete() override;

 protected:
  bool ShowsDutyCat() const override { return true; }
  void StartGame() override;
  void Stage(int n) override;
  void Won() override;
};
