/*
 * Passes the press to EditManager::Cancle, which does the restoring and closing.
 */
#include "field/edit/HUDEditBtnCancle.h"

#include "field/edit/EditManager.h"
#include "platform/core/Log.h"

void HUDEditBtnCancle::OnPointerDown(PointerEventData&) {
  Log::Info("cancle");
  EditManager::instance->Cancle();
}
