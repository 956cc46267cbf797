/*
 * Turns holding the pointer down into a timed stream of food pieces. The pointer handlers only set
 * push; Update does the timing, counting and winning, and comp then blocks further pouring until
 * StartGame.
 */
#include "duties/minigames/MGPush.h"

#include "duties/minigames/FoodPiece.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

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
  time += Time::deltaTime;
  if (time <= kPieceSeconds) return;
  ++count;
  // The excess over 0.2 s is dropped, so a long frame still pours just one piece.
  time = 0.0f;
  Pour();
  if (count >= kPieces) {
    Win();
    comp = true;
    push = false;
  }
}

void MGPush::Pour() {
  // Without a template nothing appears, but Update has counted the piece, so the game can still be
  // won.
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
  // The pile rises 0.18 for every three pieces: the first three add 0, the fourth 0.18 and the
  // eleventh (10 / 3 = 3) 0.54.
  if (auto* falling = piece->GetComponent<FoodPiece>()) falling->restY += 0.18f * float(foods.size() / 3);
  foods.push_back(piece);
}
