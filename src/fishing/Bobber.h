#pragma once

#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"
#include "platform/core/PointerEvents.h"

class CircleCollider2D;
class GameObject;
class SpriteMask;
class SpriteRenderer;
class Transform;

// One float on the fishing screen: cast into the water, it floats for the
// speed skill's seconds while its gauge fills, then a fish bites and it rocks
// under a bubble until the player touches it, or slides a finger onto it, and
// lands the catch. Bobbers come from the object pool and go back to it when
// caught.
class Bobber : public Behaviour<Bobber>, public IPointerDownHandler, public IPointerEnterHandler {
 public:
  static constexpr int kInPool = -1;
  static constexpr int kFloating = 0;
  static constexpr int kBitten = 1;
  // Drawing order of the first float; each later bobber object draws one above.
  static constexpr int kFirstOrder = 1071;

  int state = kInPool;
  // The touch area: on only while a fish bites.
  CircleCollider2D* col = nullptr;
  GameObject* bubble = nullptr;
  // This bobber's gauge (a FishingGuageCircle), made with the bobber.
  GameObject* guageUI = nullptr;
  // The float (child of the pivot that rocks), its picture and the water line
  // that hides its lower part.
  Transform* bobb = nullptr;
  Transform* bobbpa = nullptr;
  SpriteRenderer* sprbobb = nullptr;
  SpriteMask* spmbobb = nullptr;
  // Wall-clock seconds: the cast, the bite, and the bite's escape time (unused).
  double startTime = 0;
  double waitTime = 0;
  double holdTime = 0;
  float ruinTime = 5.0f;
  // The cast area: half-width, half-height and centre height, from the
  // screen's shape when the bobber object was made.
  float tmpff = 0, tmpfff = 0, tmpffff = 0;
  // The window shape (height over width) of a phone held upright, 2340 x 1080.
  static constexpr float kUprightShape = 2340.0f / 1080.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Floating: the float bobs up and down.
  void BobberSetMove();
  // A fish bites: touchable, bubble shown, rocking.
  void FishBite();
  // Lands the catch of a bitten bobber; does nothing otherwise.
  void GetFish();
  // The fish got away: the missed-catch pop-up, and the bobber ends. Nothing
  // calls it: a bite waits for the player.
  void RuinFish();

  void OnPointerDown(PointerEventData&) override { GetFish(); }
  void OnPointerEnter(PointerEventData&) override { GetFish(); }

  void RemapReferences(const CopyMap& map) override;

 private:
  // Back to the pool, a place on the water freed.
  void EndBobber();
  void SetGaugeTimes();
  void Rock(float angle, int serial);
  // Stops the motions of the float and its pivot, completing them.
  void StopMotion();
  int rocking_ = 0;
};
