/*
 * Tests a two-page view that is dragged sideways and slides to rest on release, first through its
 * mouse handlers, then through the input router, then through a button. The fixture makes one
 * pager and one button for each test, and the tests read the pager's x and state: 0 for the page
 * at 2.8, 1 for the page that starts at -2.8. The position needs frames to arrive, so the tests
 * run some before reading where a slide ends.
 */
#include "input/ButtonManager.h"
#include "input/ControlManager.h"
#include "platform/SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/ColliderHitTest.h"
#include "platform/render/Camera.h"

namespace {

class Pager : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    pager = GameObject::Create("Pages")->AddComponent<ControlManager>();
    button = GameObject::Create("Button")->AddComponent<ButtonManager>();
  }
  float X() const { return pager->transform().position().x; }
  void SetX(float x) { pager->transform().SetPosition({x, 0, 0}); }

  ControlManager* pager = nullptr;
  ButtonManager* button = nullptr;
};

TEST_F(Pager, StartsOnTheSecondPage) {
  EXPECT_FLOAT_EQ(X(), -2.8f);
  EXPECT_EQ(pager->state, 1);
}

TEST_F(Pager, ReleaseSlidesToThePageItPointsAt) {
  struct Case {
    float releasedAt, endsAt;
    int state;
  };
  // 0.4 and 0.5 bracket the point where a release changes pages. The second page may rest anywhere
  // from -2.8 to -8.4375, so -5 stays put while -9 is brought back to -8.4375.
  const Case cases[] = {
      {0.5f, 2.8f, 0},   {3.5f, 2.8f, 0},   {0.4f, -2.8f, 1},        {-2.7f, -2.8f, 1},
      {-5.0f, -5.0f, 1}, {-2.8f, -2.8f, 1}, {-8.4375f, -8.4375f, 1}, {-9.0f, -8.4375f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.releasedAt);
    pager->SetStart();
    SetX(c.releasedAt);
    pager->OnMouseUp();
    Frames(30);  // 0.75 s: every slide is over
    EXPECT_FLOAT_EQ(X(), c.endsAt);
    EXPECT_EQ(pager->state, c.state);
  }
}

TEST_F(Pager, DragFollowsTheMouseAndAPressFinishesARunningSlide) {
  pager->OnMouseDown(100);
  pager->OnMouseDrag(200);  // 100 px right: 0.3 units
  EXPECT_NEAR(X(), -2.5f, 1e-5f);
  // Back at 150 the net drag is 50 px, or 0.15 units: -2.8 becomes -2.65.
  pager->OnMouseDrag(150);
  EXPECT_NEAR(X(), -2.65f, 1e-5f);
  pager->OnMouseUp();  // between the pages: slides back to the second page's start
  Frame();
  EXPECT_LT(X(), -2.65f);
  EXPECT_GT(X(), -2.8f);
  pager->OnMouseDown(0);  // the slide jumps to its end
  EXPECT_FLOAT_EQ(X(), -2.8f);
  // More frames show that the finished slide does not start again.
  Frames(30);
  EXPECT_FLOAT_EQ(X(), -2.8f);
}

TEST_F(Pager, TheMouseSlidesItThroughTheRouter) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponent<Camera>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  auto* area = pager->gameObject()->AddComponent<PointerTarget>();
  area->size = {20.0f, 20.0f};
  Frame();
  Input::PointerDown(0, {270, 585});
  Frame();
  Input::EndFrame();
  // 1200 px to the right: 3.6 units, from the second page's start to 0.8.
  for (int i = 1; i <= 12; ++i) {
    Input::PointerMove(0, {270.0f + 100.0f * float(i), 585});
    Frame();
    Input::EndFrame();
  }
  EXPECT_NEAR(X(), 0.8f, 1e-4f);
  // 0.8 lies above the switch point, so letting go slides on to the first page.
  Input::PointerUp(0, {1470, 585});
  Frame();
  Input::EndFrame();
  Frames(30);
  EXPECT_FLOAT_EQ(X(), 2.8f);
  EXPECT_EQ(pager->state, 0);
}

TEST_F(Pager, ButtonTurnsToTheOtherPage) {
  button->BtnChangeScene();
  EXPECT_EQ(pager->state, 0);
  Frames(30);
  EXPECT_FLOAT_EQ(X(), 2.8f);
  button->BtnChangeScene();
  EXPECT_EQ(pager->state, 1);
  Frames(30);
  EXPECT_FLOAT_EQ(X(), -2.8f);
}

}  // namespace
