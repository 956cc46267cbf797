/*
 * Owns the game objects and drives them one frame at a time through Step. Components sit in up to
 * three per-frame lists and in a start queue; Step starts the queued ones, then walks the lists
 * with systems, routines, timed calls and tweens in a fixed order. Destruction is queued and
 * carried out at the end of the frame, so pointers stay valid while callbacks run. Callbacks may
 * add or remove components during a walk, which is why the loops use indices and removal leaves
 * null slots.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/core/WallClock.h"

Scene& Scene::Current() {
  static Scene scene;
  return scene;
}

// The map key is the object's own address, so a pointer can be looked up without reading what it
// points to.
void Scene::Register(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  objects_.emplace(raw, std::move(object));
}

namespace {
// The order must match the indices of frameLists_: Step reads 0 for Update, 1 for FixedUpdate and
// 2 for LateUpdate.
constexpr unsigned char kListBits[3] = {1, 2, 4};  // Update, FixedUpdate, LateUpdate
}

void Scene::RegisterBehaviour(Component* c) {
  for (int k = 0; k < 3; ++k) {
    if (!(c->callbacks_ & kListBits[k])) continue;
    // Remembering the slot lets UnregisterBehaviour find the component without a search.
    c->frameListIndex_[k] = frameLists_[k].items.size();
    frameLists_[k].items.push_back(c);
  }
}

void Scene::UnregisterBehaviour(Component* c) {
  for (int k = 0; k < 3; ++k) {
    FrameList& list = frameLists_[k];
    size_t i = c->frameListIndex_[k];
    // The slot must still hold c, so unregistering twice neither clears another component's slot
    // nor counts a hole twice.
    if (!(c->callbacks_ & kListBits[k]) || i >= list.items.size() || list.items[i] != c) continue;
    // Erasing here would shift the items under a running loop in Step and make the other
    // components' stored indices wrong.
    list.items[i] = nullptr;
    ++list.holes;
  }
  std::erase(pendingStart_, c);
}

void Scene::CompactFrameLists() {
  for (int k = 0; k < 3; ++k) {
    FrameList& list = frameLists_[k];
    // Compacts only with more than 64 holes that also make up over a quarter of the list: 100
    // holes in 300 items qualify, 100 in 400 do not.
    if (list.holes <= 64 || list.holes * 4 <= list.items.size()) continue;
    std::erase(list.items, nullptr);
    list.holes = 0;
    // Items have moved, so the stored slots are rewritten; with a stale one, UnregisterBehaviour
    // would skip the component and leave its pointer in the list.
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->frameListIndex_[k] = i;
  }
}

GameObject* Scene::Templates() {
  if (!templates_) {
    templates_ = GameObject::Create("Templates");
    templates_->SetActive(false);
  }
  return templates_;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& [raw, owned] : objects_)
    if (!raw->parent() && !raw->destroyed()) roots.push_back(raw);
  // The hash map has no useful order, so the creation serial supplies it.
  std::sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) { return a->serial_ < b->serial_; });
  return roots;
}

// The part before the first slash names a root and the rest is searched below it: "A/B/C" looks
// for "B/C" under each root called A until one has it.
GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& [raw, owned] : objects_) {
    if (raw->parent() || raw->name != first) continue;
    if (slash == std::string::npos) return raw;
    if (GameObject* found = raw->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::AddSystem(FrameSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Scene::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void Scene::RunStarts() {
  // Start may add components that start in the same pass.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    // Taking the queue away first lets Start queue further components without disturbing this
    // loop; the outer loop picks them up.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->started_ || c->destroyed_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::AddTimedCall(Component* owner, const std::string& name, double at, std::function<void()> fn) {
  timedCalls_.push_back(TimedCall{owner, name, at, std::move(fn)});
}

void Scene::CancelTimedCalls(Component* owner, const std::string* name) {
  // Entries are only marked, since a timed call may cancel others while RunTimedCalls is walking
  // the vector.
  for (TimedCall& t : timedCalls_)
    if (t.owner == owner && (!name || t.name == *name)) t.cancelled = true;
}

bool Scene::HasTimedCall(const Component* owner, const std::string& name) const {
  for (const TimedCall& t : timedCalls_)
    if (t.owner == owner && !t.cancelled && t.name == name) return true;
  return false;
}

void Scene::RunTimedCalls() {
  constexpr double kEpsilon = 1e-6;
  // Due calls in the order they were asked for; a call may add new ones.
  for (size_t i = 0; i < timedCalls_.size(); ++i) {
    // The small tolerance keeps a call from slipping a frame when summed frame times land just
    // below its due time.
    if (timedCalls_[i].cancelled || timedCalls_[i].at > Time::timeAsDouble + kEpsilon) continue;
    timedCalls_[i].cancelled = true;
    // The function is moved out before it runs because it may add timed calls, and growing the
    // vector would move the entry. Being already marked, it no longer counts in HasTimedCall.
    std::function<void()> fn = std::move(timedCalls_[i].fn);
    fn();
  }
  std::erase_if(timedCalls_, [](const TimedCall& t) { return t.cancelled; });
}

void Scene::Step(float unscaledDt) {
  Time::unscaledDeltaTime = unscaledDt;
  Time::deltaTime = unscaledDt * Time::timeScale;
  Time::unscaledTimeAsDouble += unscaledDt;
  Time::timeAsDouble += Time::deltaTime;
  Time::unscaledTime = float(Time::unscaledTimeAsDouble);
  Time::time = float(Time::timeAsDouble);
  ++Time::frameCount;
  if (advanceFakeWallClock && WallClock::IsFake()) WallClock::Advance(unscaledDt);

  RunStarts();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate();

  fixedAccumulator_ += Time::deltaTime;
  int steps = 0;
  // Runs as many whole fixed steps as the saved time covers and keeps the rest: with a step of
  // 0.02, a frame of 0.05 runs two and carries 0.01 over.
  while (fixedAccumulator_ + 1e-6f >= Time::fixedDeltaTime && steps < maxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    ++steps;
    auto& fixed = frameLists_[1].items;
    for (size_t i = 0; i < fixed.size(); ++i) {
      Component* c = fixed[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::fixedDeltaTime);
  }
  // At the limit the leftover time is dropped, so the simulation falls behind the clock instead of
  // catching up in later frames.
  if (steps == maxFixedStepsPerFrame) fixedAccumulator_ = 0.0f;

  // Components added during Update get their Update next frame.
  auto& updates = frameLists_[0].items;
  // Unregistering does not shorten the list, so this count stays a valid bound when an Update
  // removes components.
  const size_t count = updates.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updates[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  RoutineScheduler::ResumeReady();
  RunTimedCalls();
  auto& lates = frameLists_[2].items;
  const size_t lateCount = lates.size();
  for (size_t i = 0; i < lateCount; ++i) {
    Component* c = lates[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
  Tweens::Update(unscaledDt, Time::deltaTime);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
  FlushDestroyed();
}

void Scene::RunFor(float seconds, int fps) {
  // Rounds to the nearest whole frame: 0.06 seconds at 40 fps is 2.4 frames, so 2 run.
  int frames = int(seconds * float(fps) + 0.5f);
  for (int i = 0; i < frames; ++i) Step(1.0f / float(fps));
}

void Scene::FlushDestroyed() {
  // Repeats because OnDisable and OnDestroy may queue more. Components go before objects, since
  // destroying an object frees the components it holds.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    std::vector<Component*> components;
    components.swap(destroyComponentQueue_);
    for (Component* c : components) DestroyComponentNow(c);
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue_);
    for (GameObject* o : objects)
      if (objects_.count(o)) DestroyNow(o);
  }
  CompactFrameLists();
}

void Scene::DestroyComponentNow(Component* c) {
  GameObject* owner = c->gameObject_;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  c->StopAllCoroutines();
  CancelTimedCalls(c, nullptr);
  if (c->awoken_) c->OnDestroy();
  UnregisterBehaviour(c);
  Tweens::KillTarget(c, false);
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // This frees c, so everything that needs the pointer has to come before it.
    list.erase(it);
    owner->ComponentsChanged();
  }
}

void Scene::DestroyNow(GameObject* object) {
  // Hide the tree first (OnDisable, routines end), then OnDestroy everywhere.
  object->destroyed_ = true;
  object->UpdateActiveInHierarchy(false);
  std::vector<GameObject*> tree{object};
  // The list grows while it is walked, which collects the whole tree with parents before children.
  for (size_t i = 0; i < tree.size(); ++i)
    for (GameObject* child : tree[i]->children_) tree.push_back(child);
  for (GameObject* o : tree) {
    o->destroyed_ = true;
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      CancelTimedCalls(c.get(), nullptr);
      if (c->awoken_) c->OnDestroy();
      UnregisterBehaviour(c.get());
      Tweens::KillTarget(c.get(), false);
    }
    Tweens::KillTarget(o, false);
    Tweens::KillTarget(&o->transform, false);
    // Systems hear of the object while it is still allocated and can drop their pointers to it.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(o);
  }
  if (object->parent_) std::erase(object->parent_->children_, object);
  if (object == templates_) templates_ = nullptr;
  // Goes backwards so that children are freed before their parents.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) objects_.erase(*it);
}

// Call it between frames, as it replaces the lists Step walks. Systems stay registered.
void Scene::Clear() {
  for (GameObject* root : RootObjects()) DestroyNow(root);
  objects_.clear();
  destroyQueue_.clear();
  destroyComponentQueue_.clear();
  timedCalls_.clear();
  for (FrameList& list : frameLists_) list = FrameList{};
  pendingStart_.clear();
  templates_ = nullptr;
  fixedAccumulator_ = 0.0f;
  RoutineScheduler::StopAll();
  Tweens::KillAll(false);
  Time::Reset();
}
