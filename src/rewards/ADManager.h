#pragma once

#include "startup/Singleton.h"

// Grants the free extra rewards that the game offers here and there (longer
// fishing boosts, a free diamond draw, a box of goods, a doubled mini-game
// reward, a free decoration), each asked for by a small request number.
// A request is granted at once and counts towards daily quest 5.
class ADManager : public Manager<ADManager> {
 public:
  static inline ADManager*& inst = Singleton<ADManager>::instance;

  // 0 auto fishing, 1 double catch, 2 free diamond draw, 3 box of goods,
  // 4 doubled mini-game reward, 5 free decoration; other numbers grant nothing.
  void ShowAD(int _id);
};
