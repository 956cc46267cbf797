#include <gtest/gtest.h>

#include "economy/DataManager.h"
#include "field/Building.h"
#include "field/Object.h"
#include "field/PlayManager.h"
#include "field/edit/EditManager.h"
#include "field/grid/Block.h"
#include "harness/GameHarness.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/GameObject.h"
#include "platform/core/PointerEvents.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace {

double Gold() { return DataManager::duItemData.At(1)->value; }

// The booted game, with the pointer handed to the controller as the router
// hands it a press on the open garden.
class TapControl : public ::testing::Test {
 protected:
  void SetUp() override {
    control = ControlManager_Unified::instance;
    ASSERT_NE(control, nullptr);
    camera = control->myCamera;
    ASSERT_NE(camera, nullptr);
    camera->orthographicSize = 12.0f;
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
  }
  void TearDown() override { Input::Reset(); }

  // The pointer goes through the game's router, one frame per event.
  void Step() {
    game.Frame();
    Input::EndFrame();
  }
  void Press(Vector2 screen) {
    at = screen;
    Input::PointerDown(0, screen);
    Step();
  }
  void DragTo(Vector2 screen) {
    at = screen;
    Input::PointerMove(0, screen);
    Step();
  }
  void Release() {
    Input::PointerUp(0, at);
    Step();
  }
  void Tap(Vector2 screen) {
    Press(screen);
    Release();
  }
  Vector2 WorldAt(Vector2 screen) const { return camera->ScreenToWorldPoint(Vector3(screen)).xy(); }
  Vector3 CameraAt() const { return camera->transform().position(); }

  GameHarness game;
  ControlManager_Unified* control = nullptr;
  Camera* camera = nullptr;
  Vector2 at{};
};

TEST_F(TapControl, PressesWithinATenthOfASecondPayOnce) {
  double before = Gold();
  Tap({200, 500});
  EXPECT_DOUBLE_EQ(Gold(), before + 1);  // no built building: one gold a tap
  Tap({220, 520});                       // 0.05 s later
  EXPECT_DOUBLE_EQ(Gold(), before + 1);
  game.Frames(1);
  Tap({240, 540});  // 0.125 s after the paid one
  EXPECT_DOUBLE_EQ(Gold(), before + 2);
}

TEST_F(TapControl, GetCoinPaysWithoutTheCoolTimeAndRestartsIt) {
  double before = Gold();
  Tap({200, 500});
  PointerEventData press;
  press.position = press.pressPosition = {200, 500};
  control->GetCoin(press);  // as a cat's press does, 0.05 s after the tap
  EXPECT_DOUBLE_EQ(Gold(), before + 2);
  game.Frames(2);
  Tap({200, 500});  // 0.075 s after GetCoin: its cool time still runs
  EXPECT_DOUBLE_EQ(Gold(), before + 2);
  Tap({200, 500});
  EXPECT_DOUBLE_EQ(Gold(), before + 3);
}

TEST_F(TapControl, InEditModeAPressPaysNothingButStillSetsTheDragStart) {
  EditManager::instance->editMode = true;
  double before = Gold();
  Tap({300, 420});
  EXPECT_DOUBLE_EQ(Gold(), before);
  Vector2 world = WorldAt({300, 420});
  EXPECT_NEAR(control->touchStart.x, world.x, 1e-5f);
  EXPECT_NEAR(control->touchStart.y, world.y, 1e-5f);
  EditManager::instance->editMode = false;
  game.Frames(4);
  Tap({300, 420});
  EXPECT_DOUBLE_EQ(Gold(), before + 1);
}

