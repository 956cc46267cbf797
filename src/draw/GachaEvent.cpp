/*
 * Relays two parameterless cues to the sound manager, and does nothing without one.
 */
#include "draw/GachaEvent.h"

#include "audio/SoundManager.h"

void GachaEvent::CallCrumbling() {
  if (SoundManager::instance) SoundManager::instance->RandomCrumbling();
}

void GachaEvent::CallPop() {
  if (SoundManager::instance) SoundManager::instance->PlaySE_BtnTouch(2);
}
