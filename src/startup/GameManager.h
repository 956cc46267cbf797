#pragma once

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

  void Awake() override;
  void Start() override;
};
