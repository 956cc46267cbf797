#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// The sound half of the resources, looked up along Resources::SearchPath().
namespace AudioLibrary {

// A sound by path ("Audio/Coin/0", .wav or .ogg), or null when there is
// none; music streams as it plays, effects are decoded whole.
AudioClip* LoadAudioClip(const std::string& path, AudioClip::Use use = AudioClip::Use::Effect);
// Every sound of the folder path/, by number, then by name.
std::vector<AudioClip*> LoadAllAudioClips(const std::string& path, AudioClip::Use use = AudioClip::Use::Effect);

}  // namespace AudioLibrary
