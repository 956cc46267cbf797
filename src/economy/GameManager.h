#pragma once

#include <functional>

#include "platform/render/Camera.h"
#include "startup/Singleton.h"

// Fixes the frame settings and, once every manager has woken, runs the one
// start sequence: tables, sprites, player state, list rows, garden, a full
// interface refresh, quest rows, then the tutorial.
class GameManager : public Manager<GameManager> {
 public:
  Camera* mainCamera = nullptr;
  // True once the whole start sequence has run.
  bool started = false;
  // The start sequence's steps on the screen, wired by the scene: the panels
  // and the garden built from the loaded state, then the tutorial.
  std::function<void()> buildScreen;
  std::function<void()> startTutorial;

  void Awake() override;
  void Start() override;
};
