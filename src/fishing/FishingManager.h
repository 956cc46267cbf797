#pragma once

#include "platform/core/GameObject.h"
#include "startup/Singleton.h"

class Table_Fishing;
class Text;
class Transform;

// The fishing screen's keeper: casts bobbers from the pool while there is room
// on the water, and shows how many float there against the most the bobber
// skill allows ("3/10").
class FishingManager : public Manager<FishingManager> {
 public:
  // Fishing skills: bobbers at once, fish per catch, seconds from cast to bite.
  static constexpr int kBobberSkill = 4000000;
  static constexpr int kCatchSkill = 4000001;
  static constexpr int kSpeedSkill = 4000002;

  // Scene parts: the parent of the bobbers, the parent of their gauges, the
  // bobber template, the counter, and the holder handed to a catch's pay-out.
  GameObject* bobbersObj = nullptr;
  GameObject* canvasObj = nullptr;
  GameObject* preBobber = nullptr;
  Text* fishingCount = nullptr;
  Transform* canvasGetItem = nullptr;

  // Bobber objects made so far (each draws over the ones before it), and
  // bobbers in the water now.
  int bobberCount = 0;
  int onlineBobbers = 0;

  // Casts one bobber if the water has room; nothing otherwise.
  void CreateBobber();
  // The most bobbers at once, at the bobber skill's level.
  int CalMaxFish() const;
  // Fish one catch brings, before the double boost.
  static int CalFishGet();
  // Seconds from a cast to its bite.
  static float CalBiteSeconds();
  // Whether a bobber in the water has a bite waiting.
  bool HasBite() const;
  // The counter: bobbers in the water over the most.
  void FishingCountChange();

  // The fishing screen lets the garden's controller take input again.
  void FishingUIOpen();
  void FishingUIClosed() {}
};
