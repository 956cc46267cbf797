/*
 * Holds one cat's frames as seven lists of Sprite pointers, filled together by moving the
 * constructor's arguments into place.
 */
#pragma once

#include <utility>
#include <vector>

class Sprite;

// The seven animation frame lists of one cat, selected by CatActionAnim.
class CatAnimsDic {
 public:
  std::vector<Sprite*> Idle, Sit, Walk, ExtraA, ExtraB, ExtraC, ExtraD;

  CatAnimsDic() = default;
  // All seven parameters have the same type, so the compiler accepts two lists passed in the wrong
  // order.
  CatAnimsDic(std::vector<Sprite*> _Idle, std::vector<Sprite*> _Sit, std::vector<Sprite*> _Walk,
              std::vector<Sprite*> _ExtraA, std::vector<Sprite*> _ExtraB, std::vector<Sprite*> _ExtraC,
              std::vector<Sprite*> _ExtraD)
      : Idle(std::move(_Idle)),
        Sit(std::move(_Sit)),
        Walk(std::move(_Walk)),
        ExtraA(std::move(_ExtraA)),
        ExtraB(std::move(_ExtraB)),
        ExtraC(std::move(_ExtraC)),
        ExtraD(std::move(_ExtraD)) {}
};
