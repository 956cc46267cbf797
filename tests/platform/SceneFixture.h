#pragma once

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"

// The scene, its schedulers and the clocks are global: every scene test starts
// and ends with them empty.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Current().Clear();
    Input::Reset();
    WallClock::UseSystem();
  }
  void TearDown() override {
    Scene::Current().Clear();
    Input::Reset();
    WallClock::UseSystem();
    Log::StopCapture();
  }
  static void Frame(float dt = 0.025f) { Scene::Current().Step(dt); }
  static void Frames(int n, float dt = 0.025f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
};
