#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Routine.h"
#include "platform/core/WallClock.h"
#include "startup/Singleton.h"

class BuildingUIItem;
class Button;
class Canvas;
class CatUIItem;
class GachaAnim;
class popGacha;
class ObjectUIItem;
class SkillUIItem;
class Image;
class RectTransform;
class Sprite;
class Text;

// The one controller of the interface over the garden: the top bar's
// counters and the summary labels, the four HUD groups that slide away when
// the garden has not been touched for 10 s, the stack of open panels and the
// back key, the pages and their tabs, the fishing panel's bite indicator, the
// sound switch, the review request and the full refresh.
//
// Every reference to a part of the interface is set by the scene.
class UIManager : public Manager<UIManager> {
 public:
  // Top-bar counters of the currencies fish, gold, hearts and diamonds.
  Text* txtFish = nullptr;
  Text* txtElixir = nullptr;
  Text* txtHeart = nullptr;
  Text* txtDia = nullptr;
  // Summary labels: cats owned, their total level, hearts per minute, gold per tap.
  Text* txtCatCount = nullptr;
  Text* txtCatLevel = nullptr;
  Text* txtHeartPerMinute = nullptr;
  Text* txtCoinPerTouch = nullptr;

  // The top bar slides up; the three button groups slide sideways.
  RectTransform* canvasUpper = nullptr;
  RectTransform* canvasGameUpleft = nullptr;
  RectTransform* canvasGameUpright = nullptr;
  RectTransform* canvasGameDown = nullptr;

  // Open panels, the last opened at the back.
  std::vector<GameObject*> Popups;
  // True from the first OpenPopup until ClosePopup empties the stack.
  bool popupOn = false;
  RoutineHandle crCanvasGameComeout;
  // False while the tutorial runs: the HUD then never slides away.
  bool tutorialEnded = false;
  // Told each time the tutorial is found over or ends (at start for a
  // returning player); wired by the scene.
  std::vector<std::function<void()>> tutorialEndListeners;
  // The tutorial's object; when it is not there or not active at start, the
  // tutorial is over.
  GameObject* tutorialManager = nullptr;

  GameObject* pages = nullptr;
  std::vector<GameObject*> pageTabs;
  // One drawing layer per tab button, indexed as pageTabs.
  std::vector<Canvas*> pageButtonsCanvas;
  GameObject* popupInfo = nullptr;
  GameObject* fishingUI = nullptr;
  GameObject* fishingUpgradeUI = nullptr;
  // Shown when the last thrown bobber has a bite waiting.
  GameObject* fishBubble = nullptr;
  RoutineHandle crBobber;

  Image* imgsoundToggle = nullptr;
  Sprite* spOn = nullptr;
  Sprite* spOff = nullptr;

  // The review request: its button, the part that offers it, the prompt's
  // message and the prompt itself (shown once by DataManager.ReviewCheck).
  Button* btnReview = nullptr;
  GameObject* uiReview = nullptr;
  Text* reviewA = nullptr;
  GameObject* uiPop = nullptr;
  // The store page the review button opens (PURRVALE_STORE_URL of the build).
  std::string storeURL = PURRVALE_STORE_URL;

  // The draw presenter and the draw offer panel.
  GachaAnim* gachaAnim = nullptr;
  popGacha* gachaOffer = nullptr;

  // The quit confirmation.
  GameObject* exitObj = nullptr;
  // Leaves a full-screen activity on the back key; false when none is open
  // (wired by the scene).
  std::function<bool()> leaveActivity;
  // Cancels the edit on the back key; false when the garden is not being
  // edited (wired by the scene).
  std::function<bool()> leaveEdit;
  // Small dialogs that lie over the panels (a confirmation): the back key
  // closes a shown one before anything under it.
  std::vector<GameObject*> dialogs;
  // A mini-game holds the screen; whether it locked the view, and whether the
  // HUD was shown when it opened.
  bool bMiniGame = false;
  bool bMiniGameView = false;
  bool bMiniGameHud = false;
  // The whole game-screen interface (edit mode and the tutorial hide it).
  GameObject* gameCanvas = nullptr;
  // Parents of reward pop-ups and dropped goods, and the pooled pop-up templates.
  GameObject* overUI = nullptr;
  GameObject* fishCanvas = nullptr;
  // Pop-ups of gains without a place of their own (a claim on a board): drawn over open panels.
  GameObject* overPanels = nullptr;
  GameObject* getItem = nullptr;
  GameObject* getFail = nullptr;
  GameObject* guageCircle = nullptr;

