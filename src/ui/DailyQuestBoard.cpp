/*
 * Passes the quest hooks on to the rows: Wake collects them, Quest fills in one by its index,
 * Opened refreshes them all, and Changed redraws only their looks. Wake has to run first, as the
 * list is empty until then.
 */
#include "ui/DailyQuestBoard.h"

#include "economy/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Text.h"
#include "ui/DailyQuestRowView.h"
#include "ui/DailyUIItem.h"
#include "ui/UIManager.h"

void DailyQuestBoard::Wake() {
  // Emptied first, so a second wake does not list rows twice.
  dailyUIItem.clear();
  if (!itemParent) return;
  for (GameObject* row : itemParent->children())
    if (DailyUIItem* item = row->GetComponent<DailyUIItem>()) dailyUIItem.push_back(item);
}

void DailyQuestBoard::Quest(int id, double diaValue, int questMaxValue) {
  if (id >= 0 && std::size_t(id) < dailyUIItem.size())
    dailyUIItem[std::size_t(id)]->SetUIs(id, diaValue, questMaxValue);
}

void DailyQuestBoard::Opened() {
  const LanguageData* title = DataManager::TextOf(kTitleTextId);
  if (txtTitle && title) txtTitle->text = title->Name;
  if (UIManager::instance) UIManager::instance->OpenPopup(dailyQuestUI);
  for (DailyUIItem* item : dailyUIItem) item->Refresh();
}

void DailyQuestBoard::Changed() {
  for (DailyUIItem* item : dailyUIItem)
    if (item->look) item->look->Show();
}
