/*
 * Drives the garden camera's control in a bare scene and checks how far the view may zoom and
 * move. The tests either call the control directly or feed wheel, touch and key input and run
 * frames, then read the camera's size and position. Size and position are tied: the larger the
 * view, the nearer to the origin the camera is held, so a zoom alone can move it.
 */
#include <cmath>

#include "input/ControlManager_Unified.h"
#include "platform/SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {

class CameraControl : public SceneTest {
 protected:
  void SetUp() override {
    // The override replaces the base fixture's SetUp, so it has to call it before it creates
    // objects.
    SceneTest::SetUp();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform.localPosition = {0.0f, 0.0f, -10.0f};
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 12.0f;
    control = GameObject::Create("ControlManager")->AddComponent<ControlManager_Unified>();
    Frame();
  }
  Vector3 CameraAt() const { return camera->transform().position(); }
  // Sets the view without applying the bounds, so a test can start outside them and see the
  // control pull the camera back.
  void PlaceCamera(float size, float x, float y) {
    camera->orthographicSize = size;
    camera->transform().SetPosition({x, y, -10.0f});
  }

  Camera* camera = nullptr;
  ControlManager_Unified* control = nullptr;
};

TEST_F(CameraControl, BoundsShrinkAsTheViewZoomsOut) {
  struct Case {
    float size, boundX, boundY;
  };
  // The expected bounds follow 21 - size * 5 / 9 across and 19 - size up and down: size 9 gives 16
  // and 10, size 18 gives 11 and 1. At 19 the vertical bound is 0, which leaves no room to pan
  // that way.
  const Case cases[] = {{9, 16, 10}, {18, 11, 1}, {14, 21.0f - 70.0f / 9.0f, 5}, {19, 94.0f / 9.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    PlaceCamera(c.size, 100.0f, -100.0f);
    control->CorrectCameraPosition();
    EXPECT_NEAR(control->cameraX, c.boundX, 1e-5f);
    EXPECT_NEAR(control->cameraY, c.boundY, 1e-5f);
    EXPECT_NEAR(CameraAt().x, c.boundX, 1e-5f);
    EXPECT_NEAR(CameraAt().y, -c.boundY, 1e-5f);
    EXPECT_EQ(CameraAt().z, -10.0f);
  }
}

TEST_F(CameraControl, ZoomStopsAtNineAndNineteen) {
  struct Case {
    float startSize, increment, size;
  };
  // The size drops by ten times the increment and is then held between 9 and 19: 12 by 0.1 gives
  // 11, while 9.5 by 1.0 would give -0.5 and stops at 9.
  const Case cases[] = {{12, 0.1f, 11}, {12, -0.1f, 13}, {9.5f, 1.0f, 9}, {18.5f, -1.0f, 19}, {9, 0.05f, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startSize << " by " << c.increment);
    PlaceCamera(c.startSize, 0, 0);
    control->Zoom(c.increment);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
  }
}

TEST_F(CameraControl, FullyZoomedOutPinsTheViewVertically) {
  PlaceCamera(12, -15.0f, 6.0f);
  // Seven notches are enough to go from 12 to 19; the others push against the stop.
  for (int i = 0; i < 12; ++i) {
    Input::Wheel(-1.0f);
    Frame();
  }
  EXPECT_FLOAT_EQ(camera->orthographicSize, 19.0f);
  EXPECT_NEAR(CameraAt().y, 0.0f, 1e-6f);
  EXPECT_NEAR(CameraAt().x, -94.0f / 9.0f, 1e-5f);
}

TEST_F(CameraControl, ZoomingOutNearAnEdgePullsTheCameraInTheSameFrame) {
  // This is the very corner allowed at size 9. Size 11 allows only about 14.9 and 8, so the zoom
  // has to correct the position too.
  PlaceCamera(9, 16.0f, 10.0f);
  Input::Wheel(-2.0f);  // two notches out: size 11
  Frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 11.0f);
  EXPECT_NEAR(CameraAt().x, 21.0f - 55.0f / 9.0f, 1e-5f);
  EXPECT_NEAR(CameraAt().y, 8.0f, 1e-5f);
}

