#include "ui/UIManager.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "draw/GachaAnim.h"
#include "economy/DataManager.h"
#include "economy/NumberFormat.h"
#include "fishing/FishingManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/WidgetHelpers.h"
#include "startup/CSVLoader.h"
#include "ui/PopupInfo.h"

namespace {

constexpr int kSoundItem = 99;
constexpr int kLanguageItem = 100;

// How long the HUD waits for a touch before it leaves, and how long the
// groups take to come in and to leave.
constexpr float kIdleSeconds = 10.0f;
constexpr float kComeinSeconds = 0.5f;
constexpr float kComeoutSeconds = 3.0f;
// Where the groups go when they leave.
constexpr float kUpperOut = 200.0f;
constexpr float kSideOut = 1000.0f;

// The bottom group sits in the middle: on a screen wider than the canvas's
// reference layout it goes further, by the extra half width, to leave the
// screen all the same.
float BottomOut(const RectTransform* group) {
  const RectTransform* screen = group ? group->parentRect() : nullptr;
  const Canvas* canvas = nullptr;
  for (GameObject* p = screen ? screen->gameObject() : nullptr; p && !canvas; p = p->parent())
    canvas = p->GetComponent<Canvas>();
  if (!canvas) return kSideOut;
  return kSideOut + std::max(0.0f, (screen->rect().width - canvas->referenceResolution.x) * 0.5f);
}

// Drawing orders of the selected tab button (over the page body) and the others.
constexpr int kTabSelectedOrder = 1051;
constexpr int kTabOrder = 950;

// Full-screen panels and activities take the pinch and wheel zoom away.
void SetControllable(bool on) { ControlManager_Unified::instance->controllable = on; }

double ItemValue(int id) {
  auto* item = DataManager::duItemData.Find(id);
  return item ? (*item)->value : 0.0;
}

// Stops whatever the group is doing where it is, without finishing it.
void StopGroup(RectTransform* group) {
  Tweens::Pause(group);
  Tweens::Kill(group, false);
}

void SlideX(RectTransform* group, float x, float seconds) {
  if (!group) return;
  Tweens::To(
      group, [group] { return group->anchoredPosition.x; }, [group](float v) { group->anchoredPosition.x = v; }, x,
      seconds);
}

void SlideY(RectTransform* group, float y, float seconds) {
  if (!group) return;
  Tweens::To(
      group, [group] { return group->anchoredPosition.y; }, [group](float v) { group->anchoredPosition.y = v; }, y,
      seconds);
}

// The Name (or Description) of a row of the selected text table.
const LanguageData* Row(int id) {
  const auto* table = DataManager::dSelectedLanguage;
  const LanguageData* row = table ? table->Find(id) : nullptr;
  if (!row) Log::Warning("no text " + std::to_string(id));
  return row;
}

void SetName(const std::vector<Text*>& labels, size_t index, int id) {
  if (index >= labels.size() || !labels[index]) return;
  if (const LanguageData* row = Row(id)) labels[index]->text = row->Name;
}

void SetDescription(const std::vector<Text*>& labels, size_t index, int id) {
  if (index >= labels.size() || !labels[index]) return;
  if (const LanguageData* row = Row(id)) labels[index]->text = row->Description;
}

}  // namespace

void UIManager::Start() {
  if (instance != this) return;
  if (!tutorialManager || !tutorialManager->activeInHierarchy()) TutorialEnded();
  RestartCoroutineCanvasGameComeout();
}

void UIManager::TutorialEnded() {
  tutorialEnded = true;
  for (const auto& listener : tutorialEndListeners) listener();
}

void UIManager::Update() {
  if (instance != this) return;
  ForgetClosedPanels();
  if (Input::GetKeyDown(KeyCode::Escape)) BackKey();
}

