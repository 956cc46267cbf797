/*
 * Fills in the callbacks through which the player data and the start sequence reach the interface,
 * garden, advertisements and tutorial, so the economy code need not know them. The callbacks fetch
 * the singletons when they run, so wiring may happen before those exist. Apart from quit they do
 * not test for null, so the singletons must exist before a hook is raised.
 */
#include "content/EconomyWiring.h"

#include "economy/DataManager.h"
#include "economy/GameManager.h"
#include "field/PlayManager.h"
#include "field/drops/ItemManager.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "rewards/ADManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIManager.h"

namespace {

// The interface's refresh of each screen.
void Refresh(DataManager::Screen screen) {
  UIManager* ui = UIManager::instance;
  // There is no default case: a screen added to the enum refreshes nothing until it gets a line
  // here.
  switch (screen) {
    case DataManager::Screen::Counters: ui->RefreshUpperUI(); break;
    case DataManager::Screen::Cats: ui->RefreshCatUI(); break;
    case DataManager::Screen::CatCount: ui->RefreshCatCount(); break;
    case DataManager::Screen::Buildings: ui->RefreshBuildingUI(); break;
    case DataManager::Screen::FishingSkills: ui->RefreshFishingSkillUI(); break;
    case DataManager::Screen::HeartPerMinute: ui->RefreshHeartPerMinute(); break;
    case DataManager::Screen::Objects: ui->RefreshObjectUI(); break;
  }
}

}  // namespace

void WireEconomy(DataManager& data, GameManager& game) {
  DataManager::EconomyHooks& hooks = data.hooks;
  hooks.refresh = Refresh;
  hooks.catCreated = [](int id) { PlayManager::instance->CreateOneCat(id); };
  hooks.buildingCreated = [](int id) {
    PlayManager* play = PlayManager::instance;
    // Creation comes first because it is what enters the building in dObjBuilding. If the lookup
    // still finds nothing, the placing is skipped.
    play->CreateOneBuilding(id);
    // A new building stands where its record says, at the garden's middle.
    if (GameObject** building = play->dObjBuilding.Find(id)) (*building)->transform.SetPosition({0.0f, -0.08f, 0.0f});
  };
  hooks.reviewPrompt = [] { UIManager::instance->uiPop->SetActive(true); };
  hooks.gain = [](int item, double value) { ItemManager::instance->RootItem(item, value); };
  hooks.gainAt = [](int item, double value, Vector3 pos) { ItemManager::instance->RootItem(item, value, pos); };
  hooks.gainFlying = [](int item, double value, Vector3 pos) {
    // The explicit fourth argument is what sets this apart from gainAt, which leaves it to its
    // default.
    ItemManager::instance->RootItem(item, value, pos, nullptr);
  };
  hooks.showAd = [](int ad) { ADManager::inst->ShowAD(ad); };
  hooks.miniGameClosed = [] { UIManager::instance->MiniGameClose(); };
  hooks.quit = [] {
    // Quitting must work even without an interface, so it then goes straight to the device.
    if (UIManager::instance)
      UIManager::instance->Quit();
    else
      Device::Quit();
  };

  game.buildScreen = [] {
    // Rows and garden objects are made before the refresh, which would otherwise miss them.
    UIManager::instance->CreateUIItems();
    PlayManager::instance->CreateAllObjs();
    UIManager::instance->RefreshAllUI();
  };
  game.startTutorial = [] { TutorialManager::instance->StartTutorial(); };
}
