#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"

class GameObject;
class Text;

// The panel a returning player sees after ten minutes or more away: how
// long, what the buildings piled up by currency (as much as collecting
// pays), the boosts that ran out and whether the daily board is new.
// "Collect all" presses every ready bubble; closing leaves them to tap.
class WelcomeBack : public Behaviour<WelcomeBack> {
 public:
  static constexpr double kMinimumAway = 600;
  // Text ids: the title, "away for %1", the hours-and-minutes form, the
  // heading of the piles, "nothing piled up", the two boosts, the daily
  // board, and the two buttons.
  static constexpr int kTitle = 9005010, kAway = 9005011, kDuration = 9005012, kPiled = 9005013, kNothing = 9005014,
                       kAutoEnded = 9005015, kDoubleEnded = 9005016, kNewBoard = 9005017, kCollectAll = 9005018,
                       kClose = 9005019;

  Text* txtAway = nullptr;
  Text* txtPiled = nullptr;
  // One row per currency (fish, gold, hearts, diamonds): shown when the
  // buildings made some.
  std::array<GameObject*, 4> rows{};
  std::array<Text*, 4> txtAmounts{};
  // Where the first shown row sits, and the step to the next (reference units).
  float firstRowY = -450, rowStep = 118;
  Text* txtNews = nullptr;

  // What the last Open showed, by currency.
  std::array<double, 4> piled{};

  // Opens over the garden when the player was away long enough; false when not.
  bool OpenIfAway(double awaySeconds, const std::vector<int>& endedBoosts, bool newDailyBoard);
  void BtnCollectAll();
  void BtnClose();
  // "3 h 20 min" in the language in use.
  static std::string Duration(double seconds);
  // The sum of the ready bubbles' piles by currency, capped as collecting caps them.
  static std::array<double, 4> ReadyPiles();

  void RemapReferences(const CopyMap& map) override;
};
