/*
 * Passes each call straight to the SoundManager instance, which must already exist.
 */
#include "draw/GachaEvent.h"

#include "audio/SoundManager.h"

void GachaEvent::CallCrumbling() { SoundManager::instance->RandomCrumbling(); }

void GachaEvent::CallPop() { SoundManager::instance->PlaySE_BtnTouch(2); }
