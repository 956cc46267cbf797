/*
 * Runs tweens frame by frame in a scene and compares the tweened fields with fixed values.
 * Frames(n) moves tween time on by 0.025 s a frame, which the expected numbers rest on: 20 frames
 * take a linear one-second tween to 0.5. Tweens write into the object they were given, so a test
 * that tweens a local variable must end them before it returns.
 */
#include <cmath>

#include "SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace {

using Tweens_ = SceneTest;

TEST_F(Tweens_, EasingsStartAtZeroAndEndAtOne) {
  struct Case {
    Ease ease;
    float mid;  // value at t = 0.5
  };
  // OutBack overshoots, so its middle lies above 1: 1 - 2.70158 * 0.125 + 1.70158 * 0.25 =
  // 1.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.5f},    {Ease::Default, 0.75f},   {Ease::OutBack, 1.0876975f}, {Ease::InOutSine, 0.5f},
      {Ease::InOutQuad, 0.5f}, {Ease::OutCubic, 0.875f}, {Ease::InCubic, 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
  }
}

TEST_F(Tweens_, YoyoLoopsDoNotDrift) {
  GameObject* go = GameObject::Create("bob");
  go->transform.localPosition = {0, 0, 0};
  // A leg takes about 17.3 frames and the run covers some 1153 legs; error adding up over them
  // would push y out of 0 to 1.
  Tweens::MoveLocal(go->transform, {0, 1, 0}, 0.3f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  // Odd frame lengths so loop ends never fall on a frame.
  for (int i = 0; i < 20000; ++i) Frame(0.0173f);
  float y = go->transform.localPosition.y;
  EXPECT_GE(y, -1e-4f);
  EXPECT_LE(y, 1.0f + 1e-4f);
  // After a whole number of round trips it is back at the start.
  Scene::Current().Clear();
  go = GameObject::Create("bob");
  Tweens::MoveLocal(go->transform, {0, 1, 0}, 0.25f).SetLoops(-1, LoopType::Yoyo);
  for (int i = 0; i < 4000; ++i) Frame(0.025f);  // 100 s = 200 round trips
  EXPECT_NEAR(go->transform.localPosition.y, 0.0f, 1e-4f);
}

TEST_F(Tweens_, FiniteYoyoEndsWhereItStartedAndCallsBack) {
  GameObject* go = GameObject::Create("pop");
  go->transform.localScale = {1, 1, 1};
  int done = 0;
  // A loop is one leg, so two make 0.2 s, or 8 of the 20 frames. The callback runs once for the
  // whole tween, not per leg.
  Tweens::Scale(go->transform, 1.5f, 0.1f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
  Frames(20);
  EXPECT_FLOAT_EQ(go->transform.localScale.x, 1.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(Tweens_, KillWithOrWithoutCompleting) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  int doneA = 0, doneB = 0;
  Tweens::MoveLocal(a->transform, {10, 0, 0}, 1.0f).OnComplete([&] { ++doneA; });
  TweenRef tb = Tweens::MoveLocal(b->transform, {10, 0, 0}, 1.0f).OnComplete([&] { ++doneB; });
  Frames(4);
  // Completing puts the target at its end value and runs the callback; without it the target stays
  // where the last frame left it.
  Tweens::Kill(&a->transform, true);
  tb.Kill(false);
  float bx = b->transform.localPosition.x;
  Frames(40);
  EXPECT_FLOAT_EQ(a->transform.localPosition.x, 10.0f);
  EXPECT_EQ(doneA, 1);
  EXPECT_EQ(doneB, 0);
  EXPECT_FLOAT_EQ(b->transform.localPosition.x, bx);
  EXPECT_GT(bx, 0.0f);
  EXPECT_LT(bx, 10.0f);
}

TEST_F(Tweens_, PauseHoldsAndTimeScaleDoesNotMatter) {
  GameObject* go = GameObject::Create("a");
  TweenRef t = Tweens::MoveLocal(go->transform, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Time::timeScale = 0.0f;  // a paused game still animates its interface
  Frames(20);
  EXPECT_NEAR(go->transform.localPosition.x, 0.5f, 1e-4f);
  t.Pause();
  Frames(20);
  EXPECT_NEAR(go->transform.localPosition.x, 0.5f, 1e-4f);
  // Paused time is not made up: 0.5 s ran before and 0.5 s follow, so the tween ends on the last
  // of these frames.
  t.Play();
  Frames(20);
  EXPECT_FLOAT_EQ(go->transform.localPosition.x, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

struct Tinted {
  Color color = Color::white();
};

TEST_F(Tweens_, FadesAndColoursAnythingWithAColour) {
  Tinted sprite;
  Tweens::Fade(sprite, 0.0f, 0.5f).SetEase(Ease::Linear);
  // The delay lets the fade finish first; the colour then brings alpha back from 0 to 1, at 40
  // frames in all.
  Tweens::ColorTo(sprite, Color{1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(10);
  EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
  Frames(30);
  EXPECT_EQ(sprite.color, (Color{1, 0, 0, 1}));
  Tweens::KillAll(false);
}

TEST_F(Tweens_, DestroyingTheTargetEndsItsTweens) {
  GameObject* go = GameObject::Create("a");
  Tweens::MoveLocal(go->transform, {1, 0, 0}, 1.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  GameObject::Destroy(go);
  Frame();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Frames(50);  // would touch freed memory if the tween lived on
}

}  // namespace
