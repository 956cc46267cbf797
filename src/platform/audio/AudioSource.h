#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// One player of sounds on an object. Play starts its clip from the start
// (restarting it if it plays), PlayOneShot adds an overlapping sound, loop
// repeats the clip, volume applies at once to everything it plays, pitch
// applies from the next play (the clip is resampled). Whether it plays
// follows the clip's length in game frames, so it reads the same with a
// silent audio device.
class AudioSource : public Behaviour<AudioSource> {
 public:
  AudioClip* clip = nullptr;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  AudioSource() = default;
  AudioSource(const AudioSource& o)
      : Behaviour(o),
        clip(o.clip),
        volume(o.volume),
        pitch(o.pitch),
        loop(o.loop),
        mute(o.mute),
        playOnAwake(o.playOnAwake) {}

  void Play();
  void Stop();
  void PlayOneShot(AudioClip* shot, float volumeScale = 1.0f);
  bool isPlaying() const;
  // Seconds into the clip that Play started.
  float time() const;

  void Start() override {
    if (playOnAwake) Play();
  }
  void LateUpdate() override { ApplyVolume(); }
  void OnDisable() override;

  // How many sounds it has started that still sound (Play and one-shots).
  int SoundingCount() const;

 private:
  struct Voice {
    int channel;
    double start, length;
    float volumeScale;
  };
  void ApplyVolume();
  int playChannel_ = -1;
  bool playing_ = false;
  double playStart_ = 0.0, playLength_ = 0.0;
  std::vector<Voice> shots_;
  float appliedVolume_ = -1.0f;
};
