/*
 * Puts a request bubble over a cat and opens the request when either the bubble or the cat is
 * pressed. DutyReady moves state from 0 to 1, and a press on the cat is handed to the bubble's
 * ReadyDuty, so both ways follow one path.
 */
#include "duties/RegenDuty.h"

#include "draw/ObjPool.h"
#include "duties/DutyManager.h"
#include "duties/ReadyDuty.h"
#include "field/ScreenHooks.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ColliderHitTest.h"

void RegenDuty::OnEnable() {
  if (state != 1) return;
  if (readyDuty && !readyDuty->destroyed() && readyDuty->activeSelf() && readyDuty->parent() == gameObject()) return;
  readyDuty = nullptr;
  // DutyReady returns at once unless state is 0.
  state = 0;
  DutyReady();
}

void RegenDuty::DutyReady() {
  if (state != 0) return;
  DutyManager* duties = DutyManager::instance;
  if (!duties->preDuty) return;
  GameObject* bubble = ObjPool::instance->Pooling(duties->preDuty);
  if (!bubble) return;
  bubble->SetParent(gameObject());
  bubble->transform.SetPosition(transform().position() + Vector3{0.0f, 1.0f, 0.0f});
  if (ReadyDuty* ready = bubble->GetComponent<ReadyDuty>()) ready->id = id;
  readyDuty = bubble;
  SetState(1);
}

void RegenDuty::SetState(int value) {
  state = value;
  if (auto* area = GetComponent<PointerTarget>()) area->SetEnabled(state == 1);
}

void RegenDuty::OnPointerDown(PointerEventData&) {
  if (state == 1) Onclick();
}

void RegenDuty::Onclick() {
  if (!readyDuty || readyDuty->destroyed()) return;
  ReadyDuty* ready = readyDuty->GetComponent<ReadyDuty>();
  if (!ready) return;
  // An empty event is enough, since ReadyDuty's handler ignores its argument and uses only its id.
  PointerEventData none;
  ready->OnPointerDown(none);
}

void RegenDuty::OpenInfo() { ScreenHooks::Raise(&ScreenHooks::openInfo, id); }
