/*
 * Hands a press on the button to EditManager's Cancle, if a manager exists.
 */
#include "field/HUDEditBtnCancle.h"

#include "field/EditManager.h"
#include "platform/io/Log.h"

void HUDEditBtnCancle::OnPointerDown(PointerEventData&) {
  if (!EditManager::instance) return;
  Log::Info("cancle");
  EditManager::instance->Cancle();
}
