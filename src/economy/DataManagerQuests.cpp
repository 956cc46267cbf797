// DataManager: daily quest counts, the text table, and the whole state.
#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "economy/TimeManager.h"
#include "platform/core/Log.h"

void DataManager::AddDailyCount(int id, int num) {
  if (id < 0 || id >= int(uDailyQuest->counts.size())) {
    Log::Warning("no daily quest " + std::to_string(id));
    return;
  }
  // The first count of a new day starts the day's board (which is saved).
  if (TimeManager::IsOtherDay(uDailyQuest->timeStamp)) CreateDailyQuestData();
  uDailyQuest->counts[std::size_t(id)] += num;
  SaveDailyQuestData();
  DailyQuestManager::Raise(&DailyQuestManager::QuestHooks::changed);
}

void DataManager::TotalData(const UserTotalData& data) {
  uAchivement = data.archivement;
  uBobberData = data.bobber;
  uBuildingData = data.building;
  uBuffData = data.buff;
  uCatData = data.cat;
  uFishingSkillData = data.fishing;
  uInstallObjectData = data.installObj;
  uObjectData = data.ownObj;
  uItemData = data.item;
  uTutorialData = data.tutorial;
  uDailyQuest = data.dailyQuest;
  SaveAllData();
  DailyQuestManager::Raise(&DailyQuestManager::QuestHooks::changed);
}

const LanguageData* DataManager::TextOf(int id) { return dSelectedLanguage ? dSelectedLanguage->Find(id) : nullptr; }
