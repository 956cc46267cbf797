#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/PointerEvents.h"
#include "platform/core/Routine.h"
#include "platform/render/ui/WidgetHelpers.h"

class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;

// What the twelve care mini-games share. A game starts each time its panel
// is shown. The panel frame locks the view (zoomed fully out) while it runs
// and ends on its own copy of the completion panel; the plain frame leaves
// the view alone, shows its completion object 1 s after the win and its exit
// button 2 s after. A win is booked once per showing: daily quest 1, the
// final picture, and the completion a second later.
class MiniGame : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  enum class Frame { Panel, Plain };

  // Panel frame: the completion panel's template; plain frame: the completion object.
  GameObject* complete = nullptr;
  // Panel frame: the game's own completion panel, made on the first start.
  GameObject* completeCopy = nullptr;
  // The hand, comb, sponge or carried thing that follows the finger.
  GameObject* cursor = nullptr;
  // Plain frame: the exit button shown after the win.
  GameObject* btnEXIT = nullptr;
  // The stages of the main picture, or the duty cat's sit animation.
  std::vector<Sprite*> itemAnimArr;
  SpriteRenderer* sprMain = nullptr;
  int count = 0;
  // The win is booked; input is ignored until the next start.
  bool clear = false;
  Camera* manicamera = nullptr;
  // The duty cat's sit loop.
  RoutineHandle crAnim;

  MiniGame() = default;
  MiniGame(const MiniGame&) = default;

  virtual Frame frame() const { return Frame::Panel; }

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CopyMap& map) override;

  void OnPointerDown(PointerEventData&) override {}
  void OnPointerUp(PointerEventData&) override {}
  void OnDrag(PointerEventData&) override {}

  // Shows the completion; the games add what they hide.
  virtual void Complete();
  void ActivateEXIT();
  void DisapeearCursor();
  // The plain frame's exit button: leaves the game.
  void BtnEXIT();
  // Closes the game (the back key, the exit button): a won game pays its
  // plain reward once, as the claim does; before the win it pays nothing.
  // The view and the HUD come back.
  void Leave();

  // The world point under a screen point, through the field camera.
  Vector3 WorldPoint(Vector2 screen) const;

 protected:
  // The game's own resets, after the frame's.
  virtual void StartGame() {}
  // Whether the main picture is the duty cat's sit loop.
  virtual bool ShowsDutyCat() const { return false; }

  // The cursor at the finger, dy units above it (below for a negative dy).
  void PlaceCursor(Vector2 screen, float dy = 3.0f);
  // Stretches the cursor's capsule (a carrying hand's contact area) from its
  // picture down to the finger dy units below.
  void ReachToFinger(float dy);
  // The tap games' cursor: cancels pending calls, shows the cursor at the
  // press and hides it 0.1 s later.
  void TapCursor(Vector2 screen);
  // Books the win: daily quest 1, the final picture (if any), Complete after
  // 1 s (and the exit button after 2 s in the plain frame), and the guard.
  void Win(Sprite* finalPicture = nullptr);
  void SetMain(int index);

 private:
  Routine ieSitAnim();
  // Where the cursor stands when a game starts.
  Vector3 cursorHome_{};
  bool cursorHomeSet_ = false;
  // The hand's own contact area, before it reaches to the finger.
  Vector2 handSize_{};
  bool handSizeSet_ = false;
};
