#pragma once

#include "platform/core/GameObject.h"

class Button;
class Image;
class Text;

// One fishing skill's row of the fishing-skill panel, with its own level-up
// button. The rows are fixed in the scene; row i is skill 4000000 + i.
class SkillUIItem : public Behaviour<SkillUIItem> {
 public:
  Text* txtName = nullptr;
  Text* txtLevel = nullptr;
  Text* txtDescription = nullptr;
  Text* txtCost = nullptr;
  Image* imgPort = nullptr;
  Image* imgCost = nullptr;
  Button* btnLevelUp = nullptr;
};
