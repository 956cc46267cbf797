#pragma once

#include <array>
#include <vector>

#include "economy/DailyUIItem.h"
#include "platform/core/GameObject.h"
#include "startup/Singleton.h"

class Text;

// The board of six daily quests: counts the day's simple actions and pays
// diamonds for each completed quest; quest 0 rewards claiming five others.
// The board starts afresh on a new local day, which is tested when it opens.
class DailyQuestManager : public Manager<DailyQuestManager> {
 public:
  // The board panel, the parent of its six rows and the board's title
  // (set by the scene).
  GameObject* dailyQuestUI = nullptr;
  GameObject* itemParent = nullptr;
  Text* txtTitle = nullptr;
  std::array<double, 6> diaValue{100, 10, 10, 10, 10, 10};
  std::array<int, 6> questMaxValue{5, 5, 30, 3, 5, 1};
  // One row per child of itemParent, in child order; collected on wake.
  std::vector<DailyUIItem*> dailyUIItem;
  static constexpr int kTitleTextId = 9001000;

  void SetAllQuests();
  void OpenUI();

 protected:
  void Wake() override;
};
