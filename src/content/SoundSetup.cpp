/*
 * Fills a SoundManager with clips from the resource folders while its object is inactive, sets two
 * volumes, then switches the object on and returns the manager.
 */
#include "content/SoundSetup.h"

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"

SoundManager* BuildSoundManager() {
  // Clips are set before the manager wakes and makes its players.
  GameObject* object = GameObject::Create("SoundManager");
  object->SetActive(false);
  auto* sound = object->AddComponent<SoundManager>();
  sound->acCats = Resources::LoadAllAudioClips("Audio/Cats");
  sound->acWater = Resources::LoadAllAudioClips("Audio/Water");
  sound->acCrumbling = Resources::LoadAllAudioClips("Audio/Crumbling");
  sound->acBtnTouch = Resources::LoadAllAudioClips("Audio/BtnTouch");
  sound->acCoin = Resources::LoadAllAudioClips("Audio/Coin");
  sound->acBGM = Resources::LoadAllAudioClips("Audio/Music", AudioClip::Use::Music);
  // One clip loaded by its own path, where the fields above take whole folders.
  sound->acLake = Resources::LoadAudioClip("Audio/Lake/0");
  sound->crumblingVolume = 0.5f;
  sound->lakeVolume = 0.2f;
  object->SetActive(true);
  return sound;
}
