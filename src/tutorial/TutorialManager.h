#pragma once

#include <functional>
#include <vector>

#include "platform/core/Routine.h"
#include "startup/Singleton.h"

class Button;
class OnPointerClickPopupClose;
class Text;

// The scripted first-run guide: 33 steps that talk through a speech bubble,
// dim the screen and let one highlighted copy of a button be pressed at a
// time, and twice step aside until a lifetime goal is met. Progress is saved
// at six points; when the script is over the object removes itself.
class TutorialManager : public Manager<TutorialManager> {
 public:
  using dele = std::function<void()>;

  int tutoNum = 0;  // the step the next NextTutorial runs; 90 or more: over
  GameObject* blind = nullptr;
  GameObject* tutoBubble = nullptr;
  Text* tutoConText = nullptr;
  Button* tutoButton = nullptr;
  std::vector<Button*> newTargetButtons;
  GameObject* preCatHand = nullptr;
  Button* myButton = nullptr;
  // The button the current copy stands for.
  GameObject* myTarget = nullptr;
  GameObject* catHand = nullptr;
  GameObject* TutoUIA = nullptr;
  GameObject* TutoUIB = nullptr;
  GameObject* TutoUIC = nullptr;
  GameObject* lake = nullptr;
  GameObject* canvasGame = nullptr;
  GameObject* fishingbtnUpgrade = nullptr;
  GameObject* fishingbtnAD = nullptr;
  GameObject* fishingbtnUpper = nullptr;
  OnPointerClickPopupClose* opcpc = nullptr;
  RoutineHandle ctBtnMove, ctBtnMoveObj, crTutoGetFish, crTutoGetGold;

  // Reference units per unit of the hand's height above a copy.
  static constexpr float kUnit = 80.0f;

  void StartTutorial();
  void NextTutorial();
  void CopyButton(int num);
  void CopyButton(Button* obj, dele voiddele);
  void BuildingTuto();
  void SaveTuto(int num);

 private:
  void RunStep(int step);
  void Say(int textId, float bubbleY, bool talk);
  // Copies target onto the blind; handUnits above it, realigned unless told not.
  void Highlight(Button* target, dele voiddele, float handUnits, bool realign, bool dropSecondChild);
  void PlaceOver(GameObject* copy, GameObject* target);
  // Moves the bubble from its step's height (preferred) to the nearest
  // height where it covers neither the copy and its hand nor a shown text.
  void PlaceBubble(float preferred);
  // Turns the hand to the side of the copy where it covers no text.
  void PlaceHand(GameObject* copy, float handUnits);
  void ShowFishingButtons(bool shown);
  void Guide(GameObject* panel, int textId);
  Routine ieBtnMove(GameObject* copy, GameObject* target);
  Routine ieWaitFor(int record, double goal);
  bool ended_ = false;
  float bubbleY_ = 0;
};
