#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "startup/Singleton.h"

// Plays the music and the sound effects. Music tracks follow each other in
// random order for as long as the game runs; effects come in groups (cat
// voices, water, crumbling, buttons, coins, the lake's loop), each clip on
// its own player. The sound switch changes volumes only: everything keeps
// playing, silently.
class SoundManager : public Manager<SoundManager> {
 public:
  // Clips, set by the scene.
  std::vector<AudioClip*> acCats, acWater, acCrumbling, acBtnTouch, acCoin, acBGM;
  AudioClip* acLake = nullptr;
  float crumblingVolume = 0.5f;
  float lakeVolume = 0.2f;
  // The folder acBGM came from: tracks that reach the web page after the
  // start join the draw (Resources::Arrivals).
  std::string bgmFolder;

  // One player per effect clip (asCats[i] plays acCats[i]), made at wake.
  std::vector<AudioSource*> asCats, asWater, asCrumbling, asBtnTouch, asCoin;
  AudioSource* asBGM = nullptr;
  AudioSource* asLake = nullptr;
  RoutineHandle crBGM;

  void Start() override;

  void RandomCat();
  void RandomWater();
  void RandomCrumbling();
  void RandomCoin();
  void PlaySE_Cat(int num);
  void PlaySE_Water(int num);
  void PlaySE_Crumbling(int num);
  void PlaySE_Coin(int num);
  // 0 button, 1 a dropped piece arriving, 2 pop.
  void PlaySE_BtnTouch(int num);
  void Play_Lake();
  void Stop_Lake();
  void RandomBGM();
  void PlayBGM(int num);
  // Sound on: every player back to its audible volume.
  void MuteOn();
  // Silence: every player at volume 0.
  void MuteOff();

 protected:
  void Wake() override;

 private:
  std::vector<AudioSource*> MakePlayers(const std::vector<AudioClip*>& clips, float volume, float pitch);
  static AudioSource* At(const std::vector<AudioSource*>& players, int num, const char* group);
  Routine ieBGM(float seconds);
  int bgmArrivals = 0;
};
