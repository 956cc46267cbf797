#pragma once

#include <array>
#include <functional>
#include <utility>

#include "startup/Singleton.h"

// The board of six daily quests: counts the day's simple actions and pays
// diamonds for each completed quest; quest 0 rewards claiming five others.
// The board starts afresh on a new local day, which is tested when it opens.
// The board's panel and rows belong to the screens (DailyQuestBoard), which
// follow the hooks.
class DailyQuestManager : public Manager<DailyQuestManager> {
 public:
  static constexpr int kQuests = 6;
  std::array<double, kQuests> diaValue{100, 10, 10, 10, 10, 10};
  std::array<int, kQuests> questMaxValue{5, 5, 30, 3, 5, 1};

  // What the board shows, raised as it changes (wired by the scene; each
  // does nothing until wired).
  struct QuestHooks {
    // Quest id pays diaValue diamonds at questMaxValue (the start sequence).
    std::function<void(int id, double diaValue, int questMaxValue)> quest;
    // The board opens, on today's board: it shows every quest's state.
    std::function<void()> opened;
    // A count or a claim of the board changed, or a new board started.
    std::function<void()> changed;
  };
  QuestHooks hooks;
  // Raises one of the running manager's hooks, if there is one and it is wired.
  template <class Hook, class... Args>
  static void Raise(Hook QuestHooks::*hook, Args&&... args) {
    if (instance && instance->hooks.*hook) (instance->hooks.*hook)(std::forward<Args>(args)...);
  }

  void SetAllQuests();
  void OpenUI();
  // Pays quest id's diamonds if it reached its target and was not claimed
  // yet: marks it claimed, counts the claim towards quest 0, saves the board
  // and opens it again. False (and nothing changed) otherwise.
  bool Claim(int id);
};
