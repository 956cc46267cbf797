#pragma once

#include <vector>

#include "platform/render/DrawList.h"

// Turns the scene into the frame's draw list: the sprites and world
// canvases seen by the main camera, sorted by sorting layer, then sorting
// order, then distance (farther first), then age (older first); then the
// overlay canvases by their sorting order. Shapes off the screen are left out.
class SceneDrawer {
 public:
  static void Build(DrawList& out, int screenWidth, int screenHeight);
  // The pictures the scene shows as it stands, as far as is known without
  // laying out the interface: the sprites in the main camera's view and the
  // images of every shown canvas (to read them ahead of the first frame).
  static std::vector<SpriteImage*> ShownPictures(int screenWidth, int screenHeight);
};
