/*
 * Runs a care game from its showing to its leaving. OnEnable resets the shared count and clear and
 * then calls the game's StartGame; the game reports success through Win, which schedules the
 * completion view. Panel games show a copy of that view, other frames the view itself.
 */
#include "duties/minigames/MiniGame.h"

#include <cmath>

#include "duties/DutyManager.h"
#include "duties/minigames/MiniGameComplete.h"
#include "economy/DataManager.h"
#include "field/ScreenHooks.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/ImageManager.h"

void MiniGame::RemapReferences(const CopyMap& map) {
  map.Remap(complete);
  map.Remap(completeCopy);
  map.Remap(cursor);
  map.Remap(btnEXIT);
  map.Remap(sprMain);
}

void MiniGame::OnEnable() {
  if (!manicamera) manicamera = ControlManager_Unified::instance->myCamera;
  CancelInvoke();
  count = 0;
  clear = false;
  if (cursor) {
    // The home position is stored on the first showing only, before any play has moved the cursor.
    if (!cursorHomeSet_) cursorHome_ = cursor->transform.localPosition;
    cursorHomeSet_ = true;
    cursor->transform.localPosition = cursorHome_;
  }
  ScreenHooks::Raise(&ScreenHooks::miniGameOpen, frame() == Frame::Panel);
  if (frame() == Frame::Panel) {
    if (sprMain) sprMain->gameObject()->SetActive(true);
    Show(complete, false);
    if (ShowsDutyCat()) {
      itemAnimArr.clear();
      if (const CatAnimsDic* set = ImageManager::CatAnims(DutyManager::instance->dutyCatId)) itemAnimArr = set->Sit;
      StartCoroutine(crAnim, ieSitAnim());
    }
    const auto& children = gameObject()->children();
    // The copy is made once and reused by later showings; its parent is the second child, hence
    // the size check.
    if (!completeCopy && complete && children.size() > 1) {
      completeCopy = GameObject::Instantiate(*complete, children[1]);
      completeCopy->name = "completeCopy";
      completeCopy->transform.localPosition = {};
      completeCopy->transform.localScale = {1.0f, 1.0f, 1.0f};
    }
    Show(completeCopy, false);
  } else {
    Show(btnEXIT, false);
    Show(complete, false);
  }
  // Comes last, so that a game's own setup overrides the defaults above.
  StartGame();
}

void MiniGame::OnDisable() {
  // Pending calls (Complete, the exit button) belong to this showing.
  CancelInvoke();
  // After a claim the game is closed already; left in the middle, the view
  // and the HUD come back here.
  ScreenHooks::Raise(&ScreenHooks::miniGameClose);
}

Routine MiniGame::ieSitAnim() {
  if (itemAnimArr.empty() || !sprMain) co_return;
  for (size_t i = 0;; i = (i + 1) % itemAnimArr.size()) {
    sprMain->sprite = itemAnimArr[i];
    co_await WaitForSeconds(0.5f);
  }
}

Vector3 MiniGame::WorldPoint(Vector2 screen) const {
  Camera* cam = manicamera ? manicamera : Camera::main;
  // With no camera the screen coordinates serve as world coordinates.
  return cam ? cam->ScreenToWorldPoint(Vector3(screen)) : Vector3(screen);
}

void MiniGame::PlaceCursor(Vector2 screen, float dy) {
  if (!cursor) return;
  Vector3 p = WorldPoint(screen);
  cursor->transform.SetPosition({p.x, p.y + dy, p.z + 10.0f});
  ReachToFinger(dy);
}

void MiniGame::ReachToFinger(float dy) {
  // A carrying hand is drawn above the finger but meets things anywhere from
  // its picture down to the finger, so a finger on the thing reaches it.
  auto* reach = cursor->GetComponent<CapsuleCollider2D>();
  float scale = std::abs(cursor->transform.lossyScale().y);
  if (!reach || scale <= 0.0f) return;
  // The original size is kept because each call writes reach->size; growing the current value
  // would add up with every move.
  if (!handSizeSet_) handSize_ = reach->size;
  handSizeSet_ = true;
  // With dy = 3 and scale 2 the collider grows by 1.5 and its centre moves down 0.75, so the extra
  // length lies towards the finger. A negative dy extends it upwards instead.
  reach->size = {handSize_.x, handSize_.y + std::abs(dy) / scale};
  reach->offset = {0.0f, -0.5f * dy / scale};
}

void MiniGame::TapCursor(Vector2 screen) {
  // Drops the hide call of the previous press, which would blank the cursor early. It clears all
  // pending calls, so it must run before Win schedules Complete.
  CancelInvoke();
  Show(cursor, true);
  PlaceCursor(screen);
  Invoke("DisapeearCursor", 0.1f, [this] { DisapeearCursor(); });
}

void MiniGame::DisapeearCursor() { Show(cursor, false); }

void MiniGame::SetMain(int index) {
  if (sprMain && index >= 0 && index < int(itemAnimArr.size())) sprMain->sprite = itemAnimArr[size_t(index)];
}

void MiniGame::Win(Sprite* finalPicture) {
  // Later wins in the same showing are ignored, so the daily count rises once per showing.
  if (clear) return;
  clear = true;
  DataManager::instance->AddDailyCount(1, 1);
  if (finalPicture && sprMain) sprMain->sprite = finalPicture;
  Invoke("Complete", 1.0f, [this] { Complete(); });
  if (frame() == Frame::Plain) Invoke("ActivateEXIT", 2.0f, [this] { ActivateEXIT(); });
}

void MiniGame::Complete() {
  if (frame() == Frame::Panel) {
    Show(completeCopy, true);
  } else {
    Show(complete, true);
  }
}

void MiniGame::ActivateEXIT() { Show(btnEXIT, true); }

void MiniGame::BtnEXIT() { Leave(); }

void MiniGame::Leave() {
  // A won game pays its plain reward however it is left, even in the second
  // before its completion shows (shown now, its reward is rolled).
  GameObject* done = frame() == Frame::Panel ? completeCopy : complete;
  // Without a win, or without a completion view, reward stays null and the game just closes.
  auto* reward = clear && done ? done->GetComponent<MiniGameComplete>() : nullptr;
  if (reward) {
    // BtnOK is pressed only on a visible view, so a pending completion is brought forward and
    // visibility is tested again below.
    if (!done->activeInHierarchy()) Complete();
    if (!reward->claimed && done->activeInHierarchy()) {
      reward->BtnOK();
      return;
    }
  }
  gameObject()->SetActive(false);
}
