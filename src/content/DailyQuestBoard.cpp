#include "content/DailyQuestBoard.h"

#include <string>

#include "economy/DailyQuestManager.h"
#include "economy/DailyUIItem.h"
#include "platform/GameObject.h"

DailyQuestManager* BuildDailyQuestBoard() {
  // The panel, hidden until the board's button opens it. Its rows keep what
  // they show as data; the panel's drawing comes with the interface toolkit.
  GameObject* panel = GameObject::Create("DailyQuestUI");
  panel->SetActive(false);
  GameObject* rows = GameObject::Create("ItemParent", panel);
  for (int i = 0; i < 6; ++i) {
    GameObject* row = GameObject::Create("DailyUIItem" + std::to_string(i), rows);
    row->transform.localPosition = {0.0f, -1.6f * float(i), 0.0f};
    row->AddComponent<DailyUIItem>();
  }

  // The manager collects its rows when it wakes, so it wakes after they exist.
  GameObject* holder = GameObject::Create("DailyQuestManager");
  holder->SetActive(false);
  DailyQuestManager* manager = holder->AddComponent<DailyQuestManager>();
  manager->dailyQuestUI = panel;
  manager->itemParent = rows;
  holder->SetActive(true);
  return manager;
}