// The device's back key closes what is on top: a draw's reveal steps on,
// then the quit question, a dialog, the review prompt; while the guide runs
// nothing it leads through closes (it may only ask to quit); then the info
// popup, a mini-game, the edit, the top panel; with nothing open it asks
// whether to quit.
void UIManager::BackKey() {
  if (gachaAnim && gachaAnim->IsOpen()) {
    gachaAnim->Back();
    return;
  }
  if (exitObj && exitObj->activeSelf()) {
    Show(exitObj, false);
    return;
  }
  for (GameObject* dialog : dialogs)
    if (dialog && dialog->activeSelf()) {
      Show(dialog, false);
      return;
    }
  if (uiPop && uiPop->activeSelf()) {
    Show(uiPop, false);
    return;
  }
  if (tutorialEnded) {
    if (popupInfo && popupInfo->activeSelf()) {
      CloseInfo();
      return;
    }
    if (leaveActivity && leaveActivity()) return;
    if (leaveEdit && leaveEdit()) return;
    if (!Popups.empty()) {
      ClosePopup();
      return;
    }
  }
  Show(exitObj, true);
}

// ---- Counters and summary labels -----------------------------------------

void UIManager::RefreshUpperUI() {
  SetText(txtFish, NumberFormat::General(ItemValue(0)));
  SetText(txtElixir, NumberFormat::General(ItemValue(1)));
  SetText(txtHeart, NumberFormat::General(ItemValue(2)));
  SetText(txtDia, NumberFormat::General(ItemValue(3)));
}

void UIManager::RefreshCoinPerTouch() {
  SetText(txtCoinPerTouch, NumberFormat::General(DataManager::instance->CalTouchCoin()) + "/t");
}

void UIManager::RefreshHeartPerMinute() {
  SetText(txtHeartPerMinute, NumberFormat::General(DataManager::instance->CalCatAllHeartPerMinute()) + "/m");
}

void UIManager::RefreshCatCount() {
  DataManager* data = DataManager::instance;
  int cats = int(CSVLoader::dCatData.size());
  SetText(txtCatCount, std::to_string(data->uCatData.size()) + "/" + std::to_string(cats));
  SetText(txtCatLevel, NumberFormat::Level(SumCatLevel()) + "/" + std::to_string(8 * cats));
  RefreshHeartPerMinute();
  data->ReviewCheck();
}

int UIManager::SumCatLevel() const {
  int sum = 0;
  for (const auto& cat : DataManager::instance->uCatData) sum += cat->level;
  return sum;
}

// ---- The idle slide -------------------------------------------------------

void UIManager::RestartCoroutineCanvasGameComeout() {
  if (!tutorialEnded) return;
  CanvasComein();
  StartCoroutine(crCanvasGameComeout, ieCanvasGameComeout());
}

Routine UIManager::ieCanvasGameComeout() {
  co_await WaitForSeconds(kIdleSeconds);
  CanvasComeout();
}

void UIManager::CanvasComein() {
  for (RectTransform* group : {canvasUpper, canvasGameUpleft, canvasGameUpright, canvasGameDown})
    if (group) StopGroup(group);
  SlideY(canvasUpper, 0.0f, kComeinSeconds);
  SlideX(canvasGameUpleft, 0.0f, kComeinSeconds);
  SlideX(canvasGameUpright, 0.0f, kComeinSeconds);
  SlideX(canvasGameDown, 0.0f, kComeinSeconds);
}

void UIManager::CanvasComeout() {
  for (RectTransform* group : {canvasUpper, canvasGameUpleft, canvasGameUpright, canvasGameDown})
    if (group) StopGroup(group);
  // The counters stay while a panel is open.
  if (!popupOn) SlideY(canvasUpper, kUpperOut, kComeoutSeconds);
  SlideX(canvasGameUpleft, -kSideOut, kComeoutSeconds);
  SlideX(canvasGameUpright, kSideOut, kComeoutSeconds);
  SlideX(canvasGameDown, BottomOut(canvasGameDown), kComeoutSeconds);
}

// ---- Panels and the back key ---------------------------------------------

void UIManager::OpenPopup(GameObject* panel) {
  ForgetClosedPanels();
  // The HUD stays where it is while panels are open.
  StopCoroutine(crCanvasGameComeout);
  popupOn = true;
  // Opening the top panel again (the quest board after a claim) keeps one
  // entry, so one back key still closes it.
  if (Popups.empty() || Popups.back() != panel) Popups.push_back(panel);
  Show(panel, true);
}

