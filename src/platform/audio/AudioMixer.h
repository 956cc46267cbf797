#pragma once

// The audio back end under AudioSource and AudioClip: SDL_mixer when an
// audio device (or SDL's dummy driver) opens, nothing otherwise.
namespace AudioMixer {
// Opens the mixer on first use; false when no audio at all could open.
bool Ready();
// The game's start does not wait for the sound: the device is tried on a
// thread of its own from now (beside a video that is up; Ready waits for the
// try), and with no device the silent driver that stands in is set up on
// one too, after Ready; until it is up Ready is false and sounds are skipped.
void OpenAside();
// Plays samples on a channel (-1: any free one); returns the channel or -1.
int Play(void* samples, int channel, bool loop, const void* owner);
void Halt(int channel, const void* owner);
// Pauses every sound and the music, or lets them carry on from where they stopped.
void PauseAll(bool paused);
void SetVolume(int channel, const void* owner, float volume);
// Whether channel still sounds for owner.
bool Sounding(int channel, const void* owner);
// A sound file's length from its header (WAV), or -1 when only decoding tells.
float HeaderLength(const char* file);
// Samples decoded from a file, and a copy resampled for a pitch.
void* Load(const char* file, float& seconds);
void* Resample(void* samples, float pitch);
void Free(void* samples);

// Music is streamed from its file while it plays, one track at a time, on
// the channel kMusicChannel (which Halt, SetVolume and Sounding take too).
constexpr int kMusicChannel = -2;
// An Ogg Vorbis file's length from its headers and last page, or -1.
float OggLength(const char* file);
// A track opened for streaming; null without a mixer or when it cannot open.
void* OpenMusic(const char* file);
// Starts a track in place of the one playing; kMusicChannel, or -1.
int PlayMusic(void* music, bool loop, const void* owner);
void FreeMusic(void* music);
}  // namespace AudioMixer
