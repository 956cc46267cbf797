#include "tutorial/TutorialManager.h"

#include <string>

#include "economy/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Text.h"
#include "ui/BoostButton.h"
#include "ui/OnPointerClickPopupClose.h"
#include "ui/PopupInfo.h"
#include "ui/UIManager.h"

namespace {

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

std::string Description(int id) {
  const auto* table = DataManager::dSelectedLanguage;
  const LanguageData* row = table ? table->Find(id) : nullptr;
  return row ? row->Description : "";
}

// The middle of an element on the screen, and its size there.
void ScreenRect(GameObject* o, Vector2& centre, Vector2& size) {
  Vector3 c[4];
  o->GetComponent<RectTransform>()->GetWorldCorners(c);
  centre = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  size = {c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace

void TutorialManager::StartTutorial() {
  if (UIManager::instance) UIManager::instance->tutorialEnded = false;
  tutoNum = DataManager::instance ? DataManager::instance->uTutorialData->Count : 0;
  NextTutorial();
}

void TutorialManager::NextTutorial() {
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
    if (UIManager* ui = UIManager::instance) {
      ui->tutorialEnded = true;
      ui->RestartCoroutineCanvasGameComeout();
    }
    Show(lake, true);
    Show(blind, false);
    Show(canvasGame, true);
    GameObject::Destroy(gameObject());
  }
  if (tutoBubble) tutoBubble->transform.localPosition = {};
  Show(TutoUIA, false);
  Show(TutoUIB, false);
  Show(TutoUIC, false);
  if (ended_) return;
  RunStep(tutoNum);
}

void TutorialManager::RunStep(int step) {
  // Plain steps: bubble height, text, then a talk (-1) or a target to point at.
  struct Plain {
    int step;
    float y;
    int target;
    int save;
  };
  static const Plain plain[] = {
      {0, 0, -1, 0},    {1, 0, -1, 0},    {2, 0, -1, 0},     {3, 0, -1, 0},     {4, 0, -1, 0},    {5, 0, 0, 0},
      {7, 0, -1, 9},    {8, 0, 2, 0},     {9, 0, 3, 0},      {13, 600, 6, 0},   {14, 0, 7, 16},   {15, 0, 8, 0},
      {18, 0, 0, 0},    {19, 0, 9, 0},    {22, 0, 14, 24},   {23, 0, 2, 0},     {24, 0, -1, 0},   {25, 0, -1, 0},
      {26, -300, 0, 0}, {27, -300, 12, 0}, {28, 0, -1, 31},  {29, 0, -1, 0},    {30, 0, 2, 0},    {31, 0, 13, 0},
  };
  // Steps 0 to 10 say 6000000 + step; steps 11 and 16 have guide panels instead.
  int text = 6000000 + (step <= 10 ? step : step < 16 ? step - 1 : step - 2);
  for (const Plain& p : plain) {
    if (p.step != step) continue;
    Say(text, p.y, p.target < 0);
    if (p.save) SaveTuto(p.save);
    if (p.target >= 0) CopyButton(p.target);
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
      StartCoroutine(crTutoGetFish, ieWaitFor(0, 960));
      break;
    case 12:
      ShowFishingButtons(true);
      Say(text, 0, false);
      CopyButton(5);
      break;
    case 16:
      if (UIManager::instance) Show(UIManager::instance->gameCanvas, false);
      Show(lake, false);
      Guide(TutoUIB, 6001001);
      StartCoroutine(crTutoGetGold, ieWaitFor(1, 2504));
      break;
    case 17:
      if (UIManager::instance) Show(UIManager::instance->gameCanvas, true);
      Show(lake, true);
      Say(text, 0, true);
      SaveTuto(17);
      break;
    case 20:
      Say(text, -300, false);
      Invoke("BuildingTuto", 0.2f, [this] { BuildingTuto(); });
      break;
    case 21:
      Say(text, 600, false);
      if (PopupInfo::instance)
        CopyButton(PopupInfo::instance->btnLevelUp, [] {
          if (DataManager::instance) DataManager::instance->LevelUpBuilding(2000000, 1);
        });
      break;
    case 32:
      Say(text, 0, true);
      SaveTuto(99);
      tutoNum = 99;
      return;
    default: break;
  }
  tutoNum += 1;
}

void TutorialManager::Say(int textId, float bubbleY, bool talk) {
  if (tutoBubble) tutoBubble->transform.localPosition = {0.0f, bubbleY, 0.0f};
  if (auto* r = tutoBubble ? tutoBubble->GetComponent<RectTransform>() : nullptr) r->anchoredPosition = {0.0f, bubbleY};
  if (tutoConText) tutoConText->text = Description(textId);
  Show(tutoBubble, true);
  if (talk && tutoButton) Show(tutoButton->gameObject(), true);
}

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
  Button* target = num >= 0 && num < int(newTargetButtons.size()) ? newTargetButtons[std::size_t(num)] : nullptr;
  Highlight(target, nullptr, 1.5f, true, false);
}

void TutorialManager::CopyButton(Button* obj, dele voiddele) { Highlight(obj, std::move(voiddele), 1.5f, true, false); }

void TutorialManager::BuildingTuto() {
  UIManager* ui = UIManager::instance;
  if (!ui || !ui->uiParentBuilding || ui->uiParentBuilding->children().empty()) return;
  Button* row = ui->uiParentBuilding->children().front()->GetComponent<Button>();
  CopyButton(row, [] {
    if (UIManager::instance) UIManager::instance->OpenInfo(2000000);
  });
}

void TutorialManager::SaveTuto(int num) {
  DataManager* data = DataManager::instance;
  if (!data) return;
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
    if (voiddele) voiddele();
    NextTutorial();
  });
  PlaceOver(copy, original);
  if (realign) StartCoroutine(ctBtnMove, ieBtnMove(copy, original));

  if (preCatHand) {
    catHand = GameObject::Instantiate(*preCatHand, copy);
    catHand->name = "catHand";
    catHand->SetActive(true);
    if (auto* r = catHand->GetComponent<RectTransform>()) {
      r->anchorMin = r->anchorMax = {0.5f, 0.5f};
      r->anchoredPosition = {0.0f, handUnits * kUnit};
    }
  }
}

void TutorialManager::PlaceOver(GameObject* copy, GameObject* target) {
  Canvas::ForceUpdateCanvases();
  auto* r = copy->GetComponent<RectTransform>();
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  if (!r || !canvas || !target->GetComponent<RectTransform>()) return;
  float scale = canvas->rootCanvas()->scaleFactor();
  if (scale <= 0) return;
  Vector2 at, size, blindAt, blindSize;
  ScreenRect(target, at, size);
  ScreenRect(blind, blindAt, blindSize);
  r->anchorMin = r->anchorMax = {0.5f, 0.5f};
  r->pivot = {0.5f, 0.5f};
  r->sizeDelta = size / scale;
  r->anchoredPosition = (at - blindAt) / scale;
  copy->transform.localScale = {1.0f, 1.0f, 1.0f};
  copy->transform.localEulerAngles = {};
}

Routine TutorialManager::ieBtnMove(GameObject* copy, GameObject* target) {
  co_await WaitForSeconds(0.1f);
  if (copy && target && copy == (myButton ? myButton->gameObject() : nullptr)) PlaceOver(copy, target);
}

Routine TutorialManager::ieWaitFor(int record, double goal) {
  while (true) {
    co_await NextFrame();
    auto* total = DataManager::duAchivementData.Find(record);
    if (total && (*total)->value > goal) break;
  }
  NextTutorial();
}
