#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

// One row of the daily quest board: a quest's name, description and
// progress, and its reward button. A row is counting (below its target),
// ready (target reached, not claimed) or completed (claimed).
class DailyUIItem : public Behaviour<DailyUIItem> {
 public:
  int id = 0;
  double diaValue = 0;
  int questMaxValue = 0;

  // What the row shows; the board's panel draws it.
  bool stampShown = false;
  Color imgList = kWhite;
  Color imgCompleteCheck = kUnchecked;
  Color imgBtnReward = kGray;
  Color imgRewardBox = kWhite;
  Color imgMark = kWhite;
  bool btnRewardInteractable = false;
  std::string txtName;
  std::string txtDescription;
  std::string txtCount;

  static constexpr Color kWhite{1, 1, 1, 1};
  static constexpr Color kGray{0.6f, 0.6f, 0.6f, 1};
  static constexpr Color kUnchecked{0.85f, 0.85f, 0.85f, 1};
  static constexpr Color kGreen{0.35f, 0.78f, 0.35f, 1};

  // Quest texts are language entries 9001001 (quest 0) to 9001006 (quest 5).
  static constexpr int kTextId = 9001001;

  void SetUIs(int _id, double _diaValue, int _questMaxValue);
  void Refresh();
  // Claims the reward (the reward button).
  void GetItem();
  void OnReady();
  void OnComplete();

 private:
  void OnCounting();
};
