#pragma once

#include <functional>
#include <memory>

#include "platform/core/Math.h"

class Transform;

enum class Ease { Default, Linear, OutBack, InOutSine, InOutQuad, OutCubic, InCubic };
enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);

// One running tween: drives a value from where it is when the tween starts to
// an end value over a duration. Values are computed from the start and end,
// never added up, so loops do not drift. Runs on real time by default,
// independent of the game's time scale.
class Tween {
 public:
  const void* target = nullptr;
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::Default;
  int loops = 1;  // -1 repeats forever
  LoopType loopType = LoopType::Restart;
  bool independentOfTimeScale = true;
  std::function<void()> onComplete;

  // Set by the maker: capture the start value, and apply an eased fraction.
  std::function<void()> begin;
  std::function<void(float)> apply;

  bool paused = false;
  bool killed = false;
  bool started = false;
  double elapsed = 0.0;  // within the current loop
  int completedLoops = 0;

  void Advance(float dt);
  void Kill(bool complete);
  void ApplyEnd();
};

// What the tween makers return: chain settings on it, keep it to pause or kill.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::shared_ptr<Tween> t) : tween_(std::move(t)) {}
  TweenRef& SetEase(Ease e) {
    if (tween_) tween_->ease = e;
    return *this;
  }
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (tween_) {
      tween_->loops = loops;
      tween_->loopType = type;
    }
    return *this;
  }
  TweenRef& SetDelay(float seconds) {
    if (tween_) tween_->delay = seconds;
    return *this;
  }
  TweenRef& SetUpdate(bool independentOfTimeScale) {
    if (tween_) tween_->independentOfTimeScale = independentOfTimeScale;
    return *this;
  }
  TweenRef& OnComplete(std::function<void()> fn) {
    if (tween_) tween_->onComplete = std::move(fn);
    return *this;
  }
  void Pause() {
    if (tween_) tween_->paused = true;
  }
  void Play() {
    if (tween_) tween_->paused = false;
  }
  void Kill(bool complete = false) {
    if (tween_) tween_->Kill(complete);
  }
  bool IsActive() const { return tween_ && !tween_->killed; }
  bool IsPlaying() const { return IsActive() && !tween_->paused; }
  Tween* get() const { return tween_.get(); }

 private:
  std::shared_ptr<Tween> tween_;
};

// The tween makers and the tween clock.
namespace Tweens {

TweenRef Move(Transform& t, Vector3 end, float duration);
TweenRef MoveLocal(Transform& t, Vector3 end, float duration);
TweenRef Scale(Transform& t, Vector3 end, float duration);
TweenRef Scale(Transform& t, float end, float duration);
TweenRef Rotate(Transform& t, Vector3 endEuler, float duration);

// A value reached through a getter and a setter; target names the tween's owner
// (for Kill and Pause by target).
TweenRef To(const void* target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenRef To(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
            float duration);
TweenRef To(const void* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// Anything with a public `Color color` (sprites, images, texts).
template <class T>
TweenRef ColorTo(T& target, Color end, float duration) {
  return To(&target, std::function<Color()>([&target] { return target.color; }),
            std::function<void(Color)>([&target](Color c) { target.color = c; }), end, duration);
}
template <class T>
TweenRef Fade(T& target, float alpha, float duration) {
  return To(&target, std::function<float()>([&target] { return target.color.a; }),
            std::function<void(float)>([&target](float a) { target.color.a = a; }), alpha, duration);
}

// By target: a transform, a component or an object.
int Kill(const void* target, bool complete = false);
inline int KillTarget(const void* target, bool complete) { return Kill(target, complete); }
void Pause(const void* target);
void Play(const void* target);
void KillAll(bool complete);
int ActiveCount();

// Called once per frame by the scene.
void Update(float unscaledDt, float scaledDt);

}  // namespace Tweens
