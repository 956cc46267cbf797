/*
 * Announces the quests, opens the board and pays claims. Opening replaces a board from another day
 * before the screens are told, and a successful claim ends by opening the board again so that they
 * show the new state.
 */
#include "economy/DailyQuestManager.h"

#include <cstddef>

#include "economy/DataManager.h"
#include "economy/TimeManager.h"

void DailyQuestManager::SetAllQuests() {
  for (int i = 0; i < kQuests; ++i)
    Raise(&QuestHooks::quest, i, diaValue[std::size_t(i)], questMaxValue[std::size_t(i)]);
}

void DailyQuestManager::OpenUI() {
  DataManager* data = DataManager::instance;
  if (TimeManager::IsOtherDay(data->uDailyQuest->timeStamp)) data->CreateDailyQuestData();
  Raise(&QuestHooks::opened);
}

bool DailyQuestManager::Claim(int id) {
  if (id < 0 || id >= kQuests) return false;
  DataManager* data = DataManager::instance;
  UserDailyQuest& board = *data->uDailyQuest;
  const auto i = std::size_t(id);
  // Only a ready quest pays, so a second press cannot claim twice.
  if (board.reward[i] || board.counts[i] < questMaxValue[i]) return false;
  DataManager::Raise(&DataManager::EconomyHooks::gain, 3, diaValue[i]);
  board.reward[i] = true;
  data->AddDailyCount(0, 1);
  data->SaveDailyQuestData();
  // Comes last, because opening may start a new board and the reference above belongs to the old
  // one.
  OpenUI();
  return true;
}
