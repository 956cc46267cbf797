#pragma once

#include <functional>
#include <vector>

#include "field/cats/CatAction.h"
#include "field/cats/CatParent.h"
#include "field/cats/CatWalker.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class CatKeepTouch;
class CatTarget;
class CircleCollider2D;
class Json;
class Collider2D;
class RegenDuty;
class Sprite;
class SpriteRenderer;

// One owned cat in the garden. A shown cat jumps to a free spot, wanders
// with its walker, plays its frame animations (walk, or one of up to six
// idle kinds at random), drops its currency every twenty seconds or so and
// keeps its draw order from its height. A hidden cat runs nothing.
class Cat : public Behaviour<Cat>, public CatWalker, public FieldCat {
 public:
  int id = 0;
  // Scene wiring.
  CatTarget* catTarget = nullptr;
  // The care request's bubble and request area.
  RegenDuty* regenDuty = nullptr;
  // What the cat tells its care request, which the duties above the garden
  // answer (wired by the scene): the cat's id, that a request is due, and
  // a copied cat's request in the copy.
  struct RequestHooks {
    std::function<void(RegenDuty&, int catId)> setId;
    std::function<void(RegenDuty&)> ready;
    std::function<void(RegenDuty*&, const CopyMap&)> remap;
  };
  static inline RequestHooks requestHooks;
  SpriteRenderer* spr = nullptr;
  // Taken when the cat wakes.
  CatKeepTouch* ckt = nullptr;
  CircleCollider2D* col = nullptr;

  std::vector<Sprite*> idles, walk, sit, extraA, extraB, extraC, extraD;
  int animCount = 0;
  int animNum = 0;
  float animspeed = 0.1f;  // seconds per frame
  int regenTime = 20;
  bool setData = false;
  bool dutyOn = false;
  RoutineHandle crAnimating, crdisableCollider, crProducting;

  Cat() = default;
  // A copy keeps the wiring and the frames; its routine handles start empty.
  Cat(const Cat& other) = default;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { ChangeOrder(); }
  void OnTriggerStay2D(Collider2D& other) override;
  void RemapReferences(const CopyMap& map) override;
  void AddDumpFields(Json& entry) const override;

  void OnCreated(int id) override;
  void SetAnims();
  void RollAnim(CatActionStatus animType) override;
  void PlayAnim(CatActionAnim animType);
  void RandomMove();
  void TargetOn();
  void StartProducting();
  void ChangeOrder();
  void ActiveDuty();
  void DeactiveDuty() { dutyOn = false; }
  void SetMirrored(bool mirrored) override;

 private:
  const std::vector<Sprite*>* Frames(CatActionAnim animType) const;
  Routine ieAnimating(const std::vector<Sprite*>* frames);
  Routine ieDisableCollider();
  Routine ieProductiong();
  void Produce();
};
