/*
 * Groups seven lists of raw Sprite pointers; destroying or copying the object does not delete or
 * copy a Sprite.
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
  // Parameters share the members' names, so each std::move takes from the by-value argument.
  CatAnimsDic(std::vector<Sprite*> Idle, std::vector<Sprite*> Sit, std::vector<Sprite*> Walk, std::vector<Sprite*> ExtraA,
              std::vector<Sprite*> ExtraB, std::vector<Sprite*> ExtraC, std::vector<Sprite*> ExtraD)
      : Idle(std::move(Idle)), Sit(std::move(Sit)), Walk(std::move(Walk)), ExtraA(std::move(ExtraA)),
        ExtraB(std::move(ExtraB)), ExtraC(std::move(ExtraC)), ExtraD(std::move(ExtraD)) {}
};
