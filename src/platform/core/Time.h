#pragma once

// The frame clock: how long the last frame took, in game time (scaled) and in
// real time (unscaled), and the fixed physics step. The frame loop advances it.
struct Time {
  static inline float deltaTime = 0.0f;
  static inline float unscaledDeltaTime = 0.0f;
  static inline float time = 0.0f;
  static inline float unscaledTime = 0.0f;
  static inline float timeScale = 1.0f;
  static inline float fixedDeltaTime = 0.02f;
  static inline int frameCount = 0;
  // The same clocks in double precision, for schedules that must not drift.
  static inline double timeAsDouble = 0.0;
  static inline double unscaledTimeAsDouble = 0.0;

  static void Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    timeAsDouble = unscaledTimeAsDouble = 0.0;
  }
};
