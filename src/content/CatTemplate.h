#pragma once

class GameObject;

// The template of every cat in the garden, kept under the scene's templates.
GameObject* BuildCatTemplate();
