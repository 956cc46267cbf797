#include "ui/DailyQuestRowView.h"

#include <algorithm>

#include "economy/DailyUIItem.h"
#include "economy/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void DailyQuestRowView::Update() {
  if (!row) return;
  if (row->imgBtnReward && row->btnReward && readyFace && waitingFace)
    row->imgBtnReward->sprite = row->btnReward->interactable ? readyFace : waitingFace;
  DataManager* data = DataManager::instance;
  if (gaugeFill && data && data->uDailyQuest && row->questMaxValue > 0 && row->id >= 0 && row->id < 6) {
    int count = data->uDailyQuest->counts[size_t(row->id)];
    gaugeFill->fillAmount = std::clamp(float(count) / float(row->questMaxValue), 0.0f, 1.0f);
  }
}
