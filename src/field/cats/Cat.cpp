/*
 * Runs one cat through timed routines: frame animation, a short collider window after each jump,
 * and currency production. OnCreated has to come first, as it sets the id and setData; until then
 * OnEnable does nothing. RandomMove opens the collider, and touching a block makes the cat jump
 * again, while the walk target is put on the cat and shown shortly after. Hiding the cat hides its
 * target; showing it starts the jump, the walk animation and production anew.
 */
#include "field/cats/Cat.h"

#include <cmath>

#include "economy/DataManager.h"
#include "field/cats/CatKeepTouch.h"
#include "field/cats/CatTarget.h"
#include "field/drops/ItemManager.h"
#include "field/grid/Footprint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/io/Json.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"

void Cat::RemapReferences(const CopyMap& map) {
  map.Remap(catTarget);
  // RegenDuty is only forward declared here, so the hook does the remapping.
  if (requestHooks.remap) requestHooks.remap(regenDuty, map);
  map.Remap(spr);
  map.Remap(ckt);
  map.Remap(col);
}

void Cat::AddDumpFields(Json& entry) const { entry.Set("id", Json::Number(std::to_string(id))); }

void Cat::Awake() {
  col = GetComponent<CircleCollider2D>();
  const auto& children = gameObject()->children();
  ckt = children.empty() ? nullptr : children.front()->GetComponent<CatKeepTouch>();
}

void Cat::OnEnable() {
  if (!setData) return;
  RandomMove();
  PlayAnim(CatActionAnim::Walk);
  StartProducting();
}

void Cat::OnDisable() {
  if (catTarget) catTarget->gameObject()->SetActive(false);
}

// Each new jump opens the collider again, so the cat keeps jumping until it lands clear.
void Cat::OnTriggerStay2D(Collider2D& other) {
  if (other.CompareTag("Block")) RandomMove();
}

void Cat::OnCreated(int catId) {
  id = catId;
  if (ckt) ckt->id = catId;
  if (regenDuty && requestHooks.setId) requestHooks.setId(*regenDuty, catId);
  SetAnims();
  StartProducting();
  setData = true;
  RandomMove();
  RollAnim(CatActionStatus::Idle);
  // animCount bounds the index rolled into kIdleKinds: with only sit and extraA filled it becomes
  // 3, for entries 0 to 2. The filled sequences must therefore come first in this order.
  animCount = 1;
  for (const auto* frames : {&sit, &extraA, &extraB, &extraC, &extraD})
    if (!frames->empty()) ++animCount;
}

void Cat::SetAnims() {
  if (const CatAnimsDic* set = ImageManager::CatAnims(id)) {
    idles = set->Idle;
    walk = set->Walk;
    sit = set->Sit;
    extraA = set->ExtraA;
    extraB = set->ExtraB;
    extraC = set->ExtraC;
    extraD = set->ExtraD;
  }
  // A running animation points into the vectors just replaced, so it is restarted from its first
  // frame.
  RollAnim(CatActionStatus::Idle);
}

void Cat::RollAnim(CatActionStatus animType) {
  static constexpr CatActionAnim kIdleKinds[] = {CatActionAnim::Idle,   CatActionAnim::Sit,    CatActionAnim::ExtraA,
                                                 CatActionAnim::ExtraB, CatActionAnim::ExtraC, CatActionAnim::ExtraD};
  switch (animType) {
    case CatActionStatus::Walk: PlayAnim(CatActionAnim::Walk); break;
    case CatActionStatus::Idle: {
      int r = animCount > 0 ? Random::Range(0, animCount) : 0;
      animNum = r;
      if (r >= 0 && r < 6) PlayAnim(kIdleKinds[r]);
      break;
    }
  }
}

const std::vector<Sprite*>* Cat::Frames(CatActionAnim animType) const {
  switch (animType) {
    case CatActionAnim::Idle: return &idles;
    case CatActionAnim::Walk: return &walk;
    case CatActionAnim::Sit: return &sit;
    case CatActionAnim::ExtraA: return &extraA;
    case CatActionAnim::ExtraB: return &extraB;
    case CatActionAnim::ExtraC: return &extraC;
    case CatActionAnim::ExtraD: return &extraD;
  }
  return nullptr;
}

void Cat::PlayAnim(CatActionAnim animType) {
  // Without this, two routines would write the sprite in turn.
  StopCoroutine(crAnimating);
  const std::vector<Sprite*>* frames = Frames(animType);
  if (!frames) return;
  crAnimating = StartCoroutine(ieAnimating(frames));
}

Routine Cat::ieAnimating(const std::vector<Sprite*>* frames) {
  // An empty sequence (incomplete data) keeps the picture it has.
  if (frames->empty() || !spr) co_return;
  for (size_t i = 0;; i = (i + 1) % frames->size()) {
    spr->sprite = (*frames)[i];
    co_await WaitForSeconds(animspeed);
  }
}

// The target is placed on the cat before it is shown, 0.1 s later and so inside the 0.2 s collider
// window.
void Cat::RandomMove() {
  int x = Random::Range(-19, 19);
  int y = Random::Range(-16, 16);
  transform().localPosition = {float(x), float(y), -1.0f};
  StartCoroutine(crdisableCollider, ieDisableCollider());
  if (catTarget) catTarget->transform().SetPosition(transform().position());
  Invoke("TargetOn", 0.1f, [this] { TargetOn(); });
}

Routine Cat::ieDisableCollider() {
  // A landing on a footprint within this window jumps again.
  if (col) col->SetEnabled(true);
  co_await WaitForSeconds(0.2f);
  if (col) col->SetEnabled(false);
}

void Cat::TargetOn() {
  // The cat may have been hidden during the delay; its target must then stay hidden too.
  if (catTarget && isActiveAndEnabled()) catTarget->gameObject()->SetActive(true);
}

void Cat::StartProducting() { StartCoroutine(crProducting, ieProductiong()); }

Routine Cat::ieProductiong() {
  // With regenTime 20 the first payment comes after 6 to 14 s and later ones every 16 to 24 s, so
  // cats made together drift apart.
  co_await WaitForSeconds(0.5f * Random::Range(0.6f, 1.4f) * float(regenTime));
  while (true) {
    Produce();
    co_await WaitForSeconds(Random::Range(0.8f, 1.2f) * float(regenTime));
  }
}

void Cat::Produce() {
  DataManager* data = DataManager::instance;
  const CatData* row = CSVLoader::dCatData.Find(id);
  if (!data || !row) return;
  double amount = data->CalCatProductValue(id);
  // RootItem raises the pop-up by 4, so starting 3 below the cat puts it 1 unit above.
  ItemManager::instance->RootItem(row->ProductType, amount, transform().position() - Vector3(0.0f, 3.0f, 0.0f));
  if (const auto* record = DataManager::duCatData.Find(id))
    DataManager::dCatProduct[id] = data->CalCatProductValue(id, (*record)->timeStamp);
}

// Runs every frame from Update, because walking changes the height that decides the order.
void Cat::ChangeOrder() {
  if (spr) spr->sortingOrder = Footprint::StandingOrder(transform().position().y);
}

void Cat::ActiveDuty() {
  dutyOn = true;
  if (regenDuty && requestHooks.ready) requestHooks.ready(*regenDuty);
}

void Cat::SetMirrored(bool mirrored) {
  if (spr) spr->flipX = mirrored;
}
