/*
 * Chooses the slide from the pager's state, and does nothing without a pager.
 */
#include "input/ButtonManager.h"

#include "input/ControlManager.h"

void ButtonManager::BtnChangeScene() {
  ControlManager* pager = ControlManager::instance;
  if (!pager) return;
  if (pager->state == 1) {
    pager->MoveTo0();
  } else if (pager->state == 0) {
    pager->MoveTo1start();
  }
}
