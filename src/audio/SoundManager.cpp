/*
 * Turns lists of clips into players on one game object and keeps the music going. Wake builds the
 * players, then Start, on the singleton instance alone, draws the first track. PlayBGM starts a
 * track and sets a timer for its length, ieBGM waits that long and calls RandomBGM, which draws
 * again, so each track schedules the next. Effects go through At, which checks the number first.
 */
#include "audio/SoundManager.h"

#include <string>

#include "platform/audio/AudioLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Resources.h"

// Players are added in clip order, one even for a null clip, so a clip's number is also its
// player's number.
std::vector<AudioSource*> SoundManager::MakePlayers(const std::vector<AudioClip*>& clips, float volume, float pitch) {
  std::vector<AudioSource*> players;
  for (AudioClip* clip : clips) {
    auto* s = gameObject()->AddComponent<AudioSource>();
    s->clip = clip;
    s->volume = volume;
    s->pitch = pitch;
    players.push_back(s);
  }
  return players;
}

void SoundManager::Wake() {
  asCats = MakePlayers(acCats, 1.0f, 1.0f);
  asWater = MakePlayers(acWater, 1.0f, 1.0f);
  asCrumbling = MakePlayers(acCrumbling, crumblingVolume, 1.5f);
  asBtnTouch = MakePlayers(acBtnTouch, 1.0f, 1.0f);
  asCoin = MakePlayers(acCoin, 1.0f, 1.0f);
  asBGM = gameObject()->AddComponent<AudioSource>();
  // This track is only put in place; PlayBGM later treats it as the previous one and may unload
  // it.
  asBGM->clip = acBGM.empty() ? nullptr : acBGM[0];
  asLake = gameObject()->AddComponent<AudioSource>();
  asLake->clip = acLake;
  asLake->loop = true;
  asLake->volume = lakeVolume;
}

void SoundManager::Start() {
  if (instance != this) return;
  RandomBGM();
}

AudioSource* SoundManager::At(const std::vector<AudioSource*>& players, int num, const char* group) {
  // An empty group stays silent without a warning, so a scene may leave a group out; a wrong
  // number in a filled group is logged.
  if (num < 0 || num >= int(players.size())) {
    if (!players.empty()) Log::Warning(std::string("no ") + group + " sound " + std::to_string(num));
    return nullptr;
  }
  return players[size_t(num)];
}

void SoundManager::RandomCat() { PlaySE_Cat(Random::Range(0, int(acCats.size()))); }
void SoundManager::RandomWater() { PlaySE_Water(Random::Range(0, int(acWater.size()))); }
void SoundManager::RandomCrumbling() { PlaySE_Crumbling(Random::Range(0, int(acCrumbling.size()))); }
void SoundManager::RandomCoin() { PlaySE_Coin(Random::Range(0, int(acCoin.size()))); }

void SoundManager::PlaySE_Cat(int num) {
  if (AudioSource* s = At(asCats, num, "cat")) s->Play();
}
void SoundManager::PlaySE_Water(int num) {
  if (AudioSource* s = At(asWater, num, "water")) s->Play();
}
void SoundManager::PlaySE_Crumbling(int num) {
  if (AudioSource* s = At(asCrumbling, num, "crumbling")) s->Play();
}
void SoundManager::PlaySE_Coin(int num) {
  if (AudioSource* s = At(asCoin, num, "coin")) s->PlayOneShot(s->clip);
}
void SoundManager::PlaySE_BtnTouch(int num) {
  if (AudioSource* s = At(asBtnTouch, num, "button")) s->PlayOneShot(s->clip);
}

void SoundManager::Play_Lake() {
  if (asLake) asLake->Play();
}
void SoundManager::Stop_Lake() {
  if (asLake) asLake->Stop();
}

void SoundManager::RandomBGM() {
  // The folder is read again only when the arrival count has changed. The new list replaces acBGM
  // whole, so track numbers may shift.
  if (!bgmFolder.empty() && Resources::Arrivals() != bgmArrivals) {
    bgmArrivals = Resources::Arrivals();
    acBGM = AudioLibrary::LoadAllAudioClips(bgmFolder, AudioClip::Use::Music);
  }
  if (acBGM.empty()) {
    // The web page may fetch the music after the start: look again in a second.
    if (!bgmFolder.empty() && Resources::Arriving(bgmFolder)) StartCoroutine(crBGM, ieBGM(1.0f));
    return;
  }
  PlayBGM(Random::Range(0, int(acBGM.size())));
}

void SoundManager::PlayBGM(int num) {
  if (!asBGM || num < 0 || num >= int(acBGM.size())) return;
  AudioClip* previous = asBGM->clip;
  asBGM->clip = acBGM[size_t(num)];
  asBGM->Play();
  // Tracks are long: only the one playing stays decoded.
  if (previous && previous != asBGM->clip) previous->UnloadSamples();
  // Ends any older timer before the length check, so a track started by hand is not cut off by its
  // predecessor's timer.
  StopCoroutine(crBGM);
  float length = asBGM->clip ? asBGM->clip->length() : 0.0f;
  // A track without length would chain every frame: it plays once and the music ends.
  if (length <= 0.0f) {
    Log::Warning("music track " + std::to_string(num) + " has no length");
    return;
  }
  StartCoroutine(crBGM, ieBGM(length));
}

Routine SoundManager::ieBGM(float seconds) {
  co_await WaitForSeconds(seconds);
  // Must stay the last step: PlayBGM stops crBGM, the handle this very wait runs under.
  RandomBGM();
}

// Repeats the volumes given in Wake, so a changed level must be changed in both places.
void SoundManager::MuteOn() {
  for (auto* group : {&asCats, &asWater, &asBtnTouch, &asCoin})
    for (AudioSource* s : *group) s->volume = 1.0f;
  for (AudioSource* s : asCrumbling) s->volume = crumblingVolume;
  if (asBGM) asBGM->volume = 1.0f;
  if (asLake) asLake->volume = lakeVolume;
}

void SoundManager::MuteOff() {
  for (auto* group : {&asCats, &asWater, &asCrumbling, &asBtnTouch, &asCoin})
    for (AudioSource* s : *group) s->volume = 0.0f;
  if (asBGM) asBGM->volume = 0.0f;
  if (asLake) asLake->volume = 0.0f;
}
