#pragma once

#include <string>

#include "economy/DataManager.h"

// The short button and value words that code writes into labels, by their
// ids in the language tables; the English word stands in while no table is
// loaded.
namespace Words {
inline constexpr int kBuy = 9003019;
inline constexpr int kUp = 9003040;
inline constexpr int kMaxLevel = 9003041;
inline constexpr int kMax = 9003042;

inline std::string Of(int id, const char* fallback) {
  const LanguageData* text = DataManager::TextOf(id);
  return text ? text->Name : fallback;
}
inline std::string Buy() { return Of(kBuy, "Buy"); }
inline std::string Up() { return Of(kUp, "Up"); }
inline std::string MaxLevel() { return Of(kMaxLevel, "Max Level"); }
inline std::string Max() { return Of(kMax, "Max"); }
}  // namespace Words
