#pragma once

// Builds the game's one scene: the camera, the managers, the templates and the
// panels, with every value the scene sets.
void BuildGameScene();
