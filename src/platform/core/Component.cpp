/*
 * Switches a component on and off, starts and stops its routines, and passes its timed calls to
 * the current scene. The wish to be enabled (enabled_) is kept apart from enabledCalled_, which
 * records that OnEnable ran with no OnDisable since; GameObject reads and sets the same flags when
 * an object is shown or hidden.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

Component::~Component() = default;

const std::string& Component::ClassName() const {
  static std::unordered_map<std::type_index, std::string> known;
  // Each type is demangled once. The returned reference stays good as more types are added,
  // because unordered_map does not move its elements.
  auto [at, added] = known.try_emplace(std::type_index(typeid(*this)));
  if (!added) return at->second;
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  // "(anonymous namespace)::Recorder" and "ns::Recorder" are both "Recorder".
  size_t args = name.find('<');
  // Searching back from the first '<' skips colons inside template arguments: "ns::Box<a::B>"
  // gives "Box<a::B>".
  size_t colons = name.rfind("::", args);
  at->second = colons == std::string::npos ? name : name.substr(colons + 2);
  return at->second;
}

Transform& Component::transform() const { return gameObject_->transform; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The wish is already stored, so a hidden object's component gets its OnEnable later, from
  // GameObject::WakeComponents.
  if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (on && !enabledCalled_) {
    // Set before the callback, so that an OnEnable which disables the component again still gets
    // its OnDisable.
    enabledCalled_ = true;
    OnEnable();
    if (!started_) Scene::Current().QueueStart(this);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return RoutineHandle();
  auto state = RoutineScheduler::Start(this, std::move(routine));
  if (!state->finished) routines_.push_back(state);
  return RoutineHandle(state);
}

void Component::StartCoroutine(RoutineHandle& handle, Routine routine) {
  StopCoroutine(handle);
  handle = StartCoroutine(std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) {
  RoutineScheduler::Stop(handle.State());
  handle.Reset();
}

void Component::StopAllCoroutines() {
  // Moved out first, so the loop walks a list that nothing reached from Stop can change.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& s : routines) RoutineScheduler::Stop(s);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  // The delay becomes an absolute game time: 1.5 seconds asked for at 12.0 is due at 13.5.
  Scene::Current().AddTimedCall(this, name, Time::timeAsDouble + delay, std::move(fn));
}

void Component::CancelInvoke() { Scene::Current().CancelTimedCalls(this, nullptr); }

void Component::CancelInvoke(const std::string& name) { Scene::Current().CancelTimedCalls(this, &name); }

bool Component::IsInvoking(const std::string& name) const { return Scene::Current().HasTimedCall(this, name); }
