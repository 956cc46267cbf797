#pragma once

// The pixel size of a building's list icon, used to place things above the building.
class BuildingSpriteSizes {
 public:
  int ID = 0;
  float SizeX = 0.0f;
  float SizeY = 0.0f;

  BuildingSpriteSizes() = default;
  BuildingSpriteSizes(int _ID, float _SizeX, float _SizeY) : ID(_ID), SizeX(_SizeX), SizeY(_SizeY) {}
};
