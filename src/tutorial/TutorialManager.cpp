/*
 * Runs the first-run guide as a chain of numbered steps. NextTutorial clears away what the last
 * step put up and passes tutoNum to RunStep, which shows the step's bubble, button copy or guide
 * panel and moves tutoNum on. Pressing the copy, or reaching the total that ieWaitFor watches,
 * leads back to NextTutorial. Copies lie on the blind exactly over the real buttons; the hand is
 * placed first and the bubble last, each where it hides least. Once tutoNum is 90 or more,
 * NextTutorial ends the guide and destroys the object.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/WidgetHelpers.h"
#include "ui/BoostButton.h"
#include "ui/OnPointerClickPopupClose.h"
#include "ui/PopupInfo.h"
#include "ui/UIManager.h"

namespace {

// Gives an empty string when no language is selected or the table has no such id, so a missing
// text leaves the label blank.
std::string Description(int id) {
  const auto* table = DataManager::dSelectedLanguage;
  const LanguageData* row = table ? table->Find(id) : nullptr;
  return row ? row->Description : "";
}

// An element's rectangle on the screen.
Rect ScreenBox(GameObject* o) {
  // Corners 0 and 2 are opposite ones; taking the minimum and the absolute difference keeps width
  // and height from going negative when an element is mirrored.
  Vector3 c[4];
  o->GetComponent<RectTransform>()->GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
}

// Boxes that share one pixel or less do not count: one that ends at x = 100 does not overlap one
// that starts at 99.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width - 1 && b.x < a.x + a.width - 1 && a.y < b.y + b.height - 1 && b.y < a.y + a.height - 1;
}

// The object itself counts as under the ancestor; a null ancestor matches nothing.
bool IsUnder(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The part of a label's rectangle on the screen that its words take.
Rect WordsBox(const Text* t) {
  Rect box = ScreenBox(t->gameObject());
  Rect local = t->rectTransform()->rect();
  if (local.width <= 0 || local.height <= 0) return box;
  // Screen pixels per local unit, taken from the width and used for the height as well.
  float k = box.width / local.width;
  float w = std::min(local.width, t->preferredWidth()) * k, h = std::min(local.height, t->preferredHeight()) * k;
  // The alignment number is read as a 3 by 3 grid: the remainder gives left, centre or right, the
  // quotient top, middle or bottom. Words 80 wide, centred in a box of 200, start (200 - 80) * 1 *
  // 0.5 = 60 from its left edge. Screen y grows upwards, hence 2 - valign for the top row.
  int halign = int(t->alignment) % 3, valign = int(t->alignment) / 3;
  return {box.x + (box.width - w) * float(halign) * 0.5f, box.y + (box.height - h) * float(2 - valign) * 0.5f, w, h};
}

// How many shown texts of the interface (the bubble's own aside) a screen
// rectangle would lie over, and whether it leaves the window.
int Covered(const Rect& r, const GameObject* bubble) {
  // Leaving the window weighs as much as covering 100 texts, so a place inside the window nearly
  // always wins.
  int n =
      r.x < 0 || r.y < 0 || r.x + r.width > float(Screen::width) || r.y + r.height > float(Screen::height) ? 100 : 0;
  for (GameObject* root : Scene::Current().RootObjects()) {
    if (!root->activeInHierarchy()) continue;
    Canvas* canvas = root->GetComponent<Canvas>();
    if (!canvas || canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) continue;
    for (Text* t : root->GetComponentsInChildren<Text>()) {
      if (t->text.empty() || !t->isActiveAndEnabled() || IsUnder(t->gameObject(), bubble)) continue;
      if (Overlaps(r, WordsBox(t))) ++n;
    }
  }
  return n;
}

// The middle of an element on the screen, and its size there.
void ScreenRect(GameObject* o, Vector2& centre, Vector2& size) {
  Vector3 c[4];
  o->GetComponent<RectTransform>()->GetWorldCorners(c);
  centre = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  size = {c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace

// Resumes at the step saved last; a saved 99 goes straight to the ending in NextTutorial.
void TutorialManager::StartTutorial() {
  UIManager::instance->tutorialEnded = false;
  tutoNum = DataManager::instance->uTutorialData->Count;
  NextTutorial();
}

void TutorialManager::NextTutorial() {
  // Once the guide has ended, a late press or a goal reached afterwards changes nothing.
  if (ended_) return;
  StopCoroutine(ctBtnMove);
  // A step left before its delayed highlight came puts up no stale copy.
  CancelInvoke();
  if (myButton) {
    myButton->gameObject()->SetActive(false);
    GameObject::Destroy(myButton->gameObject());
    myButton = nullptr;
  }
  myTarget = nullptr;
  if (catHand) {
    GameObject::Destroy(catHand);
    catHand = nullptr;
  }
  Show(lake, false);
  Show(tutoBubble, false);
  if (tutoButton) Show(tutoButton->gameObject(), false);
  if (tutoNum < 90) {
    Show(blind, true);
  } else {
    ended_ = true;
    UIManager::instance->TutorialEnded();
    UIManager::instance->RestartCoroutineCanvasGameComeout();
    Show(lake, true);
    Show(blind, false);
    Show(canvasGame, true);
    // The object goes: the interface keeps no pointer to it.
    UIManager::instance->tutorialManager = nullptr;
    GameObject::Destroy(gameObject());
  }
  if (tutoBubble) tutoBubble->transform.localPosition = {};
  Show(TutoUIA, false);
  Show(TutoUIB, false);
  Show(TutoUIC, false);
  // The ending branch also passes through the clean-up above, but must not start another step.
  if (ended_) return;
  RunStep(tutoNum);
}

void TutorialManager::RunStep(int step) {
  // Plain steps: bubble height, text, then a talk (-1) or a target to point at.
  struct Plain {
    int step;
    float y;
    // Index into newTargetButtons; any negative value means a talk with the next button shown.
    int target;
    // The step StartTutorial resumes from, 0 for no save. It can lie ahead of the running step:
    // step 7 saves 9, so a restart after it skips step 8.
    int save;
  };
  static const Plain plain[] = {
      {0, 0, -1, 0},    {1, 0, -1, 0},     {2, 0, -1, 0},   {3, 0, -1, 0},   {4, 0, -1, 0},  {5, 0, 0, 0},
      {7, 0, -1, 9},    {8, 0, 2, 0},      {9, 0, 3, 0},    {13, 600, 6, 0}, {14, 0, 7, 16}, {15, 0, 8, 0},
      {18, 0, 0, 0},    {19, 0, 9, 0},     {22, 0, 14, 24}, {23, 0, 2, 0},   {24, 0, -1, 0}, {25, 0, -1, 0},
      {26, -300, 0, 0}, {27, -300, 12, 0}, {28, 0, -1, 31}, {29, 0, -1, 0},  {30, 0, 2, 0},  {31, 0, 13, 0},
  };
  // Steps 0 to 10 say 6000000 + step; steps 11 and 16 have guide panels instead.
  int text = 6000000 + (step <= 10 ? step : step < 16 ? step - 1 : step - 2);
  for (const Plain& p : plain) {
    if (p.step != step) continue;
    Say(text, p.y, p.target < 0);
    if (p.save) SaveTuto(p.save);
    if (p.target >= 0) CopyButton(p.target);
    // From here tutoNum names the following step while this one is still on show.
    tutoNum += 1;
    return;
  }
  switch (step) {
    case 6:
      Say(text, 600, false);
      Highlight(newTargetButtons.size() > 1 ? newTargetButtons[1] : nullptr, nullptr, 3.0f, true, false);
      break;
    case 10:
      Say(text, 0, false);
      Highlight(newTargetButtons.size() > 4 ? newTargetButtons[4] : nullptr, nullptr, 5.0f, false, true);
      break;
    case 11:
      Guide(TutoUIA, 6001000);
      ShowFishingButtons(false);
      // Ends only when the total is above 960; exactly 960 is not enough.
      StartCoroutine(crTutoGetFish, ieWaitFor(0, 960));
      break;
    case 12:
      // Brings back the buttons that step 11 hid.
      ShowFishingButtons(true);
      Say(text, 0, false);
      CopyButton(5);
      break;
    case 16:
      Show(UIManager::instance->gameCanvas, false);
      Show(lake, false);
      Guide(TutoUIB, 6001001);
      StartCoroutine(crTutoGetGold, ieWaitFor(1, 2504));
      break;
    case 17:
      // Undoes step 16; the lake also has to be shown again because NextTutorial hides it at each
      // step.
      Show(UIManager::instance->gameCanvas, true);
      Show(lake, true);
      Say(text, 0, true);
      SaveTuto(17);
      break;
    case 20:
      Say(text, -300, false);
      // The building row is looked up 0.2 s later; NextTutorial cancels the call if the step is
      // left before that.
      Invoke("BuildingTuto", 0.2f, [this] { BuildingTuto(); });
      break;
    case 21:
      Say(text, 600, false);
      CopyButton(PopupInfo::instance->btnLevelUp, [] { DataManager::instance->LevelUpBuilding(2000000, 1); });
      break;
    case 32:
      Say(text, 0, true);
      SaveTuto(99);
      // Returns without the usual increment; 99 is past the limit of 90, so the next NextTutorial
      // ends the guide.
      tutoNum = 99;
      return;
    default: break;
  }
  tutoNum += 1;
}

void TutorialManager::Say(int textId, float bubbleY, bool talk) {
  if (tutoConText) tutoConText->text = Description(textId);
  Show(tutoBubble, true);
  // Must come before PlaceBubble, which counts the next button as part of the bubble only when it
  // is active.
  if (talk && tutoButton) Show(tutoButton->gameObject(), true);
  PlaceBubble(bubbleY);
}

void TutorialManager::PlaceBubble(float preferred) {
  bubbleY_ = preferred;
  auto* r = tutoBubble ? tutoBubble->GetComponent<RectTransform>() : nullptr;
  if (!r) return;
  GameObject* copy = myButton ? myButton->gameObject() : nullptr;
  float best = preferred;
  int fewest = -1;
  // The step's own height first, then others nearest to it.
  std::vector<float> heights{preferred};
  for (float y = -900; y <= 900; y += 150) heights.push_back(y);
  // The preferred height stays first and ties keep their rising order: for 0 the trials run 0, 0,
  // -150, 150, -300 and so on.
  std::stable_sort(heights.begin() + 1, heights.end(),
                   [&](float a, float b) { return std::fabs(a - preferred) < std::fabs(b - preferred); });
  for (float y : heights) {
    r->anchoredPosition = {0.0f, y};
    tutoBubble->transform.localPosition = {0.0f, y, 0.0f};
    // Brings the layout up to date so that the boxes below are measured at this trial height.
    Canvas::ForceUpdateCanvases();
    Rect box = ScreenBox(tutoBubble);
    // Its next button stands out below it.
    if (tutoButton && tutoButton->gameObject()->activeInHierarchy()) {
      Rect next = ScreenBox(tutoButton->gameObject());
      float bottom = std::min(box.y, next.y);
      // Stretches the box down to the button's lower edge: a bubble from 300 to 500 with a button
      // starting at 250 is tested as 250 to 500.
      box = {box.x, bottom, box.width, box.y + box.height - bottom};
    }
    int n = Covered(box, tutoBubble);
    // Hiding the copy or the hand outweighs leaving the window and covering texts, as the player
    // needs both to go on.
    if (copy && Overlaps(box, ScreenBox(copy))) n += 1000;
    if (catHand && Overlaps(box, ScreenBox(catHand))) n += 1000;
    // Only a strictly lower score replaces the best, so among equals the height nearest the
    // preferred one wins.
    if (fewest < 0 || n < fewest) fewest = n, best = y;
    if (n == 0) break;
  }
  r->anchoredPosition = {0.0f, best};
  tutoBubble->transform.localPosition = {0.0f, best, 0.0f};
}

void TutorialManager::PlaceHand(GameObject* copy, float handUnits) {
  auto* r = catHand ? catHand->GetComponent<RectTransform>() : nullptr;
  if (!r) return;
  auto* c = copy->GetComponent<RectTransform>();
  Vector2 half = c ? c->sizeDelta * 0.5f : Vector2{};
  const float reach = handUnits * kUnit;
  // Above as each step asks, else below, beside or at a corner of the copy.
  const float side = half.x + 70.0f, low = -reach - half.y;
  const Vector2 sides[] = {{0.0f, reach},     {0.0f, low},      {-side, 0.0f},      {side, 0.0f},
                           {-side, reach},    {side, reach},    {-side, low},       {side, low},
                           {-half.x, half.y}, {half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
  Vector2 best = sides[0];
  int fewest = -1;
  for (Vector2 at : sides) {
    r->anchoredPosition = at;
    Canvas::ForceUpdateCanvases();
    // The bubble's own text is left out, since Highlight moves the bubble out of the way
    // afterwards.
    int n = Covered(ScreenBox(catHand), tutoBubble);
    if (fewest < 0 || n < fewest) fewest = n, best = at;
    if (n == 0) break;
  }
  r->anchoredPosition = best;
}

// The text goes to the panel's second child, if that has a Text. No copy is made here; the calling
// step starts ieWaitFor to move on.
void TutorialManager::Guide(GameObject* panel, int textId) {
  Show(blind, false);
  Show(panel, true);
  if (panel && panel->children().size() > 1)
    if (auto* label = panel->children()[1]->GetComponent<Text>()) label->text = Description(textId);
}

void TutorialManager::ShowFishingButtons(bool shown) {
  Show(fishingbtnUpgrade, shown);
  Show(fishingbtnAD, shown);
  Show(fishingbtnUpper, shown);
  if (opcpc) opcpc->SetEnabled(shown);
}

void TutorialManager::CopyButton(int num) {
  // An index outside the list becomes null, for which Highlight makes no copy.
  Button* target = num >= 0 && num < int(newTargetButtons.size()) ? newTargetButtons[std::size_t(num)] : nullptr;
  Highlight(target, nullptr, 1.5f, true, false);
}

void TutorialManager::CopyButton(Button* obj, dele voiddele) { Highlight(obj, std::move(voiddele), 1.5f, true, false); }

// Points at the first row of the building list. Its press opens the info popup before step 21
// runs, which highlights that popup's level-up button.
void TutorialManager::BuildingTuto() {
  UIManager* ui = UIManager::instance;
  if (!ui->uiParentBuilding || ui->uiParentBuilding->children().empty()) return;
  Button* row = ui->uiParentBuilding->children().front()->GetComponent<Button>();
  CopyButton(row, [] { UIManager::instance->OpenInfo(2000000); });
}

// Stores the resume point only; tutoNum, the step being played, is left alone.
void TutorialManager::SaveTuto(int num) {
  DataManager* data = DataManager::instance;
  data->uTutorialData->Count = num;
  data->SaveTutorialData();
}

void TutorialManager::Highlight(Button* target, dele voiddele, float handUnits, bool realign, bool dropSecondChild) {
  if (!target || !blind) return;
  GameObject* original = target->gameObject();
  GameObject* copy = GameObject::Instantiate(*original, blind);
  copy->name = "myButton";
  copy->SetActive(true);
  // Drawn and pressed on the blind: no layer of its own below it.
  for (Canvas* layer : copy->GetComponentsInChildren<Canvas>(true)) GameObject::Destroy(layer);
  // The copy is always pressable: a running boost must not lock it.
  for (BoostButton* lock : copy->GetComponentsInChildren<BoostButton>(true)) GameObject::Destroy(lock);
  if (dropSecondChild && copy->children().size() > 1) GameObject::Destroy(copy->children()[1]);
  myButton = copy->GetComponent<Button>();
  if (!myButton) myButton = copy->AddComponent<Button>();
  myTarget = original;
  myButton->interactable = true;
  myButton->onClick.AddListener([this, voiddele] {
    // The step's own action goes first, because NextTutorial destroys this copy and may need the
    // action's result, such as an opened popup.
    if (voiddele) voiddele();
    NextTutorial();
  });
  PlaceOver(copy, original);
  // Fits the copy once more after 0.1 s, in case the target has moved or changed size by then.
  if (realign) StartCoroutine(ctBtnMove, ieBtnMove(copy, original));

  if (preCatHand) {
    catHand = GameObject::Instantiate(*preCatHand, copy);
    catHand->name = "catHand";
    catHand->SetActive(true);
    if (auto* r = catHand->GetComponent<RectTransform>()) {
      r->anchorMin = r->anchorMax = {0.5f, 0.5f};
      r->anchoredPosition = {0.0f, handUnits * kUnit};
    }
    PlaceHand(copy, handUnits);
  }
  // The bubble makes way for the copy and the hand.
  PlaceBubble(bubbleY_);
}

void TutorialManager::PlaceOver(GameObject* copy, GameObject* target) {
  Canvas::ForceUpdateCanvases();
  auto* r = copy->GetComponent<RectTransform>();
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  if (!r || !canvas || !target->GetComponent<RectTransform>()) return;
  // Corners are in screen pixels but sizes in canvas units: at scale 2, a target 300 pixels wide
  // gives a width of 150.
  float scale = canvas->rootCanvas()->scaleFactor();
  if (scale <= 0) return;
  Vector2 at, size, blindAt, blindSize;
  ScreenRect(target, at, size);
  ScreenRect(blind, blindAt, blindSize);
  // With both anchors at the blind's centre, sizeDelta is the full size and the position is the
  // offset between the two centres.
  r->anchorMin = r->anchorMax = {0.5f, 0.5f};
  r->pivot = {0.5f, 0.5f};
  r->sizeDelta = size / scale;
  r->anchoredPosition = (at - blindAt) / scale;
  // The measured size already includes the target's scale, so the copy's own is reset to 1.
  copy->transform.localScale = {1.0f, 1.0f, 1.0f};
  copy->transform.localEulerAngles = {};
}

Routine TutorialManager::ieBtnMove(GameObject* copy, GameObject* target) {
  co_await WaitForSeconds(0.1f);
  // Skips a copy that is no longer the current one.
  if (copy && target && copy == (myButton ? myButton->gameObject() : nullptr)) PlaceOver(copy, target);
}

Routine TutorialManager::ieWaitFor(int record, double goal) {
  while (true) {
    // Waits a frame before the first check, so RunStep has moved tutoNum on even if the goal is
    // already met.
    co_await NextFrame();
    auto* total = DataManager::duAchivementData.Find(record);
    if (total && (*total)->value > goal) break;
  }
  NextTutorial();
}
