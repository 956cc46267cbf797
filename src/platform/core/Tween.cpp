/*
 * Animates values over time: each maker wraps a getter and a setter in two closures, begin and
 * apply, and puts the tween on one shared list. Update walks that list once per frame, advances
 * each tween by real or scaled time, and then drops the killed ones. The start value is read only
 * when the delay has run out, and later values are interpolated from it. Killing just marks a
 * tween, so a killed one can stay on the list until the next Update.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Transform.h"

namespace {

std::vector<std::shared_ptr<Tween>>& Active() {
  static std::vector<std::shared_ptr<Tween>> active;
  return active;
}

// The list and the returned handle share ownership: a tween keeps running when the caller drops
// the handle, and a kept handle stays valid after the tween has left the list.
TweenRef Add(std::shared_ptr<Tween> t) {
  Active().push_back(t);
  return TweenRef(std::move(t));
}

// Both closures hold the same heap cell, so the value begin stores there is the one apply later
// interpolates from.
template <class V>
TweenRef MakeTween(const void* target, std::function<V()> get, std::function<void(V)> set, V end, float duration) {
  auto t = std::make_shared<Tween>();
  auto from = std::make_shared<V>();
  t->target = target;
  t->duration = duration;
  t->begin = [get, from] { *from = get(); };
  t->apply = [set, from, end](float k) { set(Lerp(*from, end, k)); };
  return Add(std::move(t));
}

}  // namespace

float Evaluate(Ease ease, float t) {
  constexpr float kPi = 3.14159265358979f;
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    // Overshoots before settling: at t = 0.5, u is -0.5 and the result about 1.088, so setters
    // must accept values beyond the end.
    case Ease::OutBack: {
      const float s = 1.70158f;
      float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InCubic: return t * t * t;
    case Ease::Default: return -t * (t - 2.0f);  // out-quad
  }
  return t;
}

void Tween::ApplyEnd() {
  // The end of the last loop: back at the start for an even yoyo.
  bool backAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
  apply(backAtStart ? Evaluate(ease, 0.0f) : Evaluate(ease, 1.0f));
}

// Completing a tween that never started must run begin first, or apply would interpolate from an
// unset start. The killed mark is set before onComplete, so a callback that kills the same tween
// again returns at once.
void Tween::Kill(bool complete) {
  if (killed) return;
  if (complete) {
    if (!started && begin) begin();
    started = true;
    ApplyEnd();
  }
  killed = true;
  if (complete && onComplete) onComplete();
}

void Tween::Advance(float dt) {
  if (killed || paused) return;
  if (delay > 0.0f) {
    delay -= dt;
    if (delay > 0.0f) return;
    // The part of the frame beyond the delay counts as running time: a delay of 0.1 with dt 0.25
    // leaves 0.15.
    dt = -delay;
    delay = 0.0f;
  }
  if (!started) {
    started = true;
    if (begin) begin();
  }
  elapsed += dt;
  while (true) {
    // Slack for frame times summed in floats (40 x 0.025 may fall short of 1).
    if (duration <= 0.0f || elapsed + 1e-6 >= duration) {
      ++completedLoops;
      // A negative loop count never ends here. One long frame can finish several loops: with
      // duration 1 and elapsed 2.3, two are counted and 0.3 remains.
      if (loops >= 0 && completedLoops >= loops) {
        ApplyEnd();
        killed = true;
        if (onComplete) onComplete();
        return;
      }
      // The slack above can end a loop slightly early, so the remainder is held at zero or more. A
      // zero duration counts one loop per call and returns, as it would otherwise spin forever and
      // then divide by zero.
      elapsed = duration <= 0.0f ? 0.0 : std::max(0.0, elapsed - duration);
      if (duration <= 0.0f) return;
      continue;
    }
    break;
  }
  float k = float(elapsed / duration);
  bool backwards = loopType == LoopType::Yoyo && completedLoops % 2 == 1;
  apply(Evaluate(ease, backwards ? 1.0f - k : k));
}

namespace Tweens {

// The closures keep a reference to the transform, so it must outlive the tween or have its tweens
// killed first.
TweenRef Move(Transform& t, Vector3 end, float duration) {
  return MakeTween<Vector3>(
      &t, [&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, end, duration);
}

TweenRef MoveLocal(Transform& t, Vector3 end, float duration) {
  return MakeTween<Vector3>(
      &t, [&t] { return t.localPosition; }, [&t](Vector3 v) { t.localPosition = v; }, end, duration);
}

TweenRef Scale(Transform& t, Vector3 end, float duration) {
  return MakeTween<Vector3>(
      &t, [&t] { return t.localScale; }, [&t](Vector3 v) { t.localScale = v; }, end, duration);
}

TweenRef Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }

TweenRef Rotate(Transform& t, Vector3 endEuler, float duration) {
  return MakeTween<Vector3>(
      &t, [&t] { return t.localEulerAngles; }, [&t](Vector3 v) { t.localEulerAngles = v; }, endEuler, duration);
}

TweenRef To(const void* target, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeTween<float>(target, std::move(get), std::move(set), end, duration);
}

TweenRef To(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
            float duration) {
  return MakeTween<Vector3>(target, std::move(get), std::move(set), end, duration);
}

TweenRef To(const void* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return MakeTween<Color>(target, std::move(get), std::move(set), end, duration);
}

int Kill(const void* target, bool complete) {
  int n = 0;
  if (!complete) {
    // Nothing completes, so no callback runs: mark them where they are.
    for (auto& t : Active())
      if (t->target == target && !t->killed) {
        t->Kill(false);
        ++n;
      }
    return n;
  }
  // A completion callback may start or kill tweens: hold on to the target's
  // tweens only, and complete them from there.
  std::vector<std::shared_ptr<Tween>> own;
  for (auto& t : Active())
    if (t->target == target && !t->killed) own.push_back(t);
  for (auto& t : own)
    if (!t->killed) {
      t->Kill(true);
      ++n;
    }
  return n;
}

void Pause(const void* target) {
  for (auto& t : Active())
    if (t->target == target) t->paused = true;
}

void Play(const void* target) {
  for (auto& t : Active())
    if (t->target == target) t->paused = false;
}

void KillAll(bool complete) {
  // Walks a copy, because a completion callback may add tweens and reallocate the list.
  auto active = Active();
  for (auto& t : active) t->Kill(complete);
  Active().clear();
}

int ActiveCount() {
  // Killed tweens wait on the list for Update, so the list's size would count too many.
  return int(std::count_if(Active().begin(), Active().end(), [](auto& t) { return !t->killed; }));
}

void Update(float unscaledDt, float scaledDt) {
  auto& active = Active();
  // The count is fixed up front, so tweens added by callbacks first advance in the next frame. The
  // local shared_ptr keeps the current tween alive if the list reallocates, and erasing waits
  // until the loop is over so that indices do not shift.
  const size_t count = active.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = active[i];
    t->Advance(t->independentOfTimeScale ? unscaledDt : scaledDt);
  }
  std::erase_if(active, [](const std::shared_ptr<Tween>& t) { return t->killed; });
}

}  // namespace Tweens
