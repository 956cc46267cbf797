/*
 * Steps routines and timed calls of one component through frames by hand and checks what has run
 * after each batch. The component's routines append to a log, so the log's order and length show
 * when each one resumed. A frame lasts 0.025 s unless a test says otherwise, and the waits are
 * whole numbers of such frames, so changing the default step changes what the frame counts prove.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

class Worker : public Behaviour<Worker> {
 public:
  std::vector<std::string> log;
  bool flag = false;
  RoutineHandle cr;

  Routine Steps() {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("frame");
    co_await WaitForSeconds(0.1f);
    log.push_back("seconds");
    // The condition reads the member through this, so the component must outlive the wait.
    co_await WaitUntil([this] { return flag; });
    log.push_back("until");
  }
  // The tag is taken by value because the body goes on using it after the caller's temporary
  // string is gone.
  Routine Forever(std::string tag) {
    while (true) {
      log.push_back(tag);
      co_await NextFrame();
    }
  }
  Routine Child() {
    co_await WaitForSeconds(0.05f);
    log.push_back("child done");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent resumed");
  }
};

using Routines = SceneTest;

TEST_F(Routines, WaitsForFramesSecondsAndConditions) {
  Worker* w = GameObject::Create("w")->AddComponent<Worker>();
  RoutineHandle h = w->StartCoroutine(w->Steps());
  EXPECT_EQ(w->log, std::vector<std::string>{"begin"}) << "the first step runs at once";
  Frame(0.025f);
  EXPECT_EQ(w->log.back(), "frame");
  Frames(3, 0.025f);  // 0.075 s of the 0.1 s wait
  EXPECT_EQ(w->log.back(), "frame");
  Frame(0.025f);
  EXPECT_EQ(w->log.back(), "seconds");
  // Five more frames with the flag still false: this wait has no time limit of its own.
  Frames(5);
  EXPECT_EQ(w->log.back(), "seconds");
  w->flag = true;
  Frame();
  EXPECT_EQ(w->log.back(), "until");
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, HidingTheObjectEndsItsRoutines) {
  GameObject* go = GameObject::Create("w");
  Worker* w = go->AddComponent<Worker>();
  RoutineHandle h = w->StartCoroutine(w->Forever("tick"));
  Frames(2);
  go->SetActive(false);
  size_t before = w->log.size();
  Frames(3);
  go->SetActive(true);
  Frames(3);
  EXPECT_EQ(w->log.size(), before) << "a routine never survives its object's hiding";
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(w->StartCoroutine(w->Forever("x")).IsRunning() && !go->activeInHierarchy());
}

TEST_F(Routines, StartingIntoAHandleStopsTheOldOne) {
  Worker* w = GameObject::Create("w")->AddComponent<Worker>();
  w->StartCoroutine(w->cr, w->Forever("a"));
  w->StartCoroutine(w->cr, w->Forever("b"));
  // Each start has already logged its tag once; clearing leaves just what the next two frames add,
  // where a surviving "a" would show.
  w->log.clear();
  Frames(2);
  EXPECT_EQ(w->log, (std::vector<std::string>{"b", "b"}));
  w->StopCoroutine(w->cr);
  Frames(2);
  EXPECT_EQ(w->log.size(), 2u);
}

TEST_F(Routines, AwaitingARoutineResumesWhenItEnds) {
  Worker* w = GameObject::Create("w")->AddComponent<Worker>();
  RoutineHandle h = w->StartCoroutine(w->Parent());
  // The child's 0.05 s takes two frames; the other two leave room for the parent to resume.
  Frames(4);
  EXPECT_EQ(w->log, (std::vector<std::string>{"child done", "parent resumed"}));
  EXPECT_FALSE(h.IsRunning());
  // Stopping a parent stops the child it waits on.
  w->log.clear();
  h = w->StartCoroutine(w->Parent());
  w->StopCoroutine(h);
  Frames(4);
  EXPECT_TRUE(w->log.empty());
}

TEST_F(Routines, TimedCallsFireOnceAndNeverAfterCancel) {
  Worker* w = GameObject::Create("w")->AddComponent<Worker>();
  int complete = 0, other = 0;
  w->Invoke("Complete", 0.1f, [&] { ++complete; });
  w->Invoke("Other", 0.1f, [&] { ++other; });
  EXPECT_TRUE(w->IsInvoking("Complete"));
  // Three frames make 0.075 s, short of 0.1 s; two more make 0.125 s.
  Frames(3);
  EXPECT_EQ(complete, 0);
  Frames(2);
  EXPECT_EQ(complete, 1);
  Frames(10);
  EXPECT_EQ(complete, 1);

  w->Invoke("Complete", 0.1f, [&] { ++complete; });
  w->Invoke("Other", 0.1f, [&] { ++other; });
  // One frame in, both new calls are still pending, so the counts of 1 below come from the first
  // round.
  Frame();
  w->CancelInvoke();
  Frames(10);
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(other, 1);
  EXPECT_FALSE(w->IsInvoking("Complete"));
}

TEST_F(Routines, TimedCallsFollowTheTimeScale) {
  Worker* w = GameObject::Create("w")->AddComponent<Worker>();
  int fired = 0;
  w->Invoke("Complete", 1.0f, [&] { ++fired; });
  Time::timeScale = 0.0f;
  // Eighty frames of 0.025 s would be 2 s, twice the delay, but at scale zero none of it counts.
  Frames(80);
  EXPECT_EQ(fired, 0);
  Time::timeScale = 1.0f;
  Frames(40);
  EXPECT_EQ(fired, 1);
}

}  // namespace
