#include "content/CatTemplate.h"

#include "duties/RegenDuty.h"
#include "field/cats/Cat.h"
#include "field/cats/CatKeepTouch.h"
#include "field/cats/CatParent.h"
#include "field/cats/CatTarget.h"
#include "field/cats/Target.h"
#include "field/grid/PathFinding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/io/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderHitTest.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Eight frames at 0.1 s: a walk cycle of 0.8 s, in which a cat at walking
// speed (2 units a second) covers about one and a half of its body lengths,
// and idles that breathe rather than flicker.
constexpr float kAnimSpeed = 0.1f;

// The colliders of a cat are only there to find footprints. On the
// "Ignore Raycast" layer presses pass through them to the cat's press area
// or the garden, and the walk grid (which looks at the "Block" layer only)
// never sees them.
constexpr int kCatColliderLayer = Physics2D::IgnoreRaycastLayer;

}  // namespace

// Cat                 CatParent
//   Body              Cat, PathFinding, body collider
//     Touch           CatKeepTouch, the picture, the press area
//     Shadow          a soft shadow on the ground
//     RegenDuty       the care request's bubble and request area
//   Target            CatTarget, its collider; shown once the cat has landed
GameObject* BuildCatTemplate() {
  GameObject* root = GameObject::Create("Cat", Scene::Current().Templates());
  root->AddComponent<CatParent>();

  GameObject* body = GameObject::Create("Body", root);
  // The body collider is in the physics world only for 0.2 s after each
  // jump, to find a footprint under the spot; outside these windows walking
  // cats touch nothing, and cats landing at once never push each other away.
  body->layer = kCatColliderLayer;
  auto* cat = body->AddComponent<Cat>();
  cat->animspeed = kAnimSpeed;
  cat->regenTime = 20;
  auto* walker = body->AddComponent<PathFinding>();
  auto* bodyCollider = body->AddComponent<CircleCollider2D>();
  bodyCollider->isTrigger = true;
  bodyCollider->radius = 0.5f;
  bodyCollider->SetEnabled(false);

  GameObject* touch = GameObject::Create("Touch", body);
  touch->AddComponent<CatKeepTouch>();
  auto* picture = touch->AddComponent<SpriteRenderer>();
  picture->sprite = Resources::LoadSprite("CatAnim/Idles/1000000/0");
  cat->spr = picture;
  // The press area covers the picture, which stands on the cat's feet; a
  // box that catches the pointer, not a collider, so a thousand cats cost
  // the physics world nothing.
  auto* area = touch->AddComponent<PointerTarget>();
  area->size = {1.3f, 1.1f};
  area->offset = {0.0f, 0.42f};

  GameObject* shadow = GameObject::Create("Shadow", body);
  auto* shade = shadow->AddComponent<SpriteRenderer>();
  shade->sprite = Resources::LoadSprite("Sprites/Garden/Shadow");
  // Above the ground, its paths and floor pieces, below everything upright.
  shade->sortingLayerName = "floor";
  shade->sortingOrder = 500;

  // The care request: the bubble rides here, a little over the cat's head
  // height, and while it is up a press anywhere on the cat opens it.
  GameObject* request = GameObject::Create("RegenDuty", body);
  request->transform.localPosition = {0.0f, 0.6f, 0.0f};
  auto* requestArea = request->AddComponent<PointerTarget>();
  requestArea->size = {1.4f, 2.2f};
  requestArea->offset = {0.0f, 0.2f};
  requestArea->SetEnabled(false);
  cat->regenDuty = request->AddComponent<RegenDuty>();
  Cat::requestHooks.setId = [](RegenDuty& duty, int catId) { duty.id = catId; };
  Cat::requestHooks.ready = [](RegenDuty& duty) { duty.DutyReady(); };
  Cat::requestHooks.remap = [](RegenDuty*& duty, const CopyMap& map) { map.Remap(duty); };

  GameObject* target = GameObject::Create("Target", root);
  target->layer = kCatColliderLayer;
  target->AddComponent<Target>();
  auto* marker = target->AddComponent<CatTarget>();
  auto* targetCollider = target->AddComponent<CircleCollider2D>();
  targetCollider->isTrigger = true;
  targetCollider->radius = 0.5f;
  targetCollider->SetEnabled(false);
  target->SetActive(false);
  cat->catTarget = marker;
  walker->target = &target->transform;
  return root;
}
