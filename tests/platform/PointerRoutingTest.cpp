// Pointer events from the input model to the element or collider under the pointer.
#include <SDL.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderHitTest.h"
#include "platform/render/Camera.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/sdl/SdlInput.h"

namespace {

// Records every pointer callback it gets.
class Recorder : public Behaviour<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Names in order of arrival. Tests compare the whole list, so an extra, absent or misplaced
  // callback fails.
  std::vector<std::string> log;
  // Overwritten by each drag: the latest step, not a sum.
  Vector2 lastDelta;
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    log.push_back("drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

class PointerRoutingTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Fixes the pixel positions the tests use: the centre is (270, 585).
    Screen::SetSize(540, 1170);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform.localPosition = {0, 0, -10};
    Camera::main = cam->AddComponent<Camera>();
    Camera::main->orthographicSize = 5.0f;  // 117 pixels per unit
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // A collider box of 2 x 2 units around the world origin, the screen's centre.
    GameObject* field = GameObject::Create("Field");
    // At 117 pixels per unit the box is 234 pixels wide, x from 153 to 387, while the button spans
    // only 220 to 320. That leaves a strip on each side where the collider alone is hit.
    field->AddComponent<PointerTarget>()->size = {2, 2};
    field_ = field->AddComponent<Recorder>();
    // A 200 x 200 reference-unit button (100 x 100 pixels) over the centre.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* b = GameObject::Create("Button", canvas);
    b->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    b->AddComponent<Image>();
    button_ = b->AddComponent<Button>();
    button_->onClick.AddListener([this] { ++clicks_; });
    // One frame runs with the scene complete before a test sends input.
    Frame();
  }
  void TearDown() override {
    // This static pointer would outlast the test's camera, so it is cleared before the base takes
    // the scene down.
    Camera::main = nullptr;
    SceneTest::TearDown();
  }
  // Press and release go in separate frames. Frame comes before EndFrame each time, so the scene
  // handles the events while they still belong to the current input frame.
  void Tap(Vector2 at) {
    Input::PointerDown(0, at);
    Frame();
    Input::EndFrame();
    Input::PointerUp(0, at);
    Frame();
    Input::EndFrame();
  }
  Recorder* field_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(PointerRoutingTest, TheButtonAboveTheColliderTakesTheClick) {
  Tap({270, 585});
  EXPECT_EQ(clicks_, 1);
  EXPECT_TRUE(field_->log.empty()) << "the collider under the button gets nothing";
  // Beside the button but inside the collider: the collider's press, release and click.
  Tap({270 + 80, 585});
  EXPECT_EQ(clicks_, 1);
  // x = 350 is 30 pixels past the button's edge and 37 inside the collider's. Enter comes before
  // the press.
  EXPECT_EQ(field_->log, (std::vector<std::string>{"enter", "down", "up", "click"}));
  // A button that is not interactable still covers the collider but does nothing.
  button_->interactable = false;
  // Drops the four entries of the previous tap; clicks_ is not reset, so it must stay at 1.
  field_->log.clear();
  Tap({270, 585});
  EXPECT_EQ(clicks_, 1) << "no second click";
  EXPECT_TRUE(field_->log.empty());
}

TEST_F(PointerRoutingTest, PressAndReleaseOnDifferentThingsIsNoClick) {
  Input::PointerDown(0, {270, 585});
  Frame();
  Input::EndFrame();
  // Checked between the two events, to show that the press did reach the button before the release
  // went elsewhere.
  EXPECT_TRUE(button_->isPressed());
  // (20, 20) lies outside both the button and the collider.
  Input::PointerUp(0, {20, 20});
  Frame();
  Input::EndFrame();
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(button_->isPressed());
}

TEST_F(PointerRoutingTest, DragsBeginPastTheThresholdAndEndOnRelease) {
  // x = 360 is on the collider only, and even 20 pixels further, at 380, the pointer is still
  // inside its edge at 387.
  Vector2 start{270 + 90, 585};
  Input::PointerDown(0, start);
  Frame();
  Input::EndFrame();
  Input::PointerMove(0, {start.x + 4, start.y});  // under the threshold
  Frame();
  Input::EndFrame();
  // This one move both begins the drag and gives its first drag callback.
  Input::PointerMove(0, {start.x + 20, start.y + 5});
  Frame();
  Input::EndFrame();
  Input::PointerUp(0, {start.x + 20, start.y + 5});
  Frame();
  Input::EndFrame();
  // The release is over the pressed collider, so a click still comes after a drag, between up and
  // end. The 4 pixel move leaves no entry.
  EXPECT_EQ(field_->log, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "end"}));
  // Measured from the previous move, not from the press: 20 - 4 = 16 across and 5 - 0 = 5 in y.
  EXPECT_EQ(field_->lastDelta, Vector2(16, 5));
}

TEST_F(PointerRoutingTest, ATouchIsOnePressAndTheWheelIsTheZoomAxis) {
  SdlInput sdl;
  // Input's state is static, so it is cleared to let the counts below start from nothing.
  Input::Reset();
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270 and 0.5 * 1170 = 585.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  sdl.Handle(e, 540, 1170);
  // The mouse press SDL makes up from the same touch.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 270;
  m.button.y = 585;
  sdl.Handle(m, 540, 1170);
  // And a touch made up from a real mouse.
  SDL_Event t{};
  t.type = SDL_FINGERDOWN;
  t.tfinger.touchId = SDL_MOUSE_TOUCHID;
  t.tfinger.fingerId = 3;
  sdl.Handle(t, 540, 1170);
  // Three SDL events went in and only the finger's own press may come out. This stops the test
  // before the list is indexed if the count is wrong.
  ASSERT_EQ(Input::FrameEvents().size(), 1u);
  EXPECT_EQ(Input::FrameEvents()[0].kind, Input::PointerEvent::Down);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 585));
  // A second finger is pointer 1, and its movement is per touch.
  e.tfinger.fingerId = 78;
  e.tfinger.x = 0.25f;
  sdl.Handle(e, 540, 1170);
  // Closes the frame of the presses, so the movement below is measured from where the second
  // finger went down.
  Input::EndFrame();
  e.type = SDL_FINGERMOTION;
  e.tfinger.x = 0.3f;
  sdl.Handle(e, 540, 1170);
  EXPECT_EQ(Input::touchCount(), 2);
  // From 0.25 to 0.3 of the width is 0.05 * 540 = 27 pixels.
  EXPECT_NEAR(Input::GetTouch(1).deltaPosition.x, 0.05f * 540, 1e-3);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 1;
  w.wheel.preciseY = 1.0f;
  sdl.Handle(w, 540, 1170);
  // One wheel notch reads as 0.1 on the axis.
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.1f, 1e-6);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_AC_BACK;
  sdl.Handle(k, 540, 1170);
  // Android's Back key arrives as Escape.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
