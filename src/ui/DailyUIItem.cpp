/*
 * Draws one quest's row from the counts and claims held by DataManager. SetUIs stores the quest
 * and its target and must run before Refresh, which picks one of three states and paints it.
 * GetItem goes to the claimed state directly. The gauge and button face are redrawn last, because
 * they read the button and stamp set here.
 */
#include "ui/DailyUIItem.h"

#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "ui/DailyQuestRowView.h"

namespace {

void Paint(Image* image, Color color) {
  if (image) image->color = color;
}

void Write(Text* label, const std::string& text) {
  if (label) label->text = text;
}

void Usable(Button* button, bool on) {
  if (button) button->interactable = on;
}

}  // namespace

void DailyUIItem::SetUIs(int _id, double _diaValue, int _questMaxValue) {
  id = _id;
  diaValue = _diaValue;
  questMaxValue = _questMaxValue;
  // Quest 2, for example, reads entry 9001001 + 2 = 9001003.
  const LanguageData* text = DataManager::TextOf(kTextId + id);
  Write(txtName, text ? text->Name : std::string());
  Write(txtDescription, text ? text->Description : std::string());
}

void DailyUIItem::Refresh() {
  int count = DataManager::instance->uDailyQuest->counts[std::size_t(id)];
  // A new board brings a claimed row back to counting.
  OnCounting();
  if (count >= questMaxValue) {
    if (DataManager::instance->uDailyQuest->reward[std::size_t(id)])
      OnComplete();
    else
      OnReady();
    // A count past the target is shown as the target: 7 of 5 reads 5/5.
    count = questMaxValue;
  }
  Write(txtCount, std::to_string(count) + "/" + std::to_string(questMaxValue));
  Shown();
}

void DailyUIItem::GetItem() {
  // The row turns completed only if the manager accepts the claim; otherwise it stays as it was.
  if (DailyQuestManager::instance->Claim(id)) OnComplete();
}

void DailyUIItem::OnCounting() {
  if (stamp) stamp->SetActive(false);
  Paint(imgList, kWhite);
  Paint(imgCompleteCheck, kUnchecked);
  Paint(imgBtnReward, kGray);
  Paint(imgRewardBox, kWhite);
  Paint(imgMark, kWhite);
  Usable(btnReward, false);
}

// Paints only what differs from counting, so it relies on OnCounting having run just before, as in
// Refresh.
void DailyUIItem::OnReady() {
  Paint(imgCompleteCheck, kGreen);
  Paint(imgBtnReward, kWhite);
  Usable(btnReward, true);
  Shown();
}

void DailyUIItem::OnComplete() {
  Log::Info("On COmplete");
  if (stamp) stamp->SetActive(true);
  Paint(imgList, kGray);
  Paint(imgCompleteCheck, kGray);
  Paint(imgBtnReward, kGray);
  Paint(imgRewardBox, kGray);
  Paint(imgMark, kGray);
  Usable(btnReward, false);
  Shown();
}

void DailyUIItem::Shown() {
  if (look) look->Show();
}

void DailyUIItem::RemapReferences(const CopyMap& map) {
  map.Remap(stamp);
  map.Remap(imgList);
  map.Remap(imgCompleteCheck);
  map.Remap(imgBtnReward);
  map.Remap(imgRewardBox);
  map.Remap(imgMark);
  map.Remap(btnReward);
  map.Remap(txtName);
  map.Remap(txtDescription);
  map.Remap(txtCount);
  map.Remap(look);
}
