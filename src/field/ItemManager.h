#pragma once

#include "platform/Math.h"
#include "startup/Singleton.h"

class Transform;

// Every gain of currency on the field goes through RootItem: the amount is
// added to the player's stock at once, then shown. The showing (amount
// pop-ups, flying icons) comes with the dropped goods; until then a gain is
// only added.
class ItemManager : public Manager<ItemManager> {
 public:
  // With flying icons from pos (building pay-outs, catches, rewards).
  void RootItem(int itemID, double itemValue, Vector3 pos, Transform* parent);
  // With a pop-up at pos (cat production, taps, automatic gold).
  void RootItem(int itemID, double itemValue, Vector3 pos);
  // With a pop-up where it stands (quest rewards, exchanges).
  void RootItem(int itemID, double itemValue);
};
