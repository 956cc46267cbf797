/*
 * Runs one placed decoration: its sprite, footprint, mirrored state and tap area. Two ids steer
 * it: id finds the player's record, which holds the flip, and objid finds the kind, which gives
 * the sprite and size. Awake has to find blockParent before SetValues can build the footprint.
 * After that, the grid hooks change the cells as edit mode opens and closes.
 */
#include "field/Object.h"

#include <algorithm>
#include <string>

#include "economy/DataManager.h"
#include "field/edit/EditManager.h"
#include "field/edit/EditableObj.h"
#include "field/grid/Footprint.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteOutline.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"

namespace {

UserInstalledObjectData* Record(int id) {
  auto found = DataManager::duInstallObjectData.Find(id);
  return found ? found->get() : nullptr;
}

GameObject* Picture(const GameObject& root) {
  const auto& children = root.children();
  return children.empty() ? nullptr : children.front();
}

}  // namespace

// eob and blockParent are left out because SetValues and Awake find them among this object's own
// children.
void Object::RemapReferences(const CopyMap& map) { map.Remap(spr); }

void Object::AddDumpFields(Json& entry) const { Footprint::AddDumpFields(entry, id, blocks); }

void Object::Awake() {
  const auto& children = gameObject()->children();
  if (children.size() > 1) blockParent = &children[1]->transform;
  EditManager::instance->AddGridHooks(
      this, [this] { GridOn(); }, [this] { GridOff(); });
}

void Object::OnDestroy() { RemoveAllBlocksDelegates(); }

void Object::SetValues(int recordId, int kindId) {
  id = recordId;
  GameObject* picture = Picture(*gameObject());
  if (picture)
    if (EditableObj* handle = picture->GetComponent<EditableObj>()) handle->id = id;
  objid = kindId;
  if (spr) {
    // Find gives a pointer to the stored entry, hence the double pointer. A kind without an entry
    // clears the sprite.
    Sprite** installed = ImageManager::dObjectInstall.Find(objid);
    spr->sprite = installed ? *installed : nullptr;
  }
  gameObject()->name = std::to_string(id);
  eob = picture ? picture->GetComponent<EditableObj>() : nullptr;
  // The handle ends up with the kind id in place of the record id written above, so a press gives
  // the edit manager a number it can compare with its decoration range.
  if (eob) eob->id = objid;
  CreateBlocks();
  // Follows CreateBlocks, which moves the picture whose height decides the sorting.
  ChangeOrder();
  SetFlip();
  ShapeTapArea();
}

void Object::CreateBlocks() {
  const ObjectData* kind = CSVLoader::dObjectData.Find(objid);
  if (!kind || !blockOrigin || !blockParent) return;
  // A size of 0 gives no cells.
  sizeX = kind->SizeX;
  sizeY = kind->SizeY;
  Footprint::Create(*blockOrigin, *blockParent->gameObject(), sizeX, sizeY, block, blocks);
  if (GameObject* picture = Picture(*gameObject()))
    picture->transform.localPosition = blockParent->localPosition + Footprint::Centre(sizeX, sizeY);
}

void Object::ChangeOrder() {
  // The picture stands on the middle of the footprint.
  if (spr) spr->sortingOrder = Footprint::StandingOrder(spr->transform().position().y);
}

// An object without a record stands unmirrored.
void Object::SetFlip() {
  UserInstalledObjectData* record = Record(id);
  float a = record && record->flip ? -1.0f : 1.0f;
  transform().localScale = {a, 1.0f, 1.0f};
  EditManager::instance->hudEdit->transform.localScale = {a, 1.0f, 1.0f};
}

void Object::ChangeFlip() {
  if (UserInstalledObjectData* record = Record(id)) record->flip = !record->flip;
  SetFlip();
}

void Object::GridOn() {
  // Single-cell pieces have their cells switched off by GridOff, so they are switched on again
  // here.
  Footprint::SetActive(blocks, true);
  Footprint::SetColor(blocks, EditManager::instance->red);
  Footprint::ShowPictures(blocks, true, 200);
}

void Object::GridOff() {
  Footprint::ShowPictures(blocks, false, -200);
  // The longer side decides: a 1 by 1 piece loses its cells, while a 1 by 2 piece keeps them and
  // still blocks the way.
  if (std::max(sizeX, sizeY) < 2) Footprint::SetActive(blocks, false);
}

void Object::RemoveAllBlocksDelegates() {
  if (EditManager::instance) EditManager::instance->RemoveGridHooks(this);
}

void Object::ShapeTapArea() {
  GameObject* picture = Picture(*gameObject());
  // The collider belongs to the picture, not to the root, so its points are in the picture's space
  // and need no offset.
  PolygonCollider2D* area = picture ? picture->GetComponent<PolygonCollider2D>() : nullptr;
  if (!area) return;
  // Without a sprite the list is emptied, so that the shape of an earlier picture does not remain.
  area->points = spr && spr->sprite ? SpriteOutline::ConvexHull(*spr->sprite) : std::vector<Vector2>{};
  area->offset = {};
}

void Object::SetBlocksTrigger(bool trigger) { Footprint::SetTrigger(blocks, trigger); }

void Object::SetBlocksActive(bool active) { Footprint::SetActive(blocks, active); }

void Object::ColorBlocks(Color color) { Footprint::SetColor(blocks, color); }
