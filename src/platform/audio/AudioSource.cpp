/*
 * Loads clips, makes their samples on demand and plays them through the mixer. AudioSource keeps
 * its own clock of what plays, from start times and clip lengths, so its answers do not depend on
 * getting a channel. Play holds one main channel, and PlayOneShot adds voices to a list;
 * ApplyVolume brings both to the current volume.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"

namespace {
double Now() { return Time::unscaledTimeAsDouble; }
}  // namespace

AudioClip* AudioClip::Load(const std::string& file, Use use) {
  // Owns the clips for the rest of the program, so callers keep plain pointers and do not delete
  // them.
  static std::deque<std::unique_ptr<AudioClip>> all;
  // WAV and Ogg Vorbis tell their length in their headers; the samples wait
  // until the clip first plays.
  const bool ogg = file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
  const bool streamed = use == Use::Music;
  float seconds = ogg ? AudioMixer::OggLength(file.c_str()) : AudioMixer::HeaderLength(file.c_str());
  void* samples = nullptr;
  if (streamed && seconds < 0.0f) return nullptr;
  // The header gave no length, so the file is decoded now to learn it. A failed decode rejects the
  // file only when the mixer is ready; without a mixer the clip is still made.
  if (seconds < 0.0f) {
    samples = AudioMixer::Load(file.c_str(), seconds);
    if (!samples && AudioMixer::Ready()) return nullptr;
  }
  auto clip = std::unique_ptr<AudioClip>(new AudioClip());
  size_t slash = file.find_last_of('/');
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  clip->name = base.substr(0, base.find_last_of('.'));
  clip->file_ = file;
  clip->length_ = seconds;
  clip->streamed_ = streamed;
  if (samples) clip->samples_[1000] = samples;
  all.push_back(std::move(clip));
  return all.back().get();
}

AudioClip* AudioClip::Silent(const std::string& name, float seconds) {
  static std::deque<std::unique_ptr<AudioClip>> all;
  auto clip = std::unique_ptr<AudioClip>(new AudioClip());
  clip->name = name;
  clip->length_ = seconds;
  all.push_back(std::move(clip));
  return all.back().get();
}

AudioClip::~AudioClip() {
  for (auto& [k, s] : samples_) streamed_ ? AudioMixer::FreeMusic(s) : AudioMixer::Free(s);
}

void AudioClip::UnloadSamples() {
  // A clip from Silent has no file to read again.
  if (file_.empty()) return;
  for (auto& [k, s] : samples_) streamed_ ? AudioMixer::FreeMusic(s) : AudioMixer::Free(s);
  samples_.clear();
}

void* AudioClip::Samples(float pitch) {
  if (streamed_) {
    // One stream, at the pitch it was made.
    auto it = samples_.find(1000);
    if (it != samples_.end()) return it->second;
    void* music = file_.empty() ? nullptr : AudioMixer::OpenMusic(file_.c_str());
    if (music) samples_[1000] = music;
    return music;
  }
  // Pitches are told apart by thousandths: 1.25 becomes key 1250, and anything under 0.05 shares
  // key 50.
  int key = int(std::lround(std::max(0.05f, pitch) * 1000.0f));
  if (auto it = samples_.find(key); it != samples_.end()) return it->second;
  auto base = samples_.find(1000);
  // A sound still on its way to the web page plays once it came.
  if (base == samples_.end() && !file_.empty() && !Resources::Arriving(file_)) {
    float seconds = 0.0f;
    if (void* s = AudioMixer::Load(file_.c_str(), seconds)) base = samples_.emplace(1000, s).first;
  }
  if (base == samples_.end()) return nullptr;
  if (key == 1000) return base->second;
  // Copies are made from the recorded samples, not from another copy, and at the rounded pitch, so
  // the result matches its key.
  void* resampled = AudioMixer::Resample(base->second, float(key) / 1000.0f);
  if (resampled) samples_[key] = resampled;
  return resampled;
}

void AudioSource::Play() {
  if (!clip) return;
  Stop();
  float p = std::max(0.05f, pitch);
  // Set even if no samples or channel are found, so a clip without sound still plays out its
  // length.
  playing_ = true;
  playStart_ = Now();
  if (clip->streamed()) p = 1.0f;
  // A 3 s clip at pitch 1.5 lasts 2 s; a stream always counts as pitch 1.
  playLength_ = clip->length() / p;
  if (void* s = clip->Samples(p))
    playChannel_ = clip->streamed() ? AudioMixer::PlayMusic(s, loop, this) : AudioMixer::Play(s, -1, loop, this);
  // No clamped volume equals -1, so ApplyVolume cannot take its early return and the new channel
  // gets its volume.
  appliedVolume_ = -1.0f;
  ApplyVolume();
}

void AudioSource::Stop() {
  if (playChannel_ != -1) AudioMixer::Halt(playChannel_, this);
  playChannel_ = -1;
  playing_ = false;
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
  if (!shot || shot->streamed()) return;  // music plays through Play
  double now = Now();
  // Drops voices whose time is up, so the list does not grow with every shot.
  std::erase_if(shots_, [now](const Voice& v) { return now - v.start >= v.length; });
  float p = std::max(0.05f, pitch);
  int channel = -1;
  if (void* s = shot->Samples(p)) channel = AudioMixer::Play(s, -1, false, this);
  // Kept even with channel -1, since SoundingCount goes by time alone.
  shots_.push_back({channel, now, shot->length() / p, volumeScale});
  if (channel >= 0) AudioMixer::SetVolume(channel, this, mute ? 0.0f : volume * volumeScale);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  // A clip that ran out leaves playing_ set; the clock alone ends it, while a loop lasts until
  // Stop.
  return loop || Now() - playStart_ < playLength_;
}

float AudioSource::time() const {
  if (!playing_ || playLength_ <= 0.0) return 0.0f;
  double t = (Now() - playStart_) * std::max(0.05f, pitch);
  double len = clip ? clip->length() : 0.0;
  // A 3 s loop that is 7.5 s in reads 1.5. Without loop the result stops at the clip's length.
  if (loop && len > 0.0) t = std::fmod(t, len);
  return float(std::min(t, len));
}

int AudioSource::SoundingCount() const {
  double now = Now();
  int n = isPlaying() ? 1 : 0;
  for (const Voice& v : shots_) n += now - v.start < v.length;
  return n;
}

void AudioSource::ApplyVolume() {
  float v = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  // LateUpdate comes here each frame, so the mixer is called only on a change.
  if (v == appliedVolume_) return;
  appliedVolume_ = v;
  if (playChannel_ != -1) AudioMixer::SetVolume(playChannel_, this, v);
  for (const Voice& s : shots_)
    if (s.channel >= 0) AudioMixer::SetVolume(s.channel, this, v * s.volumeScale);
}

void AudioSource::OnDisable() {
  // Stop ends only the main channel; the one-shots are halted one by one below.
  Stop();
  for (const Voice& s : shots_)
    if (s.channel >= 0) AudioMixer::Halt(s.channel, this);
  shots_.clear();
}
