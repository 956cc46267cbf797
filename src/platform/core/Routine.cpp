/*
 * Runs coroutines step by step on the frame loop. Start takes over the coroutine handle, runs the
 * first step and lists the routine if it is still unfinished. Each co_await on a waiting type
 * records its condition in the RoutineState, which ResumeReady tests through Ready before the next
 * Step. Finish ends a routine, whether it completed or was stopped, and destroys its coroutine
 * frame.
 */
#include "platform/core/Routine.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace {

// Slack for clocks summed from frame steps (40 steps of 0.025 s may give 0.9999999).
constexpr double kTimeEpsilon = 1e-6;

std::vector<std::shared_ptr<RoutineState>>& Running() {
  static std::vector<std::shared_ptr<RoutineState>> running;
  return running;
}

void Finish(RoutineState& s) {
  if (s.finished) return;
  s.finished = true;
  if (s.child) RoutineScheduler::Stop(s.child);
  s.child.reset();
  s.until = nullptr;
  // A routine that stops itself is still executing, so its frame cannot be destroyed here; Step
  // calls Finish again after resume returns.
  if (!s.running && s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
}

void Step(const std::shared_ptr<RoutineState>& s) {
  // Reset before resuming, because the next co_await sets the new wait from inside resume.
  s->wait = RoutineWait::None;
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->handle.done()) s->finished = true;
  if (s->finished) {
    s->finished = false;  // let Finish do its cleanup once
    Finish(*s);
  }
}

}  // namespace

bool RoutineState::Ready() const {
  switch (wait) {
    case RoutineWait::None: return true;
    case RoutineWait::Seconds: return Time::timeAsDouble + kTimeEpsilon >= resumeAt;
    case RoutineWait::RealSeconds: return Time::unscaledTimeAsDouble + kTimeEpsilon >= resumeAt;
    case RoutineWait::Until: return until();
    // Strictly later: a wait begun in frame 10 is ready from frame 11.
    case RoutineWait::Frame: return Time::frameCount > frame;
    case RoutineWait::Child: return !child || child->finished;
  }
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->wait = RoutineWait::Seconds;
  s->resumeAt = Time::timeAsDouble + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->wait = RoutineWait::RealSeconds;
  s->resumeAt = Time::unscaledTimeAsDouble + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineState* s = h.promise().state;
  s->wait = RoutineWait::Until;
  s->until = std::move(condition);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->wait = RoutineWait::Frame;
  s->frame = Time::frameCount;
}

void Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineState* s = parent.promise().state;
  s->wait = RoutineWait::Child;
  // The child takes its first step here, inside the parent's own step. Even if it finishes at
  // once, the parent stays suspended until ResumeReady reaches it.
  s->child = RoutineScheduler::Start(s->owner, Routine(child));
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = owner;
  if (!state->handle) {
    state->finished = true;
    return state;
  }
  // Must precede the first Step, as await_suspend finds the state through the promise.
  state->handle.promise().state = state.get();
  // The first step runs at once, up to the first wait.
  Step(state);
  if (!state->finished) Running().push_back(state);
  return state;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state) Finish(*state);
}

void RoutineScheduler::ResumeReady() {
  auto& running = Running();
  // Routines started while this runs have already taken their first step.
  const size_t count = running.size();
  for (size_t i = 0; i < count; ++i) {
    // Holds its own reference, since a step may start routines and reallocate the list.
    std::shared_ptr<RoutineState> s = running[i];
    if (s->finished || s->wait == RoutineWait::Child) {
      if (s->wait == RoutineWait::Child && !s->finished && s->Ready()) {
        s->child.reset();
        Step(s);
      }
      continue;
    }
    if (s->Ready()) Step(s);
  }
  // Removal waits until the loop is over, so indexes stay valid during it.
  std::erase_if(running, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

void RoutineScheduler::StopAll() {
  auto running = Running();
  for (auto& s : running) Finish(*s);
  Running().clear();
}

size_t RoutineScheduler::RunningCount() { return Running().size(); }