TEST_F(CameraControl, PinchZoomsByATenthPerPixel) {
  Input::PointerDown(0, {200, 600});
  Input::PointerDown(1, {300, 600});
  Frame();
  Input::EndFrame();
  // Fingers 100 px apart spread to 120 px: 20 px closer view, size 12 - 2.
  Input::PointerMove(0, {190, 600});
  Input::PointerMove(1, {310, 600});
  Frame();
  EXPECT_NEAR(camera->orthographicSize, 10.0f, 1e-4f);
  Input::EndFrame();
  // Pinching back 30 px zooms out by 3.
  Input::PointerMove(0, {205, 600});
  Input::PointerMove(1, {295, 600});
  Frame();
  EXPECT_NEAR(camera->orthographicSize, 13.0f, 1e-4f);
}

// Held arrow keys (or WASD) pan a view's height in a second and a half, and
// + and - zoom a wheel notch a press; the bounds hold as for a drag.
TEST_F(CameraControl, KeysPanAndZoomTheView) {
  struct Case {
    const char* what;
    KeyCode key;
    int frames;
    float size, x, y;
  };
  // At size 12 a view is 24 high: 16 a second, 0.4 a 25 ms frame.
  const Case cases[] = {
      {"right", KeyCode::Right, 10, 12, 4.0f, 0}, {"left", KeyCode::Left, 10, 12, -4.0f, 0},
      {"up", KeyCode::Up, 5, 12, 0, 2.0f},        {"down to the bound", KeyCode::Down, 40, 12, 0, -7.0f},
      {"plus", KeyCode::Plus, 1, 11, 0, 0},       {"minus", KeyCode::Minus, 1, 13, 0, 0},
  };
  // At 0.4 a frame, ten frames make 4 and five make 2. Forty would make 16, so the downward pan
  // stops at its bound, 19 - 12 = 7.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceCamera(12, 0, 0);
    Input::KeyDown(c.key);
    for (int i = 0; i < c.frames; ++i) {
      Frame();
      Input::EndFrame();
    }
    Input::KeyUp(c.key);
    // A frame with the key up: the expected values count only the held frames, so a pan that went
    // on after the release would fail.
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
    EXPECT_NEAR(CameraAt().x, c.x, 1e-4f);
    EXPECT_NEAR(CameraAt().y, c.y, 1e-4f);
  }
}

TEST_F(CameraControl, NoZoomWhileNotControllable) {
  // Both ways of zooming are tried, the wheel and then a pinch from 100 to 200 px; either would
  // bring the view closer if it got through.
  control->controllable = false;
  Input::Wheel(2.0f);
  Frame();
  Input::EndFrame();
  Input::PointerDown(0, {200, 600});
  Input::PointerDown(1, {300, 600});
  Frame();
  Input::EndFrame();
  Input::PointerMove(1, {400, 600});
  Frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
}

TEST_F(CameraControl, MaxCameraSizeAndResetBringTheViewBack) {
  PlaceCamera(10, 5.0f, -7.0f);
  control->MaxCameraSize();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 19.0f);
  // At size 19 the vertical bound is 0, so y moves from -7 to 0, while x = 5 lies within 94 / 9
  // and stays. The reset must therefore bring back the saved position as well as the size.
  EXPECT_NEAR(CameraAt().y, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(CameraAt().x, 5.0f);
  control->ResetCameraSize();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f);
  EXPECT_FLOAT_EQ(CameraAt().x, 5.0f);
  EXPECT_FLOAT_EQ(CameraAt().y, -7.0f);
  EXPECT_EQ(CameraAt().z, -10.0f);
  // A second MaxCameraSize before the reset remembers the zoomed-out view.
  control->MaxCameraSize();
  control->MaxCameraSize();
  control->ResetCameraSize();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 19.0f);
  EXPECT_NEAR(CameraAt().y, 0.0f, 1e-6f);
}

}  // namespace
