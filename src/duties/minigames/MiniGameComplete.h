#pragma once

#include "platform/core/Component.h"

class Button;
class Image;
class Text;

// The completion panel of a care mini-game: each time it is shown it rolls a
// reward (diamonds or hearts), which the player claims once, or doubled
// through a reward request. Either claim closes the game.
class MiniGameComplete : public Behaviour<MiniGameComplete> {
 public:
  Text* title = nullptr;
  Text* txtProduct = nullptr;
  Image* imgProduct = nullptr;
  Button* btnOK = nullptr;
  Button* btnAD = nullptr;
  // On btnAD: the doubled claims left today ("3/5"), or when they come back.
  Text* txtADLeft = nullptr;
  // The rolled reward: a currency (eItem) and an amount.
  int itemType = 2;
  int itemValue = 100;
  // A claim was made for this showing; a second press pays nothing.
  bool claimed = false;

  struct Reward {
    int itemType;
    int itemValue;
  };
  // The reward for a roll r in [0, 100].
  static Reward RewardFor(int r);

  void OnEnable() override;
  // Follows the day's doubled claims on btnAD.
  void Update() override;
  void RemapReferences(const CopyMap& map) override;
  void BtnOK();
  void BtnAD();
  // The mini-game panel a completion panel belongs to: its grandparent.
  static GameObject* GamePanelOf(GameObject* complete);

 private:
  // The mini-game panel this completion belongs to.
  GameObject* GamePanel() const;
};
