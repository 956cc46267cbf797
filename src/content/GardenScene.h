#pragma once

class GameObject;

// The garden of the scene: its ground, lake, paths and grass, the containers
// and templates of the field, the walk grid, the gift box, the pop-up layers
// and the holder of flying icons on the camera. Wires them into the managers,
// which must exist already.
void BuildGarden(GameObject& camera);
