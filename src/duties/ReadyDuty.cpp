#include "duties/ReadyDuty.h"

#include "draw/ObjPool.h"
#include "duties/DutyManager.h"
#include "platform/core/GameObject.h"

void ReadyDuty::OnPointerDown(PointerEventData&) {
  DutyManager* duties = DutyManager::instance;
  // While a game holds the screen the bubble waits for the next press.
  if (!duties || !duties->OpenDuty(id)) return;
  ObjPool::SetParentBack(gameObject());
}
