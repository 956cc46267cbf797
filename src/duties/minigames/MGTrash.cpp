#include "duties/minigames/MGTrash.h"

#include "duties/minigames/MGDragAndDrop.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void MGTrash::RemapReferences(const CopyMap& map) { map.Remap(mgdragAndDrop); }

void MGTrash::OnTriggerEnter2D(Collider2D& other) {
  // Only the hand empties itself here: other triggers share the physics world.
  if (mgdragAndDrop && &other == static_cast<Collider2D*>(mgdragAndDrop->col)) mgdragAndDrop->Drop();
}
