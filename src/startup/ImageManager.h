#pragma once

#include "startup/Singleton.h"

// Every picture the game draws from data, gathered at start.
class ImageManager : public Manager<ImageManager> {
 public:
  void LoadAllResourcesImages() {}
};
