/*
 * Fills hook objects with small lambdas, so that the garden, the controls, the boosts and the
 * quests can reach the interface without knowing its classes. WireField and WireControl look up
 * the current instance at each call and do nothing, or answer null or false, when there is none.
 * WireBoosts and WireQuestBoard instead bind one given manager to one given view by reference.
 */
#include "content/ScreenWiring.h"

#include "duties/minigames/MiniGameComplete.h"
#include "economy/BuffManager.h"
#include "economy/DailyQuestManager.h"
#include "field/ScreenHooks.h"
#include "field/drops/ItemManager.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"
#include "ui/BuffHud.h"
#include "ui/DailyQuestBoard.h"
#include "ui/Popup.h"
#include "ui/PopupInfo.h"
#include "ui/UIManager.h"

namespace {

// Gives the pointer as it is held by the interface at that moment, which may itself be null. A
// value outside the enum falls through to the final null.
GameObject* PartOf(const UIManager& ui, ScreenHooks::Part part) {
  switch (part) {
    case ScreenHooks::Part::OverUI: return ui.overUI;
    case ScreenHooks::Part::OverPanels: return ui.overPanels;
    case ScreenHooks::Part::GetItem: return ui.getItem;
    case ScreenHooks::Part::GetFail: return ui.getFail;
    case ScreenHooks::Part::GaugeCircle: return ui.guageCircle;
    case ScreenHooks::Part::GameCanvas: return ui.gameCanvas;
    case ScreenHooks::Part::Pages: return ui.pages;
    case ScreenHooks::Part::PopupInfo: return ui.popupInfo;
  }
  return nullptr;
}

// Runs fn on the interface, if there is one.
template <class Fn>
void OnUi(Fn&& fn) {
  if (UIManager::instance) fn(*UIManager::instance);
}

// These lambdas keep no pointer to the interface, so they stay valid when it is replaced.
// Assigning a hook overwrites the former one, so a repeated call does not stack handlers.
void WireField() {
  ScreenHooks& hooks = ScreenHooks::Get();
  hooks.part = [](ScreenHooks::Part part) {
    return UIManager::instance ? PartOf(*UIManager::instance, part) : nullptr;
  };
  hooks.tutorialEnded = [] { return UIManager::instance && UIManager::instance->tutorialEnded; };
  hooks.refreshBuildings = [] { OnUi([](UIManager& ui) { ui.RefreshBuildingUI(); }); };
  hooks.refreshCats = [] { OnUi([](UIManager& ui) { ui.RefreshCatUI(); }); };
  hooks.openInfo = [](int id) { OnUi([id](UIManager& ui) { ui.OpenInfo(id); }); };
  hooks.infoType = [](eInfoType type) {
    // PopupInfo has its own instance and is checked apart from UIManager; without one the type is
    // dropped.
    if (PopupInfo::instance) PopupInfo::instance->myType = type;
  };
  hooks.miniGameOpen = [](bool lockView) { OnUi([lockView](UIManager& ui) { ui.MiniGameOpen(lockView); }); };
  hooks.miniGameClose = [] { OnUi([](UIManager& ui) { ui.MiniGameClose(); }); };
  hooks.fishingOpen = [] { OnUi([](UIManager& ui) { ui.FishingOpen(); }); };
  // Capturing time by reference is enough because OnUi runs the inner lambda before it returns.
  hooks.bobberTimer = [](const LocalDateTime& time) { OnUi([&time](UIManager& ui) { ui.StartBobberTimer(time); }); };
}

void WireControl() {
  ControlManager_Unified::Hooks& hooks = ControlManager_Unified::hooks;
  hooks.editMode = [] { return EditManager::instance && EditManager::instance->editMode; };
  hooks.tapGold = [](double value, Vector3 point) {
    if (ItemManager::instance) ItemManager::instance->RootItem(1, value, point);
  };
  hooks.closeObjectHud = [] {
    if (EditManager::instance) EditManager::instance->ObejctHudClose();
  };
  hooks.pressed = [] { OnUi([](UIManager& ui) { ui.RestartCoroutineCanvasGameComeout(); }); };
  // state follows the last panel opened or closed.
  hooks.listen = [](ControlManager_Unified& control) {
    // The control serves as the key of the subscription and is also captured by reference. It must
    // therefore be passed to forget, with the same address, before it is destroyed, or the next
    // panel change would call a dead object.
    Popup::popupOn.Add(&control, [&control](int num) { control.SetState(num); });
  };
  hooks.forget = [](ControlManager_Unified& control) { Popup::popupOn.Remove(&control); };
}

}  // namespace

void WireScreens() {
  WireField();
  WireControl();
}

// The lambdas hold hud by reference, so it has to live as long as buff can raise these hooks.
void WireBoosts(BuffManager& buff, BuffHud& hud) {
  BuffManager::BuffHooks& hooks = buff.hooks;
  hooks.running = [&hud](int id, const std::string& countdown) { hud.Running(id, countdown); };
  hooks.ended = [&hud](int id) { hud.Ended(id); };
  hooks.freeDrawTaken = [&hud](int id) { hud.FreeDrawTaken(id); };
  hooks.giftBox = [&hud](bool due) { hud.GiftBox(due); };
  hooks.miniGamePaid = [](GameObject* panel) {
    // The lookup may find no game for the panel, and then nothing is hidden.
    if (GameObject* game = MiniGameComplete::GamePanelOf(panel)) game->SetActive(false);
  };
}

// As with the boosts, board is held by reference and must outlive the hooks of quests.
void WireQuestBoard(DailyQuestManager& quests, DailyQuestBoard& board) {
  DailyQuestManager::QuestHooks& hooks = quests.hooks;
  hooks.quest = [&board](int id, double diaValue, int questMaxValue) { board.Quest(id, diaValue, questMaxValue); };
  hooks.opened = [&board] { board.Opened(); };
  hooks.changed = [&board] { board.Changed(); };
}
