#pragma once

#include "platform/core/Component.h"

class Button;
class GameObject;
class Image;
class Text;

// The small offer panel of a draw: the currency it costs and the prices of
// one and of ten draws.
class popGacha : public Behaviour<popGacha> {
 public:
  Text* costOne = nullptr;
  Text* costTen = nullptr;
  GameObject* mainFish = nullptr;
  GameObject* mainHeart = nullptr;
  GameObject* mainDia = nullptr;
  Image* productOne = nullptr;
  Image* productTen = nullptr;
  Button* gachaOne = nullptr;
  Button* gachaTen = nullptr;
  Text* txtTitle = nullptr;

  // 0 the fish draw, 1 hearts, 2 the diamond draw; other values change nothing more.
  void OpenUI(int num);
};
