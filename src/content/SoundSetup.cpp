/*
 * Creates the sound manager on an inactive object, loads its clips and volumes, then activates it
 * and returns the component.
 */
#include "content/SoundSetup.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/GameObject.h"

SoundManager* BuildSoundManager() {
  // Clips are set before the manager wakes and makes its players.
  GameObject* object = GameObject::Create("SoundManager");
  object->SetActive(false);
  auto* sound = object->AddComponent<SoundManager>();
  sound->acCats = AudioLibrary::LoadAllAudioClips("Audio/Cats");
  sound->acWater = AudioLibrary::LoadAllAudioClips("Audio/Water");
  sound->acCrumbling = AudioLibrary::LoadAllAudioClips("Audio/Crumbling");
  sound->acBtnTouch = AudioLibrary::LoadAllAudioClips("Audio/BtnTouch");
  sound->acCoin = AudioLibrary::LoadAllAudioClips("Audio/Coin");
  sound->bgmFolder = "Audio/Music";
  // Reads the folder from the field just set, so the stored path and the loaded tracks agree;
  // these clips alone are loaded for music use.
  sound->acBGM = AudioLibrary::LoadAllAudioClips(sound->bgmFolder, AudioClip::Use::Music);
  sound->acLake = AudioLibrary::LoadAudioClip("Audio/Lake/0");
  sound->crumblingVolume = 0.5f;
  sound->lakeVolume = 0.2f;
  object->SetActive(true);
  return sound;
}
