#pragma once

#include <vector>

#include "startup/Singleton.h"

class DailyUIItem;
class GameObject;
class Text;

// The daily quest board on the screen, which follows DailyQuestManager's
// hooks (wired by the scene): its panel, its title and its six rows.
class DailyQuestBoard : public Manager<DailyQuestBoard> {
 public:
  // The board panel, the parent of its six rows and the board's title
  // (set by the scene).
  GameObject* dailyQuestUI = nullptr;
  GameObject* itemParent = nullptr;
  Text* txtTitle = nullptr;
  // One row per child of itemParent, in child order; collected on wake.
  std::vector<DailyUIItem*> dailyUIItem;
  static constexpr int kTitleTextId = 9001000;

  // Row id shows quest id, paying diaValue at questMaxValue.
  void Quest(int id, double diaValue, int questMaxValue);
  // Opens the panel and shows every row's state.
  void Opened();
  // The counts changed: the rows' gauges follow.
  void Changed();

 protected:
  void Wake() override;
};
