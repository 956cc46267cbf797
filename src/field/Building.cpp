/*
 * Runs one building on the field: its sprite frames, isometric footprint, mirrored state and
 * once-a-second production. SetValues ties it to an id and has to come after Awake, because the
 * footprint and tap area are skipped while blockParent is null. Level, flip and the piled-up
 * product live in the user's record, which is looked up by id whenever it is needed. Two
 * coroutines do the timed work, and hooks registered with the edit manager switch the building
 * between its garden look and its edit look.
 */
#include "field/Building.h"

#include <algorithm>
#include <cmath>

#include "economy/BuffManager.h"
#include "economy/DataManager.h"
#include "field/drops/ItemManager.h"
#include "field/drops/ReadyItem.h"
#include "field/drops/RegenItem.h"
#include "field/edit/EditManager.h"
#include "field/edit/EditableObj.h"
#include "field/grid/Block.h"
#include "field/grid/Footprint.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"

namespace {

// Null when the player has no record for this id. Callers look the record up afresh in each method
// instead of keeping the pointer.
UserBuildingData* Record(int id) {
  auto found = DataManager::duBuildingData.Find(id);
  return found ? found->get() : nullptr;
}

}  // namespace

// blockParent needs no remapping, because Awake takes it from the building's own children.
void Building::RemapReferences(const CopyMap& map) {
  map.Remap(spr);
  map.Remap(colpol);
  map.Remap(eob);
  map.Remap(regenItem);
}

void Building::AddDumpFields(Json& entry) const { Footprint::AddDumpFields(entry, id, blocks); }

void Building::Awake() {
  const auto& children = gameObject()->children();
  // Child order is a rule of this class: the first child is the picture, the second carries the
  // footprint cells.
  if (children.size() > 1) blockParent = &children[1]->transform;
  // The hooks capture this, so OnDestroy must remove them under the same owner; otherwise the next
  // edit mode switch would call into a destroyed building.
  EditManager::instance->AddGridHooks(
      this, [this] { GridOn(); }, [this] { GridOff(); });
  if (!children.empty()) colpol = children[0]->GetComponent<PolygonCollider2D>();
}

void Building::OnDestroy() {
  if (EditManager::instance) EditManager::instance->RemoveGridHooks(this);
}

void Building::Start() {
  ChangeOrder();
  StartProducting();
}

void Building::OnEnable() {
  // Until SetValues has run to its end there are no frames or footprint to work with, so an
  // earlier enable starts nothing. Later ones start both loops again.
  if (!dataReady) return;
  StartAnimating();
  StartProducting();
}

void Building::SetValues(int buildingId) {
  id = buildingId;
  const auto& children = gameObject()->children();
  if (!children.empty())
    if (EditableObj* handle = children[0]->GetComponent<EditableObj>()) handle->id = id;
  if (regenItem) regenItem->id = id;
  SpriteChanger();
  if (const BuildingData* kind = CSVLoader::dBuildingData.Find(id); kind && regenItem)
    regenItem->productItemID = kind->ProductType;
  if (!children.empty()) eob = children[0]->GetComponent<EditableObj>();
  if (eob) eob->id = id;
  StartAnimating();
  // Start and OnEnable begin the loop whatever the level is. That does no harm for a ruin, since
  // ProductionTick checks the level every second and begins to produce once it rises above 0.
  if (UserBuildingData* record = Record(id); record && record->level > 0) StartProducting();
  SetFlip();
  // The order of these three matters: CreateBlocks moves the picture to the middle of the
  // footprint, ChangeOrder sorts by that new height, and ShapeTapArea measures its offset from the
  // new position.
  CreateBlocks();
  ChangeOrder();
  ShapeTapArea();
  dataReady = true;
}

// Chooses the frame list and shows its first frame at once. A built building takes the sequence
// for its id, and a missing sequence clears the picture. At level 0 the size picks the wreck:
// width 1 gives the small one, 2 by 1 the two-one set, 2 by 2 the middle one and width 3 the big
// one. If the record or the kind is missing, the old frames stay.
void Building::SpriteChanger() {
  UserBuildingData* record = Record(id);
  const BuildingData* kind = CSVLoader::dBuildingData.Find(id);
  if (!record || !kind) return;
  ImageManager& images = *ImageManager::instance;
  if (record->level != 0) {
    const std::vector<Sprite*>* sequence = ImageManager::dBuildingAnim.Find(id);
    anims = sequence ? *sequence : std::vector<Sprite*>{};
  } else if (kind->SizeX <= 1) {
    anims = images.wreckSmall;
  } else if (kind->SizeX == 2) {
    anims = kind->SizeY == 1 ? images.wreckTwoOne : images.wreckMiddle;
  } else {
    anims = images.wreckBig;
  }
  if (spr) spr->sprite = anims.empty() ? nullptr : anims.front();
}

// Mirrors the whole building with a negative x scale, so picture, footprint and tap area turn
// together. Without a record it stands unmirrored.
void Building::SetFlip() {
  UserBuildingData* record = Record(id);
  float a = record && record->flip ? -1.0f : 1.0f;
  transform().localScale = {a, 1.0f, 1.0f};
  EditManager::instance->hudEdit->transform.localScale = {a, 1.0f, 1.0f};
  if (regenItem && regenItem->readyItem)
    if (ReadyItem* bubble = regenItem->readyItem->GetComponent<ReadyItem>()) bubble->CheckRotating();
}

void Building::ChangeFlip() {
  // The record holds the mirrored state, so it is toggled first and SetFlip then reads it back.
  if (UserBuildingData* record = Record(id)) record->flip = !record->flip;
  SetFlip();
}

