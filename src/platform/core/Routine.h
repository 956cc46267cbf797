#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class Component;
struct RoutineState;

// A timed routine: a coroutine that a component starts and that waits for
// seconds, a condition or the next frame between its steps:
//
//   Routine Cat::ieProductiong() {
//     while (true) {
//       co_await WaitForSeconds(regenTime);
//       Produce();
//     }
//   }
//   crProducting = StartCoroutine(ieProductiong());
//
// A routine may co_await another Routine: it resumes when that one finishes.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle handle_;
};

// What a suspended routine waits for.
enum class RoutineWait { None, Seconds, RealSeconds, Until, Frame, Child };

// One running routine; owned by the scheduler and referred to by handles.
struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  RoutineWait wait = RoutineWait::None;
  double resumeAt = 0.0;
  int frame = 0;
  std::function<bool()> until;
  std::shared_ptr<RoutineState> child;
  bool running = false;
  bool finished = false;

  bool Ready() const;
};

// Refers to a started routine; stopping it ends the routine. Empty when no
// routine was started or it has finished.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  // A copy starts empty: a copied component runs none of its original's
  // routines, so components copy with their default copy constructors.
  // Moving hands the routine over.
  RoutineHandle(const RoutineHandle&) noexcept {}
  RoutineHandle& operator=(const RoutineHandle& other) noexcept {
    if (this != &other) state_.reset();
    return *this;
  }
  RoutineHandle(RoutineHandle&&) noexcept = default;
  RoutineHandle& operator=(RoutineHandle&&) noexcept = default;
  bool IsRunning() const { return state_ && !state_->finished; }
  explicit operator bool() const { return IsRunning(); }
  const std::shared_ptr<RoutineState>& State() const { return state_; }
  void Reset() { state_.reset(); }

 private:
  std::shared_ptr<RoutineState> state_;
};

// The awaitables.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// The scheduler of every running routine; the frame loop resumes them once per
// frame after Update.
class RoutineScheduler {
 public:
  static std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
  static void Stop(const std::shared_ptr<RoutineState>& state);
  static void ResumeReady();
  static void StopAll();
  static size_t RunningCount();
};
