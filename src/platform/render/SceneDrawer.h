#pragma once

#include "platform/render/DrawList.h"

// Turns the scene into the frame's draw list: the sprites and world
// canvases seen by the main camera, sorted by sorting layer, then sorting
// order, then distance (farther first), then age (older first); then the
// overlay canvases by their sorting order. Shapes off the screen are left out.
class SceneDrawer {
 public:
  static void Build(DrawList& out, int screenWidth, int screenHeight);
};
