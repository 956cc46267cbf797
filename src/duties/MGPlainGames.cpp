/*
 * Runs three plain-frame games: two in which a dragged cursor picks things up and drops them, and
 * one that pours pieces while a press is held. In the drag games the pointer events just move the
 * cursor; the trigger callback on the cursor's own component tests the tag and its carrying flag,
 * then calls PickUp on the game, which counts and wins. The carrying flag lives on the cursor, so
 * StartGame has to reach over and reset it. The pouring game takes a flag from the pointer events
 * and does its counting in Update.
 */
#include "duties/MGPlainGames.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

void EnableCollider(GameObject* o, bool on) {
  if (!o) return;
  if (auto* collider = o->GetComponent<Collider2D>()) collider->SetEnabled(on);
}

}  // namespace

// ---- MGDrag -----------------------------------------------------------------

void MGDrag::StartGame() {
  Show(cursor, true);
  EnableCollider(cursor, true);
  state = 0;
  SetMain(0);
  // A game left while carrying starts with an empty hand.
  if (cursor)
    if (auto* drag = cursor->GetComponent<CursorDrag>()) {
      drag->state = false;
      drag->SetPicture(1);
    }
}

// state selects the picture and count decides the win. They rise together but are reset apart:
// count by MiniGame::OnEnable, state by StartGame.
void MGDrag::PickUp() {
  ++state;
  SetMain(state);
  ++count;
  if (count >= kPickUps) Win();
}

void CursorDrag::RemapReferences(const CopyMap& map) { map.Remap(mgdrag); }

void CursorDrag::SetPicture(size_t index) {
  auto* picture = GetComponent<SpriteRenderer>();
  if (mgdrag && picture && index < mgdrag->spcursorArr.size()) picture->sprite = mgdrag->spcursorArr[index];
}

void CursorDrag::OnTriggerEnter2D(Collider2D& other) {
  if (!mgdrag) return;
  // Read before PickUp, which sets clear on the third pick-up. The winning touch therefore leaves
  // the collider on, and the hand can still bring that last piece to "Trash"; that drop then sees
  // won as true and switches the collider off.
  bool won = mgdrag->clear;
  if (other.CompareTag("Target") && !state) {
    SetPicture(0);
    state = true;
    if (!won) mgdrag->PickUp();
  } else if (other.CompareTag("Trash") && state) {
    SetPicture(1);
    state = false;
  } else {
    return;
  }
  // After the win the game is over: the hand lets go of everything.
  if (won) EnableCollider(gameObject(), false);
}

// ---- MGGarbageDrag --------------------------------------------------------------

void MGGarbageDrag::RemapReferences(const CopyMap& map) {
  MiniGame::RemapReferences(map);
  for (GameObject*& piece : garbageArr) map.Remap(piece);
}

void MGGarbageDrag::StartGame() {
  Show(cursor, true);
  EnableCollider(cursor, true);
  for (GameObject* piece : garbageArr) Show(piece, true);
  if (cursor)
    if (auto* drag = cursor->GetComponent<CursorGarbageDrag>()) drag->state = false;
  if (sprMain && spcursorArr.size() > 1) sprMain->sprite = spcursorArr[1];
}

// A false return tells the cursor to stay empty-handed. The tag alone is not enough: the piece
// must also be listed in garbageArr, and nothing is taken once the win is booked.
bool MGGarbageDrag::PickUp(GameObject* piece) {
  if (clear || !piece || std::find(garbageArr.begin(), garbageArr.end(), piece) == garbageArr.end()) return false;
  Show(piece, false);
  ++count;
  if (count >= kPieces) Win();
  if (sprMain && !spcursorArr.empty()) sprMain->sprite = spcursorArr[0];
  return true;
}

void CursorGarbageDrag::RemapReferences(const CopyMap& map) { map.Remap(mgGardrag); }

void CursorGarbageDrag::OnTriggerEnter2D(Collider2D& other) {
  if (!mgGardrag) return;
  if (other.CompareTag("Target") && !state) {
    if (mgGardrag->PickUp(other.gameObject())) state = true;
  } else if (other.CompareTag("Trash") && state) {
    if (mgGardrag->sprMain && mgGardrag->spcursorArr.size() > 1)
      mgGardrag->sprMain->sprite = mgGardrag->spcursorArr[1];
    state = false;
  }
}

// ---- MGPush -----------------------------------------------------------------

void MGPush::RemapReferences(const CopyMap& map) {
  MiniGame::RemapReferences(map);
  map.Remap(food);
  map.Remap(spout);
}

void MGPush::StartGame() {
  time = 0.0f;
  push = false;
  comp = false;
  for (GameObject* piece : foods) GameObject::Destroy(piece);
  foods.clear();
}

void MGPush::OnPointerDown(PointerEventData&) {
  if (!comp) push = true;
}

void MGPush::OnPointerUp(PointerEventData&) {
  if (!comp) push = false;
}

void MGPush::Update() {
  if (!push) return;
  // A release that never came (the finger left the window): no pointer is down.
  if (!Input::GetMouseButton(0) && Input::touchCount() == 0) {
    push = false;
    return;
  }
  // Held time is kept on release and cleared when a piece drops. The excess is discarded, so a
  // frame pours at most one piece: two frames of 0.15 s reach 0.3, pour one, and restart from 0.
  time += Time::deltaTime;
  if (time <= kPieceSeconds) return;
  // Counted before Pour, which does nothing without a template, so the game can still be won then.
  ++count;
  time = 0.0f;
  Pour();
  if (count >= kPieces) {
    Win();
    // Blocks new presses until StartGame; Update itself tests push, not clear.
    comp = true;
    push = false;
  }
}

void MGPush::Pour() {
  if (!food) return;
  GameObject* piece = GameObject::Instantiate(*food, gameObject());
  piece->name = "food";
  piece->SetActive(true);
  if (spout) {
    Vector3 at = spout->position();
    piece->transform.SetPosition({at.x + Random::Range(-0.6f, 0.6f), at.y, at.z});
  } else {
    piece->transform.SetPosition({0.0f, 100.0f, 0.0f});
  }
  // Integer division raises the pile one layer per three pieces: the first three add 0, the next
  // three 0.18, and the 11th (size 10) adds 0.54. It must run before push_back, or each layer
  // would start a piece early.
  if (auto* falling = piece->GetComponent<FoodPiece>()) falling->restY += 0.18f * float(foods.size() / 3);
  foods.push_back(piece);
}

void FoodPiece::Update() {
  Vector3 p = transform().localPosition;
  if (p.y <= restY) return;
  speed += 40.0f * Time::deltaTime;
  // The clamp stops a fast piece from passing restY in a long frame; once there, the early return
  // above ends its fall.
  p.y = std::max(restY, p.y - speed * Time::deltaTime);
  transform().localPosition = p;
}