void UIManager::ClosePopup() {
  ForgetClosedPanels();
  if (!Popups.empty()) {
    GameObject* top = Popups.back();
    Popups.pop_back();
    // The open fishing screen closes as its own button closes it: the view
    // and the zoom come back and the lake falls silent.
    if (top && top == fishingUI && top->activeSelf())
      FishingClose();
    else
      Show(top, false);
  }
  if (Popups.empty()) NoPanelOpen();
}

void UIManager::ForgetClosedPanels() {
  auto closed = std::remove_if(Popups.begin(), Popups.end(), [](GameObject* p) { return !p || !p->activeSelf(); });
  if (closed == Popups.end()) return;
  Popups.erase(closed, Popups.end());
  if (Popups.empty()) NoPanelOpen();
}

void UIManager::NoPanelOpen() {
  CanvasComein();
  popupOn = false;
  RestartCoroutineCanvasGameComeout();
}

void UIManager::Quit() { Device::Quit(); }

// The pages take the zoom while they are shown (their CameraLock), however
// they close.
void UIManager::PageOpen() { OpenPopup(pages); }

void UIManager::PageClose() {
  Show(pages, false);
  ForgetClosedPanels();
}

void UIManager::BtnPageTab(int num) {
  if (num < 0 || size_t(num) >= pageTabs.size()) return;
  for (size_t i = 0; i < pageTabs.size(); ++i) {
    Show(pageTabs[i], false);
    if (i < pageButtonsCanvas.size() && pageButtonsCanvas[i]) pageButtonsCanvas[i]->sortingOrder = kTabOrder;
  }
  Show(pageTabs[size_t(num)], true);
  if (size_t(num) < pageButtonsCanvas.size() && pageButtonsCanvas[size_t(num)])
    pageButtonsCanvas[size_t(num)]->sortingOrder = kTabSelectedOrder;
}

// The info popup takes the zoom while it is shown (its CameraLock): with no
// info popup, or nothing to show, the zoom stays.
void UIManager::OpenInfo(int id) { PopupInfo::instance->Open(id); }

void UIManager::CloseInfo() { Show(popupInfo, false); }

// ---- Fishing --------------------------------------------------------------

void UIManager::FishingOpen() {
  ControlManager_Unified::instance->MaxCameraSize();
  SetControllable(false);
  Show(fishBubble, false);
  OpenPopup(fishingUI);
}

void UIManager::FishingClose() {
  ControlManager_Unified::instance->ResetCameraSize();
  Show(fishingUI, false);
  ForgetClosedPanels();
  SetControllable(true);
  SoundManager::instance->Stop_Lake();
  // A bite left on the water is waiting in the garden's bubble.
  if (FishingManager::instance->HasBite()) Show(fishBubble, true);
}

void UIManager::StartBobberTimer(const LocalDateTime& time) {
  StartCoroutine(crBobber, ieBobber(WallClock::ToSeconds(time)));
}

Routine UIManager::ieBobber(double biteAt) {
  co_await WaitUntil([biteAt] { return WallClock::NowSeconds() > biteAt; });
  // On the open fishing screen the bite shows on the water; closing it tells
  // the bubble whether one is left.
  if (!fishingUI || !fishingUI->activeSelf()) Show(fishBubble, true);
}

// ---- Mini-games -----------------------------------------------------------

void UIManager::MiniGameOpen(bool lockView) {
  // A second open would save the zoomed-out view over the player's.
  if (bMiniGame) return;
  bMiniGame = true;
  bMiniGameView = lockView;
  if (lockView) {
    ControlManager_Unified::instance->MaxCameraSize();
    SetControllable(false);
  }
  // The HUD's buttons would lie over the game.
  bMiniGameHud = gameCanvas && gameCanvas->activeSelf();
  Show(gameCanvas, false);
}

void UIManager::MiniGameClose() {
  if (!bMiniGame) return;
  bMiniGame = false;
  if (bMiniGameView) {
    ControlManager_Unified::instance->ResetCameraSize();
    SetControllable(true);
  }
  bMiniGameView = false;
  if (bMiniGameHud) Show(gameCanvas, true);
  RestartCoroutineCanvasGameComeout();
}

// ---- Sound ----------------------------------------------------------------

