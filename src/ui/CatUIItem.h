#pragma once

#include <array>

#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"

class Image;
class Text;

// One cat's row on the collection page: its icon (a silhouette until the cat
// is met), grade stars, level, piece gauge, and the marks for a cat placed
// in the garden and one ready for its next level.
class CatUIItem : public Behaviour<CatUIItem> {
 public:
  GameObject* install = nullptr;
  GameObject* upgradeArrow = nullptr;
  Image* imgCat = nullptr;
  Image* imgGuageFill = nullptr;
  std::array<GameObject*, 5> gradeStar{};
  Text* txtLevel = nullptr;
  Text* txtGuage = nullptr;
  // The cat's name, in the language in use.
  Text* txtName = nullptr;

  // Shows num + 1 stars (grade 0 shows one).
  void GradeStarNumber(int num) {
    for (size_t i = 0; i < gradeStar.size(); ++i)
      if (gradeStar[i]) gradeStar[i]->SetActive(int(i) <= num);
  }

  void RemapReferences(const CopyMap& map) override {
    map.Remap(install);
    map.Remap(upgradeArrow);
    map.Remap(imgCat);
    map.Remap(imgGuageFill);
    for (auto& star : gradeStar) map.Remap(star);
    map.Remap(txtLevel);
    map.Remap(txtGuage);
    map.Remap(txtName);
  }
};
