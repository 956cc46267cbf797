/*
 * Gathers the quest rows in Wake, so SetAllQuests and OpenUI have nothing to fill or redraw until
 * it has run.
 */
#include "economy/DailyQuestManager.h"

#include "economy/DataManager.h"
#include "economy/TimeManager.h"
#include "platform/render/ui/Text.h"

void DailyQuestManager::Wake() {
  dailyUIItem.clear();
  if (!itemParent) return;
  for (GameObject* row : itemParent->children())
    if (DailyUIItem* item = row->GetComponent<DailyUIItem>()) dailyUIItem.push_back(item);
}

void DailyQuestManager::SetAllQuests() {
  for (std::size_t i = 0; i < dailyUIItem.size() && i < diaValue.size(); ++i)
    dailyUIItem[i]->SetUIs(int(i), diaValue[i], questMaxValue[i]);
}

void DailyQuestManager::OpenUI() {
  DataManager* data = DataManager::instance;
  // A new board has to be in place before the rows refresh below, or they would show the old day's
  // counts and claims.
  if (TimeManager::IsOtherDay(data->uDailyQuest->timeStamp)) data->CreateDailyQuestData();
  const LanguageData* title = DataManager::TextOf(kTitleTextId);
  if (txtTitle && title) txtTitle->text = title->Name;
  DataManager::Raise(&DataManager::EconomyHooks::openPanel, dailyQuestUI);
  for (DailyUIItem* item : dailyUIItem) item->Refresh();
}