double UIManager::SoundSetting() {
  DataManager* data = DataManager::instance;
  if (!DataManager::duItemData.ContainsKey(kSoundItem)) {
    data->CreateItemData(kSoundItem);
    data->SetItemValue(kSoundItem, 1);
  }
  return ItemValue(kSoundItem);
}

void UIManager::BtnSoundToggle() {
  DataManager* data = DataManager::instance;
  if (SoundSetting() != 0) {
    data->SetItemValue(kSoundItem, 0);
    SoundOff();
  } else {
    data->SetItemValue(kSoundItem, 1);
    SoundOn();
  }
}

void UIManager::SoundOn() {
  if (imgsoundToggle) imgsoundToggle->sprite = spOn;
  SoundManager::instance->MuteOn();
}

void UIManager::SoundOff() {
  if (imgsoundToggle) imgsoundToggle->sprite = spOff;
  SoundManager::instance->MuteOff();
}

// ---- Review ---------------------------------------------------------------

void UIManager::Review() {
  OpenURL(0);
  // The review state has its own record; the sound switch is not touched.
  DataManager* data = DataManager::instance;
  if (!DataManager::duItemData.ContainsKey(DataManager::kReviewItem)) data->CreateItemData(DataManager::kReviewItem);
  data->SetItemValue(DataManager::kReviewItem, 0);
  if (btnReview) btnReview->interactable = false;
  Show(uiReview, false);
  Show(uiPop, false);
  if (reviewA)
    if (const LanguageData* row = Row(kReviewThanksText)) reviewA->text = row->Name;
}

void UIManager::OpenURL(int myurl) {
  if (myurl == 0) Device::OpenURL(storeURL);
}

// ---- Texts and the full refresh -------------------------------------------

void UIManager::BtnLanguageChange() {
  DataManager* data = DataManager::instance;
  if (!DataManager::duItemData.ContainsKey(kLanguageItem)) data->CheckLanguage();
  // Korean, English, Korean..., saved at once (a quit right after keeps it).
  double next = (*DataManager::duItemData.Find(kLanguageItem))->value + 1;
  data->SetItemValue(kLanguageItem, next > 1 ? 0 : next);
  data->CheckLanguage();
  RefreshAllUI();
}

void UIManager::RefreshLocalizingTexts() {
  SetName(fishings, 0, 4000000);
  for (size_t i = 0; i < 3; ++i) {
    SetName(fishings, 1 + 2 * i, 4000001 + int(i));
    SetDescription(fishings, 2 + 2 * i, 4000001 + int(i));
  }

  for (size_t i = 0; i < 32; ++i) SetName(Shops, i, 5000000 + int(i));
  SetName(Shops, 32, 5000032);
  SetName(Shops, 33, 5000033);
  SetDescription(Shops, 34, 5000032);
  SetDescription(Shops, 35, 5001004);
  SetDescription(Shops, 36, 5000033);
  SetDescription(Shops, 37, 5001003);
  SetName(Shops, 38, 5000034);
  SetDescription(Shops, 39, 5000035);
  SetDescription(Shops, 40, 5000034);

  for (size_t i = 0; i < Options.size(); ++i) SetName(Options, i, kOptionsText + int(i));

  SetName(Dailys, 0, 9001000);
  for (size_t i = 0; i < 6; ++i) {
    SetName(Dailys, 1 + 2 * i, 9001001 + int(i));
    SetDescription(Dailys, 2 + 2 * i, 9001001 + int(i));
  }

  for (const LocalizedLabel& hud : Huds)
    if (hud.label)
      if (const LanguageData* row = Row(hud.id)) hud.label->text = hud.description ? row->Description : row->Name;
}

void UIManager::RefreshAllUI() {
  RefreshUpperUI();
  RefreshCatUI();
  RefreshBuildingUI();
  Show(fishingUpgradeUI, true);
  RefreshFishingSkillUI();
  Show(fishingUpgradeUI, false);
  RefreshCatCount();
  RefreshCoinPerTouch();
  RefreshHeartPerMinute();
  RefreshLocalizingTexts();
  if (SoundSetting() != 0)
    SoundOn();
  else
    SoundOff();
}

void UIManager::CreateUIItems() {
  CreateCatUI();
  CreateBuildingUI();
  CreateObjectUI();
}
