/*
 * Lets games switch a collider without first checking for a null object or a missing component.
 */
#include "duties/minigames/PlainGame.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void EnableCollider(GameObject* o, bool on) {
  if (!o) return;
  if (auto* collider = o->GetComponent<Collider2D>()) collider->SetEnabled(on);
}
