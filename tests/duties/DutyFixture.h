#pragma once

#include <gtest/gtest.h>
#include <string>

#include "duties/DutyManager.h"
#include "duties/ReadyDuty.h"
#include "duties/RegenDuty.h"
#include "duties/minigames/MiniGame.h"
#include "duties/minigames/MiniGameComplete.h"
#include "field/GardenFixture.h"
#include "field/cats/Cat.h"
#include "input/ControlManager_Unified.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "ui/UIManager.h"

// A booted garden into which tests bring cats, and open care requests and
// mini-games the way a player does.
class DutyTest : public GardenTest {
 protected:
  void TearDown() override {
    Input::Reset();
    GardenTest::TearDown();
  }

  static DutyManager& Duties() { return *DutyManager::instance; }
  static Cat& CatOf(int id) { return *Play().dObjCat.At(id)->children().front()->GetComponent<Cat>(); }
  static Cat& NewCat(int id) {
    Data().CreateCatData(id);
    return CatOf(id);
  }
  static void NewCats(int n) {
    for (int i = 0; i < n; ++i) NewCat(1000000 + i);
  }
  static int CatsWithDuty() {
    int n = 0;
    for (const auto& [id, cat] : Play().dObjCat)
      if (CatOf(id).dutyOn) ++n;
    return n;
  }
  static GameObject* Bubble(Cat& cat) {
    GameObject* b = cat.regenDuty ? cat.regenDuty->readyDuty : nullptr;
    return b && b->activeInHierarchy() ? b : nullptr;
  }
  static int DailyCount(int quest) { return Data().uDailyQuest->counts[size_t(quest)]; }

  // The panel of the named game.
  static GameObject* Panel(const std::string& name) {
    for (GameObject* g : Duties().dutyArr)
      if (g->name == name) return g;
    return nullptr;
  }
  // Opens the named game for a cat's request, as the bubble does.
  template <class T>
  T& Open(const std::string& name, int catId = 1000000) {
    Duties().dutyCatId = catId;
    GameObject* panel = Panel(name);
    panel->SetActive(true);
    // The view settles in the frame after it is locked.
    Step();
    return *panel->GetComponent<T>();
  }
  // The completion panel that a game shows.
  static MiniGameComplete* Completion(MiniGame& game) {
    GameObject* o = game.frame() == MiniGame::Frame::Panel ? game.completeCopy : game.complete;
    return o ? o->GetComponent<MiniGameComplete>() : nullptr;
  }

  // Input through the game's pointer router, a frame at a time.
  void Step() {
    game->Frame();
    Input::EndFrame();
  }
  void Press(Vector2 screen, int id = 0) {
    Input::PointerDown(id, screen);
    Step();
  }
  void Release(Vector2 screen, int id = 0) {
    Input::PointerUp(id, screen);
    Step();
  }
  void Tap(Vector2 screen) {
    Press(screen);
    Release(screen);
  }
  void Move(Vector2 screen, int id = 0) {
    Input::PointerMove(id, screen);
    Step();
  }
  static Vector2 ScreenOf(const Vector3& world) { return Camera::main->WorldToScreenPoint(world).xy(); }
  static Vector2 ScreenOf(GameObject* o) { return ScreenOf(o->transform.position()); }
  // A press on the middle of a button's rectangle, through the router.
  void Click(Button* button) {
    // Lays the interface out, as the router does before it routes.
    Canvas::ForceUpdateCanvases();
    Vector2 at = ScreenOf(button->transform().position());
    EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < float(Screen::width) && at.y < float(Screen::height))
        << button->gameObject()->name << " is off the screen at " << at.x << ", " << at.y;
    Tap(at);
  }
};