TEST_F(TapControl, ADragPansOneToOne) {
  Vector2 down{270, 600};
  Vector2 grabbed = WorldAt(down);
  Press(down);
  for (int i = 1; i <= 10; ++i) {
    Vector2 point{270.0f - 12.0f * float(i), 600.0f + 9.0f * float(i)};
    DragTo(point);
    // The point of the garden that was under the finger stays under it.
    Vector2 under = WorldAt(point);
    EXPECT_NEAR(under.x, grabbed.x, 1e-4f) << i;
    EXPECT_NEAR(under.y, grabbed.y, 1e-4f) << i;
  }
  Release();
  float ppu = camera->PixelsPerUnit();
  EXPECT_NEAR(CameraAt().x, 120.0f / ppu, 1e-4f);
  EXPECT_NEAR(CameraAt().y, -90.0f / ppu, 1e-4f);
}

// Where only a footprint cell lies under the pointer, a press does what it
// does on open lawn: it pays the tap gold and a drag pans. (A tap on the lake
// opens the fishing screen; a drag from it pans: see the fishing tests.)
TEST_F(TapControl, FootprintCellsOutsideTheirPictureTakePressesAsTheLawnDoes) {
  std::vector<Vector2> spots;
  std::vector<Block*> cells;
  for (auto& [id, root] : PlayManager::instance->dObjBuilding)
    for (Block* b : root->GetComponent<Building>()->blocks) cells.push_back(b);
  for (auto& [id, root] : PlayManager::instance->dObjObject)
    for (Block* b : root->GetComponent<Object>()->blocks) cells.push_back(b);
  // Points over a cell's collider that no picture's tap area covers.
  for (Block* cell : cells) {
    if (!cell->col->enabled() || !cell->gameObject()->activeInHierarchy()) continue;
    for (Vector2 d : {Vector2{-0.7f, 0.0f}, Vector2{0.7f, 0.0f}, Vector2{0.0f, 0.2f}, Vector2{0.0f, -0.2f}}) {
      Vector2 p = cell->transform().position().xy() + d;
      auto hits = Physics2D::OverlapPointAll(p);
      bool onlyCells = hits.size() > 1;  // the controller's box lies under everything
      for (Collider2D* c : hits) onlyCells = onlyCells && (c->CompareTag(Block::kTag) || c == control->col);
      if (onlyCells) spots.push_back(p);
    }
  }
  ASSERT_GE(spots.size(), 20u);
  for (Vector2 spot : spots) {
    SCOPED_TRACE(testing::Message() << "at " << spot.x << ", " << spot.y);
    camera->transform().SetPosition({spot.x, spot.y, -10.0f});
    control->CorrectCameraPosition();
    Vector2 screen = camera->WorldToScreenPoint(Vector3(spot)).xy();
    game.Frames(5);
    double before = Gold();
    Tap(screen);
    EXPECT_DOUBLE_EQ(Gold(), before + 1);
    game.Frames(5);
    Vector3 from = CameraAt();
    Press(screen);
    DragTo(screen + Vector2{30.0f, 30.0f});
    Release();
    EXPECT_GT((CameraAt() - from).magnitude(), 0.1f) << "the drag pans";
  }
}

TEST_F(TapControl, ATremblingTapDoesNotPan) {
  Press({270, 600});
  DragTo({274, 603});
  DragTo({266, 597});
  Release();
  EXPECT_EQ(CameraAt(), Vector3(0.0f, 0.0f, -10.0f));
  EXPECT_FALSE(control->bStartDrag);
}

TEST_F(TapControl, TwoFingersDoNotPan) {
  control->controllable = false;  // the pinch would zoom; only the pan is looked at
  Press({270, 600});
  Input::PointerDown(1, {370, 600});
  DragTo({200, 650});
  DragTo({150, 700});
  EXPECT_EQ(CameraAt().x, 0.0f);
  EXPECT_EQ(CameraAt().y, 0.0f);
}

TEST_F(TapControl, ThePanStopsAtTheBounds) {
  Press({270, 600});
  DragTo({270 + 5000, 600 - 5000});
  Release();
  EXPECT_FLOAT_EQ(CameraAt().x, -control->cameraX);
  EXPECT_FLOAT_EQ(CameraAt().y, control->cameraY);
}

}  // namespace
