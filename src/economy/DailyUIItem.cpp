/*
 * Holds the state of one quest row as plain values: its texts, its colours, the stamp and whether
 * the reward button can be pressed. SetUIs gives the row its id and target, which Refresh and
 * GetItem use to read the board. Refresh picks the counting, ready or complete look, and GetItem
 * pays a ready row and completes it.
 */
#include "economy/DailyUIItem.h"

#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "field/ItemManager.h"
#include "platform/Log.h"

void DailyUIItem::SetUIs(int _id, double _diaValue, int _questMaxValue) {
  id = _id;
  diaValue = _diaValue;
  questMaxValue = _questMaxValue;
  // Cleared first, so a quest without a language row shows no text left from an earlier one.
  txtName.clear();
  txtDescription.clear();
  if (const LanguageData* text = DataManager::TextOf(kTextId + id)) {
    txtName = text->Name;
    txtDescription = text->Description;
  }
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
    // The shown count stops at the target: 37 of 30 reads 30/30.
    count = questMaxValue;
  }
  txtCount = std::to_string(count) + "/" + std::to_string(questMaxValue);
}

void DailyUIItem::GetItem() {
  DataManager* data = DataManager::instance;
  UserDailyQuest& board = *data->uDailyQuest;
  // Only a ready row pays, so a second press cannot claim twice.
  if (board.reward[std::size_t(id)] || board.counts[std::size_t(id)] < questMaxValue) return;
  ItemManager::instance->RootItem(3, diaValue);
  board.reward[std::size_t(id)] = true;
  data->AddDailyCount(0, 1);
  data->SaveDailyQuestData();
  DailyQuestManager::instance->OpenUI();
  OnComplete();
}

void DailyUIItem::OnCounting() {
  stampShown = false;
  imgList = kWhite;
  imgCompleteCheck = kUnchecked;
  imgBtnReward = kGray;
  imgRewardBox = kWhite;
  imgMark = kWhite;
  btnRewardInteractable = false;
}

// Sets only what differs from the counting look, so OnCounting must run first, as it does in
// Refresh.
void DailyUIItem::OnReady() {
  imgCompleteCheck = kGreen;
  imgBtnReward = kWhite;
  btnRewardInteractable = true;
}

void DailyUIItem::OnComplete() {
  Log::Info("On COmplete");
  stampShown = true;
  imgList = kGray;
  imgCompleteCheck = kGray;
  imgBtnReward = kGray;
  imgRewardBox = kGray;
  imgMark = kGray;
  btnRewardInteractable = false;
}
