/*
 * Drives small components through scene frames and checks which callbacks run, in what order, and
 * what a copied object keeps. Recorder writes its callbacks into one shared list, which the
 * ordering tests clear first and then compare as a whole. The copying tests build a tree,
 * instantiate it and look at where the copy's references lead. The rest cover world positions,
 * callbacks inherited from a base class, and component lookups while components come and go.
 * Destruction takes effect at the end of a frame, so those tests run one before they expect
 * anything gone.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

// Shared by the tests of this file and not reset between them, so a test that compares it has to
// clear it first.
std::vector<std::string> calls;

class Recorder : public Behaviour<Recorder> {
 public:
  // Read at the moment of each call, so a new id shows only in callbacks that run after it is set.
  std::string id = "r";
  void Awake() override { calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override { calls.push_back(id + ".Start"); }
  void Update() override { calls.push_back(id + ".Update"); }
  void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

using Lifecycle = SceneTest;

TEST_F(Lifecycle, RunsInOrderThroughShowHideAndDestroy) {
  calls.clear();
  Time::fixedDeltaTime = 0.02f;
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  // The 0.025 s hold one step of 0.02 and leave 0.005. The later frame adds 0.01, and 0.015 is
  // still too short for another step.
  Frame(0.025f);  // one fixed step fits
  // Hiding and showing again adds OnDisable and OnEnable to the list, but no second Awake or
  // Start.
  go->SetActive(false);
  go->SetActive(true);
  GameObject::Destroy(go);
  EXPECT_EQ(Scene::Current().Find("a"), go) << "destruction waits for the end of the frame";
  Frame(0.01f);  // no fixed step fits in what is left
  EXPECT_EQ(Scene::Current().Find("a"), nullptr);
  // The second Update belongs to the frame after Destroy was called: the object still takes part
  // in that frame and gets OnDisable and OnDestroy at its end.
  std::vector<std::string> expected{"r.Awake",     "r.OnEnable", "r.Start",  "r.FixedUpdate", "r.Update",
                                    "r.OnDisable", "r.OnEnable", "r.Update", "r.OnDisable",   "r.OnDestroy"};
  EXPECT_EQ(calls, expected);
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenItsParentIsShown) {
  calls.clear();
  GameObject* parent = GameObject::Create("parent");
  // The parent is hidden before the child exists, so adding the Recorder does not wake it, and the
  // id is already "c" when Awake runs.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>()->id = "c";
  Frame();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  Frame(0.01f);
  std::vector<std::string> expected{"c.Awake", "c.OnEnable", "c.Start", "c.Update"};
  EXPECT_EQ(calls, expected);
  // Destroying a hidden object never awake calls nothing.
  calls.clear();
  GameObject* hidden = GameObject::Create("hidden");
  // Hidden before the component is added; otherwise Awake would run at once and OnDestroy would be
  // due.
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>()->id = "h";
  GameObject::Destroy(hidden);
  Frame();
  // The child from above is still alive and may go on recording, so only entries that begin with h
  // count.
  for (const std::string& call : calls) EXPECT_NE(call[0], 'h') << call;
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButStaysAwake) {
  calls.clear();
  GameObject* go = GameObject::Create("a");
  Recorder* r = go->AddComponent<Recorder>();
  // Awake and OnEnable have already run inside AddComponent. Start has not: it waits for the first
  // frame in which the component is enabled.
  r->SetEnabled(false);
  Frame(0.005f);
  r->SetEnabled(true);
  Frame(0.005f);
  std::vector<std::string> expected{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update"};
  EXPECT_EQ(calls, expected);
}

class Holder : public Behaviour<Holder> {
 public:
  GameObject* inside = nullptr;
  Holder* peer = nullptr;
  GameObject* outside = nullptr;
  int counter = 0;
  // Remap turns a pointer into the copied tree into its counterpart in the copy and leaves other
  // pointers as they are. A pointer field missing here would go on pointing into the original;
  // counter is a plain value and needs nothing.
  void RemapReferences(const CopyMap& map) override {
    map.Remap(inside);
    map.Remap(peer);
    map.Remap(outside);
  }
};

TEST_F(Lifecycle, CopyCarriesStateAndPointsIntoTheCopy) {
  GameObject* elsewhere = GameObject::Create("elsewhere");
  // The bubble is a child of the original and is copied with it, while elsewhere lies outside the
  // tree. That gives one reference of each kind to follow.
  GameObject* original = GameObject::Create("cat", Scene::Current().Templates());
  GameObject* bubble = GameObject::Create("bubble", original);
  Holder* h = original->AddComponent<Holder>();
  Holder* bubbleHolder = bubble->AddComponent<Holder>();
  h->inside = bubble;
  h->peer = bubbleHolder;
  h->outside = elsewhere;
  h->counter = 7;
  original->transform.localPosition = {1, 2, 0};

  GameObject* copy = GameObject::Instantiate(*original, nullptr);
  Holder* c = copy->GetComponent<Holder>();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, h);
  EXPECT_EQ(c->counter, 7);
  EXPECT_EQ(c->inside, copy->Find("bubble"));
  EXPECT_NE(c->inside, bubble);
  EXPECT_EQ(c->peer, copy->Find("bubble")->GetComponent<Holder>());
  EXPECT_EQ(c->outside, elsewhere) << "references out of the tree stay";
  EXPECT_EQ(copy->transform.localPosition, Vector3(1, 2, 0));
  EXPECT_TRUE(copy->activeInHierarchy()) << "a template under the holder is asleep; its copy is live";
  EXPECT_FALSE(original->activeInHierarchy());
}

class Clicker : public Behaviour<Clicker> {
 public:
  Event onClick;
  int clicks = 0;
  void Click() { ++clicks; }
  // Passes the map on to the event, so that an action bound to the original component is bound to
  // the copy instead.
  void RemapReferences(const CopyMap& map) override { onClick.RemapReferences(map); }
};

TEST_F(Lifecycle, CopyKeepsSceneBoundActionsButNotCodeAddedOnes) {
  GameObject* original = GameObject::Create("button");
  Clicker* k = original->AddComponent<Clicker>();
  k->onClick.AddPersistent(k, &Clicker::Click);
  int codeCalls = 0;
  k->onClick.AddListener([&] { ++codeCalls; });

  // Given a component, Instantiate copies its whole object and returns the matching component of
  // the copy.
  Clicker* copy = GameObject::Instantiate(*k);
  copy->onClick.Invoke();
  EXPECT_EQ(copy->clicks, 1) << "the scene-bound action follows the copy";
  EXPECT_EQ(k->clicks, 0);
  EXPECT_EQ(codeCalls, 0) << "code-added actions are not copied";
  k->onClick.Invoke();
  EXPECT_EQ(k->clicks, 1);
  EXPECT_EQ(codeCalls, 1);
}

TEST_F(Lifecycle, WorldPositionFollowsParents) {
  GameObject* parent = GameObject::Create("p");
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localScale = {2, 2, 1};
  GameObject* child = GameObject::Create("c", parent);
  child->transform.localPosition = {1, 1, 0};
  // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
  EXPECT_EQ(child->transform.position(), Vector3(12, 2, 0));
  child->transform.SetPosition({0, 0, 0});
  // The same sum backwards: (0 - 10) / 2 = -5.
  EXPECT_EQ(child->transform.localPosition, Vector3(-5, 0, 0));
  // With true the world position is kept, so the local one must change from -5 to 0 once the
  // parent is gone.
  child->SetParent(nullptr, true);
  EXPECT_EQ(child->transform.position(), Vector3(0, 0, 0));
}

}  // namespace

namespace {

class Ticking : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// Has no Update of its own, so its ticks show that an override in a base class counts as well.
class Inherited : public Behaviour<Inherited, Ticking> {};

class OnlyLate : public Behaviour<OnlyLate> {
 public:
  int lates = 0;
  void LateUpdate() override { ++lates; }
};

using FrameCallbacks = SceneTest;

TEST_F(FrameCallbacks, InheritedOverridesAreCalled) {
  GameObject* go = GameObject::Create("a");
  Inherited* i = go->AddComponent<Inherited>();
  OnlyLate* l = go->AddComponent<OnlyLate>();
  Frames(3);
  EXPECT_EQ(i->updates, 3);
  EXPECT_EQ(l->lates, 3);
  // Copied when the count stands at 3, so two more frames make 5.
  Inherited* copy = GameObject::Instantiate(*i);
  Frames(2);
  EXPECT_EQ(copy->updates, 5) << "a copy keeps the count and goes on ticking";
}

// Asks for its neighbours while it wakes, before they are added.
class Asker : public Behaviour<Asker> {
 public:
  // Starts as true, so it is false only if Awake really ran and found nothing.
  bool sawLate = true;
  void Awake() override { sawLate = GetComponent<OnlyLate>() != nullptr; }
};

using Lookups = SceneTest;

TEST_F(Lookups, FollowWhatIsAddedRemovedAndCopied) {
  GameObject* go = GameObject::Create("a");
  Asker* asker = go->AddComponent<Asker>();
  EXPECT_FALSE(asker->sawLate);
  // Asked before the component exists, so that a remembered miss would show up in the lookups
  // after the adds.
  EXPECT_EQ(go->GetComponent<Ticking>(), nullptr);
  OnlyLate* late = go->AddComponent<OnlyLate>();
  Inherited* inherited = go->AddComponent<Inherited>();
  EXPECT_EQ(go->GetComponent<OnlyLate>(), late) << "a lookup that found nothing is asked again after an add";
  EXPECT_EQ(go->GetComponent<Ticking>(), inherited) << "a base class finds the derived one";
  EXPECT_EQ(asker->GetComponent<Inherited>(), inherited);

  GameObject::Destroy(late);
  EXPECT_EQ(go->GetComponent<OnlyLate>(), late) << "removal waits for the end of the frame";
  Frame();
  EXPECT_EQ(go->GetComponent<OnlyLate>(), nullptr);
  EXPECT_EQ(go->GetComponent<Asker>(), asker);
  EXPECT_EQ(go->GetComponent<Inherited>(), inherited);

  // The copy is made after the removal, from an object that holds Asker and Inherited. Its lookups
  // must lead to its own components and not to those of the original.
  GameObject* copy = GameObject::Instantiate(*go);
  Asker* copied = copy->GetComponent<Asker>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, asker);
  EXPECT_EQ(copied->gameObject(), copy);
  EXPECT_EQ(copy->GetComponent<Ticking>()->gameObject(), copy);
}

}  // namespace
