#pragma once

class UIManager;

// The interface over the garden: the top bar with the counters, the summary
// card, the boost buttons, the bottom buttons, and the panels they open (the
// pages with the draws, the options, the review prompt, the fishing panel
// and the quit confirmation), all wired into the UI manager.
void BuildHud(UIManager* ui);

// Text ids of the HUD's own labels in the language tables.
namespace HudText {
inline constexpr int kCollection = 9002000;
inline constexpr int kQuests = 9002001;
inline constexpr int kDraw = 9002002;
inline constexpr int kAutoFishing = 9002003;
inline constexpr int kDoubleCatch = 9002004;
inline constexpr int kGiftBox = 9002005;
inline constexpr int kTabCats = 9002006;
inline constexpr int kTabBuildings = 9002007;
inline constexpr int kTabDecor = 9002008;
inline constexpr int kFishDraw = 9002009;
inline constexpr int kDiaDraw = 9002010;
inline constexpr int kDrawOne = 9002011;
inline constexpr int kDrawTen = 9002012;
inline constexpr int kFreeDraw = 9002013;
inline constexpr int kDrawNote = 9002014;
inline constexpr int kClaim = 9002015;
inline constexpr int kQuitAsk = 9002016;
inline constexpr int kQuit = 9002017;
inline constexpr int kCancel = 9002018;
inline constexpr int kReviewAsk = 9002019;
inline constexpr int kReviewButton = 9002020;
inline constexpr int kLater = 9002021;
inline constexpr int kFishing = 9002022;
inline constexpr int kBack = 9002023;
inline constexpr int kHoldToCast = 9002090;
inline constexpr int kSaveFailed = 9002091;
}  // namespace HudText
