#pragma once

#include <array>

// The draw types of the cat draw.
enum class eGachaType { Fish = 0, Dia = 1 };

// The draw's grade table: for each draw type, element g is the cumulative
// chance of grades 0 to g. A random value below element g (and not below the
// ones before it) draws grade g.
using GachaProbTable = std::array<std::array<float, 5>, 2>;

GachaProbTable MakeGachaProb();

// The grade that a random value in [0, 1] draws, or -1 when it is not below
// any bound (the value 1 exactly).
int GachaGrade(const GachaProbTable& gachaProb, int type, float value);
