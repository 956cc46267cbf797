#pragma once

class UIManager;

// The collection pages' three lists (cats, buildings, decorations) with their
// row templates and scrolling views, and the fishing-skill panel with its
// three rows, all wired into the UI manager. The rows themselves are made
// from the tables at start (UIManager::CreateUIItems).
void BuildCollection(UIManager* ui);

// Text ids of the collection's own labels in the language tables.
namespace CollectionText {
inline constexpr int kOwnedCats = 9003000;
inline constexpr int kNotMetCats = 9003001;
inline constexpr int kOwnedDecor = 9003002;
inline constexpr int kShopDecor = 9003003;
inline constexpr int kOwned = 9003004;
inline constexpr int kSkills = 9003005;
inline constexpr int kUpgrade = 9003006;
inline constexpr int kPlace = 9003010;
inline constexpr int kCallBack = 9003011;
inline constexpr int kPutAway = 9003012;
inline constexpr int kFree = 9003013;
inline constexpr int kHeartsPerMinute = 9003015;
inline constexpr int kNextLevel = 9003017;
inline constexpr int kPerMinute = 9003018;
inline constexpr int kBuy = 9003019;
}  // namespace CollectionText
