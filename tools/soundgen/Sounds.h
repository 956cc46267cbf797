#pragma once

// The clips soundgen writes, each made by its own function.

#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace snd {

struct Clip {
  std::string path;  // relative to the resource folder, without ".wav" or ".ogg"
  bool stereo;
  std::function<Buffer()> make;
  bool ogg = false;  // Ogg Vorbis (music and long loops) instead of WAV
};

std::vector<Clip> EffectClips();
std::vector<Clip> MusicClips();

}  // namespace snd