  // The collection lists: their containers, the row templates (one copy
  // per table entry, made once at start) and the rows by id, in table order.
  GameObject* uiParentOwnCat = nullptr;
  GameObject* uiParentNotOwnCat = nullptr;
  GameObject* uiParentBuilding = nullptr;
  GameObject* uiParentObjectOwn = nullptr;
  GameObject* uiParentObjectNotOwn = nullptr;
  GameObject* preCatUIItem = nullptr;
  GameObject* preBuildingUIItem = nullptr;
  GameObject* preObjectUIItem = nullptr;
  // The fishing-skill rows; row i is skill 4000000 + i.
  std::vector<SkillUIItem*> skillUIItem;
  OrderedMap<int, GameObject*> dCatUIItem;
  OrderedMap<int, CatUIItem*> dCreatedCatUI;
  OrderedMap<int, BuildingUIItem*> dBuildingUI;
  OrderedMap<int, ObjectUIItem*> dObjectUI;

  // Fixed labels that follow the language (see RefreshLocalizingTexts).
  std::vector<Text*> fishings;
  std::vector<Text*> Shops;
  std::vector<Text*> Options;
  std::vector<Text*> Dailys;
  // The other labels of the HUD and its panels, each with its text's id.
  struct LocalizedLabel {
    Text* label;
    int id;
    // Shows the row's Description instead of its Name.
    bool description = false;
  };
  std::vector<LocalizedLabel> Huds;

  // Text ids of the labels.
  static constexpr int kOptionsText = 9000000;
  // The prompt's thanks after the review button.
  static constexpr int kReviewThanksText = 9002100;

  void Start() override;
  void Update() override;

  void RefreshUpperUI();
  void RefreshCoinPerTouch();
  void RefreshHeartPerMinute();

  // The tutorial is over: sets tutorialEnded and tells the listeners.
  void TutorialEnded();

  void RestartCoroutineCanvasGameComeout();
  void CanvasComein();
  void CanvasComeout();

  void OpenPopup(GameObject* panel);
  void ClosePopup();
  // Takes panels that were hidden some other way (their own button, the
  // game making way for the garden) off the stack.
  void ForgetClosedPanels();
  void Quit();

  void PageOpen();
  void PageClose();
  void BtnPageTab(int num);

  void OpenInfo(int id);
  void CloseInfo();

  void FishingOpen();
  void FishingClose();
  void StartBobberTimer(const LocalDateTime& time);

  // A care mini-game takes the screen: the HUD goes; with lockView the view
  // is saved, zoomed fully out and its zoom locked. Once per game: a second
  // call before the close changes nothing.
  void MiniGameOpen(bool lockView = true);
  // The view (if locked) and the HUD come back; nothing when no game is open.
  void MiniGameClose();

  void BtnSoundToggle();
  void SoundOn();
  void SoundOff();

  void Review();
  void OpenURL(int myurl);

  void RefreshAllUI();
  void CreateUIItems();

  // The collection lists: rows made once, then full passes over each list.
  void CreateCatUI();
  void CreateBuildingUI();
  void CreateObjectUI();
  void RefreshCatUI();
  void RefreshCatCount();
  int SumCatLevel() const;
  void SortCatUI();
  void RefreshBuildingUI();
  void RefreshObjectUI();
  void RefreshFishingSkillUI();
  // The labels of a copy of a row template that stand where the template's
  // language-following labels stand, with their text ids; FollowLanguage
  // adds them to Huds.
  std::vector<LocalizedLabel> CopyLabels(const GameObject* from, GameObject* copy);
  void FollowLanguage(const GameObject* from, GameObject* copy);
  // id is the skill row's index from 0.
  void BtnFishingSkillLevelUp(int id);

  void BtnLanguageChange();
  void RefreshLocalizingTexts();

 private:
  // The back key, on the frame it goes down.
  void BackKey();
  // The stack is empty: the HUD comes back and its idle wait starts again.
  void NoPanelOpen();
  Routine ieCanvasGameComeout();
  Routine ieBobber(double biteAt);
  // Creates the sound record (on) when it is missing.
  double SoundSetting();
};
