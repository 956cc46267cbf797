#pragma once

class GameObject;
class UIManager;

// The care requests of the scene: the duty manager, the request bubble and
// the twelve mini-game panels standing in front of the camera, each with its
// pictures, its hint and its completion panel.
void BuildMiniGames(GameObject& camera, UIManager* ui);

// Text ids of the games' hints.
namespace MiniGameText {
inline constexpr int kTouch = 9002030;
inline constexpr int kCanOpen = 9002031;
inline constexpr int kCatTouch = 9002032;
inline constexpr int kComb = 9002033;
inline constexpr int kSwipe = 9002034;
inline constexpr int kSwipeDirt = 9002035;
inline constexpr int kDragAndDrop = 9002036;
inline constexpr int kWait = 9002037;
inline constexpr int kWaitGol = 9002038;
inline constexpr int kDrag = 9002039;
inline constexpr int kGarbageDrag = 9002040;
inline constexpr int kPush = 9002041;
inline constexpr int kClaim = 9002015;
}  // namespace MiniGameText
