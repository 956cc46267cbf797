#pragma once

#include "startup/Singleton.h"

// The board of six daily quests.
class DailyQuestManager : public Manager<DailyQuestManager> {
 public:
  void SetAllQuests() {}
};