void Building::CreateBlocks() {
  const BuildingData* kind = CSVLoader::dBuildingData.Find(id);
  if (!kind || !blockOrigin || !blockParent) return;
  // A building always stands on at least one cell.
  sizeX = std::max(kind->SizeX, 1);
  sizeY = std::max(kind->SizeY, 1);
  Footprint::Create(*blockOrigin, *blockParent->gameObject(), sizeX, sizeY, block, blocks);
  // The picture stands on the middle of its footprint.
  const auto& children = gameObject()->children();
  // Both positions are local to the building, so the result holds wherever it stands and whether
  // or not it is mirrored.
  if (!children.empty())
    children[0]->transform.localPosition = blockParent->localPosition + Footprint::Centre(sizeX, sizeY);
}

// Sorting follows the picture's height in the world, so this has to run again after the building
// moves.
void Building::ChangeOrder() {
  // The picture stands on the middle of the footprint.
  if (spr) spr->sortingOrder = Footprint::StandingOrder(spr->transform().position().y);
}

void Building::ShapeTapArea() {
  const BuildingData* kind = CSVLoader::dBuildingData.Find(id);
  if (!colpol || !kind || !blockParent) return;
  // A diamond over the footprint: from its bottom corner to the left, top
  // and right corners, in the picture's own space.
  float sx = float(kind->SizeX), sy = float(kind->SizeY);
  const float w = Footprint::kCellHalfWidth, h = Footprint::kCellHalfHeight;
  // For a 2 by 1 kind the corners are (0, 0), (-2w, 2h), (-w, 3h) and (w, h): SizeX extends up to
  // the left, SizeY up to the right.
  colpol->points = {{0.0f, 0.0f}, {-sx * w, sx * h}, {(sy - sx) * w, (sx + sy) * h}, {sy * w, sy * h}};
  Vector3 picture = gameObject()->children()[0]->transform.localPosition;
  // The bottom corner lies one half-height below blockParent. Subtracting the picture's position
  // turns it into an offset in the picture's space.
  Vector3 bottom = blockParent->localPosition - Vector3{0.0f, h, 0.0f};
  colpol->offset = {bottom.x - picture.x, bottom.y - picture.y};
}

void Building::StartAnimating() { StartCoroutine(crAnimating, ieAnimating()); }

void Building::StartProducting() { StartCoroutine(crProducting, ieProductiong()); }

Routine Building::ieAnimating() {
  std::size_t frame = 0;
  while (true) {
    if (!anims.empty()) {
      // SpriteChanger may swap the list while this loop runs, so the index is wrapped before each
      // use: frame 5 with a new list of 3 goes on at 2.
      frame %= anims.size();
      if (spr) spr->sprite = anims[frame];
      ++frame;
    }
    co_await WaitForSeconds(animspeed);
  }
}

Routine Building::ieProductiong() {
  while (true) {
    // The tick comes before the wait, so starting the loop produces at once.
    ProductionTick();
    co_await WaitForSeconds(1.0f);
  }
}

void Building::ProductionTick() {
  UserBuildingData* record = Record(id);
  if (!record || record->level <= 0) return;
  DataManager::instance->AccumulateBuildingProduct(id);
  // The pile is topped up first, so the bubble can show in the very tick that passes 1 unit. In
  // edit mode the pile still grows, but the bubble waits.
  if (record->accumulateProduct > 1 && !EditManager::instance->editMode && regenItem) regenItem->ItemReady();
  if (BuffManager::instance->buffAuto) GoldenAuto();
}

// Pays item 1 directly, without touching the pile that CollectProduct empties.
void Building::GoldenAuto() {
  double amount = BuffManager::instance->AutoBuildingGold(id);
  // A tap gold of less than one pays nothing: no "+0" and no save.
  if (amount > 0) ItemManager::instance->RootItem(1, amount, transform().position());
}

void Building::CollectProduct() {
  const BuildingData* kind = CSVLoader::dBuildingData.Find(id);
  // Checked before the pile is taken, so that nothing is removed without being paid out.
  if (!Record(id) || !kind) return;
  // The pile up to its cap; whatever lay above it is lost.
  double amount = DataManager::instance->TakeBuildingProduct(id);
  ItemManager::instance->RootItem(kind->ProductType, amount, transform().position() + Vector3{0.0f, 4.0f, 0.0f},
                                  nullptr);
  // Saved last, once RootItem has added the amount to the stock.
  DataManager::instance->SaveItems();
}

void Building::GridOn() {
  if (regenItem && regenItem->readyItem) regenItem->readyItem->SetActive(false);
  Footprint::ShowPictures(blocks, true, 200);
}

void Building::GridOff() {
  UserBuildingData* record = Record(id);
  // The same threshold as in ProductionTick: at exactly 1 unit the bubble stays hidden.
  if (record && record->accumulateProduct > 1 && regenItem && regenItem->readyItem)
    regenItem->readyItem->SetActive(true);
  Footprint::ShowPictures(blocks, false, -200);
}

void Building::SetBlocksTrigger(bool trigger) { Footprint::SetTrigger(blocks, trigger); }

void Building::ColorBlocks(Color color) { Footprint::SetColor(blocks, color); }

void Building::ColorBlocksOwn() {
  // ColorBlocks tints only the cells in the blocks list, so the template's renderer can supply the
  // untinted colour.
  SpriteRenderer* own = blockOrigin ? blockOrigin->GetComponent<SpriteRenderer>() : nullptr;
  if (own) ColorBlocks(own->color);
}
