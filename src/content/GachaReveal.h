#pragma once

class UIManager;

// The draw presenter's full-screen reveal and the draw offer panel.
void BuildGachaReveal(UIManager* ui);

namespace GachaText {
inline constexpr int kTapToOpen = 9004000;
inline constexpr int kTapToGoOn = 9004001;
inline constexpr int kSkip = 9004002;
inline constexpr int kOk = 9004003;
inline constexpr int kNewCat = 9004004;
inline constexpr int kBecamePiece = 9004005;
inline constexpr int kRare = 9004006;
inline constexpr int kLegend = 9004007;
inline constexpr int kBoardTitle = 9004008;
inline constexpr int kOfferTitle = 9004009;
}  // namespace GachaText
