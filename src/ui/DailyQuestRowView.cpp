#include "ui/DailyQuestRowView.h"

#include <algorithm>

#include "economy/DataManager.h"
#include "platform/core/CopyMap.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "ui/DailyUIItem.h"

void DailyQuestRowView::Show() {
  if (!row) return;
  // While counting, the gray face is the row's gray and is not tinted
  // darker still; a claimed row is grayed as a whole.
  if (row->imgBtnReward && row->btnReward && readyFace && waitingFace && !row->btnReward->interactable) {
    row->imgBtnReward->sprite = waitingFace;
    if (!row->stamp || !row->stamp->activeSelf()) row->imgBtnReward->color = Color::white();
  } else if (row->imgBtnReward && readyFace) {
    row->imgBtnReward->sprite = readyFace;
  }
  DataManager* data = DataManager::instance;
  if (gaugeFill && data && data->uDailyQuest && row->questMaxValue > 0 && row->id >= 0 && row->id < 6) {
    int count = data->uDailyQuest->counts[size_t(row->id)];
    gaugeFill->fillAmount = std::clamp(float(count) / float(row->questMaxValue), 0.0f, 1.0f);
  }
}

void DailyQuestRowView::RemapReferences(const CopyMap& map) {
  map.Remap(row);
  map.Remap(gaugeFill);
}
