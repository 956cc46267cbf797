#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GameObject;
class Component;

// A part of the runtime that takes a turn in every frame: input routing
// before Update, physics in the fixed steps, drawing after.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void BeforeUpdate() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterUpdate() {}
  virtual void OnObjectDestroyed(GameObject*) {}
};

// The one scene: owns every object, runs the frame (time, Start, fixed steps,
// Update, routines, timed calls, LateUpdate, tweens, end-of-frame destruction).
class Scene {
 public:
  static Scene& Current();

  // Runs one frame that took unscaledDt seconds of real time.
  void Step(float unscaledDt);
  // Runs frames of 1/fps seconds for the given time.
  void RunFor(float seconds, int fps = 40);

  // An inactive holder: templates kept under it are prepared but never awake;
  // their copies are made active under a live parent.
  GameObject* Templates();

  // The objects without a parent, in the order they were made.
  std::vector<GameObject*> RootObjects() const;
  GameObject* Find(const std::string& path) const;
  size_t ObjectCount() const { return objects_.size(); }
  // Whether the object still lives in this scene (its pointer is not read).
  bool Holds(const GameObject* object) const { return objects_.count(const_cast<GameObject*>(object)) > 0; }

  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // Destroys everything at once and resets the clocks and schedulers (tests).
  void Clear();

  // The fake wall clock, when set, moves on with unscaled frame time.
  bool advanceFakeWallClock = true;
  // Most fixed steps run in one frame, so a long frame cannot snowball.
  int maxFixedStepsPerFrame = 8;

 private:
  friend class GameObject;
  friend class Component;

  struct TimedCall {
    Component* owner;
    std::string name;
    double at;
    std::function<void()> fn;
    bool cancelled = false;
  };

  void Register(std::unique_ptr<GameObject> object);
  void RegisterBehaviour(Component* c);
  void UnregisterBehaviour(Component* c);
  void QueueStart(Component* c) { pendingStart_.push_back(c); }
  void QueueDestroy(GameObject* o) { destroyQueue_.push_back(o); }
  void QueueDestroy(Component* c) { destroyComponentQueue_.push_back(c); }
  void RunStarts();
  void RunTimedCalls();
  void FlushDestroyed();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void CancelTimedCalls(Component* owner, const std::string* name);
  bool HasTimedCall(const Component* owner, const std::string& name) const;
  void AddTimedCall(Component* owner, const std::string& name, double at, std::function<void()> fn);

  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
  // Components that take Update, FixedUpdate and LateUpdate, in the order
  // they were added; removed ones leave holes until the next compaction.
  struct FrameList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  FrameList frameLists_[3];
  void CompactFrameLists();
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;
  std::vector<TimedCall> timedCalls_;
  std::vector<FrameSystem*> systems_;
  GameObject* templates_ = nullptr;
  float fixedAccumulator_ = 0.0f;
};
