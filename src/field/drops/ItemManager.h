#pragma once

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "startup/Singleton.h"

class RootItem;
class Transform;

// Every gain of currency on the field goes through RootItem: the amount is
// added to the player's stock first, and only then shown, as an amount pop-up
// and, for the larger gains, three icons that burst out and fly to the
// currency's counter at the top of the screen.
class ItemManager : public Manager<ItemManager> {
 public:
  // Scene parts: the flying icon template, the holder of the pop-ups that come
  // with flying icons, and the counter icons by currency (fish, gold, heart, dia).
  ::RootItem* rootItem = nullptr;
  GameObject* canvasFish = nullptr;
  std::array<Transform*, 4> itemTop{};

  // True for 0.05 s after a counter's bounce sound.
  bool cool = false;
  RoutineHandle crCool;

  // With flying icons from pos (building pay-outs, catches, rewards); parent is
  // not used.
  void RootItem(int itemID, double itemValue, Vector3 pos, Transform* parent);
  // With a pop-up 4 units above pos (cat production, taps, automatic gold).
  void RootItem(int itemID, double itemValue, Vector3 pos);
  // With a pop-up where it stands (quest rewards, exchanges).
  void RootItem(int itemID, double itemValue);

  // One flying icon of kind itemID from pos to its counter.
  void PoolingDropItem(int itemID, Vector3 pos);
  // The counter of type bounces; its sound plays at most once per 0.05 s.
  void Boing(int type);

 private:
  // The amount pop-up from the pool, its data set, under parent.
  void ShowPopup(int itemID, double itemValue, GameObject* parent, const Vector3* at);
  Routine ieCool();
  // The frame of the last pop-up shown where the player looks, and how many
  // were shown so in it.
  int centreFrame_ = -1;
  int centreShown_ = 0;
};
