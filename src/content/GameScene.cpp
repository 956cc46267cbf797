#include "content/GameScene.h"

#include "content/CatTemplate.h"
#include "content/CollectionPage.h"
#include "content/DailyQuestBoard.h"
#include "content/EconomyWiring.h"
#include "content/FishingScene.h"
#include "content/GachaReveal.h"
#include "content/GardenEvents.h"
#include "content/GardenScene.h"
#include "content/Hud.h"
#include "content/ImageSetup.h"
#include "content/InfoPopup.h"
#include "content/MiniGameScenes.h"
#include "content/ObjectHud.h"
#include "content/ScreenWiring.h"
#include "content/ShopPage.h"
#include "content/SoundSetup.h"
#include "content/TutorialOverlay.h"
#include "draw/ObjPool.h"
#include "economy/BuffManager.h"
#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "economy/GameManager.h"
#include "economy/GoogleManager.h"
#include "economy/TimeManager.h"
#include "field/PlayManager.h"
#include "field/drops/ItemManager.h"
#include "field/edit/EditManager.h"
#include "fishing/FishingManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "rewards/ADManager.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/BuffHud.h"
#include "ui/UIManager.h"

namespace {

// Puts each manager on an object of its own. The returned pointer serves the steps here that set
// the manager up; other builders use the class's instance.
template <class T>
T* AddManager(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

void BuildGameScene() {
  // Presses on the garden land on colliders: cats, buildings, bubbles.
  Physics2D::UseForPointerHits();
  WireScreens();

  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform.localPosition = {0.0f, 0.0f, -10.0f};
  camera->AddComponent<Camera>();

  BuildSoundManager();

  GameManager* game = AddManager<GameManager>("GameManager");
  AddManager<CSVLoader>("CSVLoader");
  FillImageManager(AddManager<ImageManager>("ImageManager"));
  DataManager* data = AddManager<DataManager>("DataManager");
  WireEconomy(*data, *game);
  AddManager<TimeManager>("TimeManager");
  UIManager* ui = AddManager<UIManager>("UIManager");
  AddManager<PlayManager>("PlayManager");
  BuildDailyQuestBoard(ui);
  BuffManager* buff = AddManager<BuffManager>("BuffManager");
  WireBoosts(*buff, *AddManager<BuffHud>("BuffHud"));
  AddManager<ADManager>("ADManager");
  AddManager<ItemManager>("ItemManager");
  AddManager<ObjPool>("ObjPool");
  AddManager<FishingManager>("FishingManager");
  EditManager* edit = AddManager<EditManager>("EditManager");
  BuildObjectHud(*edit);
  BuildEditHud(*edit);
  // The back key in edit mode cancels the edit, as the edit HUD's cancel does.
  ui->leaveEdit = [] {
    EditManager* e = EditManager::instance;
    if (!e->editMode) return false;
    e->Cancle();
    return true;
  };
  AddManager<GoogleManager>("GoogleManager");

  // The garden's view controller. Its box takes the presses and drags that
  // no field object takes: it lies behind them all and is larger than
  // anything the camera can show.
  GameObject* control = GameObject::Create("ControlManager");
  control->AddComponent<BoxCollider2D>()->size = {80.0f, 64.0f};
  control->AddComponent<ControlManager_Unified>();

  // Routes presses to the interface first, then to the garden.
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  BuildHud(ui);
  BuildCollection(ui);
  BuildPopupInfo(ui);
  BuildShopPage(ui);
  BuildGachaReveal(ui);
  BuildGarden(*camera);
  BuildMiniGames(*camera, ui);
  BuildFishing(ui, *camera);
  PlayManager::instance->preCat = BuildCatTemplate();
  BuildTutorial(ui);
  BuildGardenEvents(ui, *game);
}
