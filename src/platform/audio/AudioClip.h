#pragma once

#include <map>
#include <memory>
#include <string>

// A sound loaded from the resources (WAV or OGG): its name, its length in
// seconds, and the decoded samples the mixer plays, with copies resampled
// for other pitches made on first use.
class AudioClip {
 public:
  // What a clip is for: an effect (a loop too) is decoded whole into memory
  // when it first plays; music streams from its file as it plays.
  enum class Use { Effect, Music };

  std::string name;

  // Loads a sound file; null when it cannot be read.
  static AudioClip* Load(const std::string& file, Use use = Use::Effect);
  // A clip of silence of a given length (tests and missing sounds).
  static AudioClip* Silent(const std::string& name, float seconds);

  float length() const { return length_; }
  // Music streams from its file as it plays instead of being decoded whole;
  // Samples then gives the opened stream.
  bool streamed() const { return streamed_; }
  const std::string& file() const { return file_; }

  // The mixer's copy of the samples at a pitch (1 is as recorded), decoded
  // on first use; null without a mixer. Opaque outside the audio back end.
  void* Samples(float pitch);
  // Frees the decoded samples (a music track that is over); they are read
  // again when next played. Call only when nothing plays the clip.
  void UnloadSamples();

  ~AudioClip();

 private:
  AudioClip() = default;
  std::string file_;
  float length_ = 0.0f;
  bool streamed_ = false;
  std::map<int, void*> samples_;  // by pitch in thousandths
};
