#pragma once

#include "startup/Singleton.h"

// The shop page's diamond-to-gold exchanges.
class ShopManager : public Manager<ShopManager> {
 public:
  struct Exchange {
    double dia;
    double gold;
  };
  static constexpr Exchange kExchanges[6] = {{10, 100}, {20, 200}, {50, 500}, {100, 1000}, {200, 2000}, {500, 5000}};

  // Exchange num: the gold comes in with its pop-up and the diamonds go out
  // with theirs, only when the player holds the diamonds. Every press ends
  // with a save of everything.
  void BtnBuyElixir(int num);
};
