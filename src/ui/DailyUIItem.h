#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Button;
class DailyQuestRowView;
class GameObject;
class Image;
class Text;

// One row of the daily quest board: a quest's name, description and
// progress, and its reward button. A row is counting (below its target),
// ready (target reached, not claimed) or completed (claimed). The quest's
// state is DailyQuestManager's; the row shows it.
class DailyUIItem : public Behaviour<DailyUIItem> {
 public:
  int id = 0;
  double diaValue = 0;
  int questMaxValue = 0;

  // The row's parts (set by the scene; any may be missing).
  GameObject* stamp = nullptr;
  Image* imgList = nullptr;
  Image* imgCompleteCheck = nullptr;
  Image* imgBtnReward = nullptr;
  Image* imgRewardBox = nullptr;
  Image* imgMark = nullptr;
  Button* btnReward = nullptr;
  Text* txtName = nullptr;
  Text* txtDescription = nullptr;
  Text* txtCount = nullptr;
  // The gauge and the claim button's face, told when the row's look changes.
  DailyQuestRowView* look = nullptr;

  static constexpr Color kWhite{1, 1, 1, 1};
  static constexpr Color kGray{0.55f, 0.55f, 0.55f, 1};
  static constexpr Color kUnchecked{1, 1, 1, 0.25f};
  static constexpr Color kGreen{0.3f, 0.75f, 0.35f, 1};

  // Quest texts are language entries 9001001 (quest 0) to 9001006 (quest 5).
  static constexpr int kTextId = 9001001;

  void SetUIs(int _id, double _diaValue, int _questMaxValue);
  void Refresh();
  // Claims the reward (the reward button).
  void GetItem();
  void OnReady();
  void OnComplete();

  void RemapReferences(const CopyMap& map) override;

 private:
  void OnCounting();
  void Shown();
};
