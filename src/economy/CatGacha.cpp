/*
 * Finds a draw's grade by scanning cumulative bounds: a fish value of 0.5 is past 0.434 but below
 * 0.734, so it draws grade 1.
 */
#include "economy/CatGacha.h"

#include <cstddef>

GachaProbTable MakeGachaProb() {
  return {{
      {0.434f, 0.734f, 0.954f, 0.998f, 1.0f},  // fish: 43.4 30 22 4.4 0.2 %
      {0.0f, 0.2f, 0.58f, 0.958f, 1.0f},       // dia: 0 20 38 37.8 4.2 %
  }};
}

int GachaGrade(const GachaProbTable& gachaProb, int type, float value) {
  if (type < 0 || type > 1) return -1;
  for (int g = 0; g < 5; ++g)
    if (value < gachaProb[std::size_t(type)][std::size_t(g)]) return g;
  return -1;
}
