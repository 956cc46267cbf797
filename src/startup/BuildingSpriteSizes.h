#pragma once

// The pixel size of a building's list icon, used to place things above the building.
class BuildingSpriteSizes {
 public:
  int ID = 0;
  float SizeX = 0.0f;
  float SizeY = 0.0f;

  BuildingSpriteSizes() = default;
  BuildingSpriteSizes(int ID, float SizeX, float SizeY) : ID(ID), SizeX(SizeX), SizeY(SizeY) {}
};
