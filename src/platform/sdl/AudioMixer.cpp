#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

void Join(SDL_Thread*& thread) {
  if (thread) SDL_WaitThread(thread, nullptr);
  thread = nullptr;
}

struct MixerState {
  bool tried = false, ready = false;
  int frequency = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  std::vector<const void*> owners;   // who last started each channel
  const void* musicOwner = nullptr;  // who last started the music
  // The device tried on a thread of its own, started with the game.
  // Threads of SDL's own: SDL frees what it keeps for a thread when one of its own ends.
  SDL_Thread* trying = nullptr;
  bool tryOpened = false, tryQuit = false;
  std::string tryError;
  // The silent driver's set-up, when it runs on a thread of its own.
  bool fallBackAside = false;
  SDL_Thread* fallBack = nullptr;
  std::atomic<bool> fallBackDone{false};
  bool fallBackOpened = false;
  std::string fallBackError;

  ~MixerState() {
    Join(trying);
    Join(fallBack);
  }
};

MixerState& M() {
  static MixerState m;
  return m;
}

// Opens the device; on failure the audio subsystem is left for the caller to
// quit (which can wait for a device-watching thread of the driver).
bool Open(bool& quitAfter) {
  quitAfter = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    quitAfter = true;
    return false;
  }
  return true;
}

// The silent driver in place of a device that would not open.
bool OpenSilent(bool quitFirst) {
  if (quitFirst) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  bool quit = false;
  if (Open(quit)) return true;
  if (quit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

bool Opened(MixerState& m, bool ok, const std::string& error) {
  if (!ok) {
    Log::Warning("no audio at all: " + error);
    return false;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  m.frequency = frequency, m.format = format, m.channels = channels;
  m.owners.assign(size_t(Mix_AllocateChannels(64)), nullptr);
  m.ready = true;
  return true;
}

int BytesPerSample(Uint16 format) { return SDL_AUDIO_BITSIZE(format) / 8; }

}  // namespace

void AudioMixer::OpenAside() {
#ifndef __EMSCRIPTEN__
  MixerState& m = M();
  m.fallBackAside = true;
  // Only beside a video that is up: SDL's subsystems are not started on two threads at once.
  if (m.tried || m.trying || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  m.trying = SDL_CreateThread(
      [](void* state) {
        MixerState& s = *static_cast<MixerState*>(state);
        s.tryOpened = Open(s.tryQuit);
        if (!s.tryOpened) s.tryError = SDL_GetError();
        return 0;
      },
      "purrvale-sound", &m);
#endif
}

bool AudioMixer::Ready() {
  MixerState& m = M();
  if (m.fallBack) {
    // Sounds stay silent until the silent driver is up.
    if (!m.fallBackDone.load(std::memory_order_acquire)) return false;
    Join(m.fallBack);
    return Opened(m, m.fallBackOpened, m.fallBackError);
  }
  if (m.tried) return m.ready;
  m.tried = true;
  bool quit = false, opened = false;
  std::string error;
  if (m.trying) {
    Join(m.trying);
    opened = m.tryOpened, quit = m.tryQuit, error = m.tryError;
  } else {
    opened = Open(quit);
    if (!opened) error = SDL_GetError();
  }
  if (opened) return Opened(m, true, {});
  // No sound device: the dummy driver keeps every clip and player working, silently.
  Log::Info("no audio device (" + error + "): playing silently");
  SDL_SetHint("SDL_AUDIODRIVER", "dummy");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (m.fallBackAside && quit) {
    // Letting go of the failed driver can wait a tenth of a second for its
    // device-watching thread; the game goes on meanwhile.
    m.fallBack = SDL_CreateThread(
        [](void* state) {
          MixerState& s = *static_cast<MixerState*>(state);
          s.fallBackOpened = OpenSilent(true);
          if (!s.fallBackOpened) s.fallBackError = Mix_GetError();
          s.fallBackDone.store(true, std::memory_order_release);
          return 0;
        },
        "purrvale-silent", &m);
    if (m.fallBack) return false;
  }
  bool ok = OpenSilent(quit);
  return Opened(m, ok, ok ? std::string() : Mix_GetError());
}

int AudioMixer::Play(void* samples, int channel, bool loop, const void* owner) {
  if (!Ready() || !samples) return -1;
  int ch = Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(samples), loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: take more.
    MixerState& m = M();
    m.owners.resize(size_t(Mix_AllocateChannels(int(m.owners.size()) * 2)), nullptr);
    ch = Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(samples), loop ? -1 : 0);
  }
  if (ch >= 0 && size_t(ch) < M().owners.size()) M().owners[size_t(ch)] = owner;
  return ch;
}

bool AudioMixer::Sounding(int channel, const void* owner) {
  MixerState& m = M();
  if (channel == kMusicChannel) return m.ready && m.musicOwner == owner && Mix_PlayingMusic();
  return m.ready && channel >= 0 && size_t(channel) < m.owners.size() && m.owners[size_t(channel)] == owner &&
         Mix_Playing(channel);
}

void AudioMixer::Halt(int channel, const void* owner) {
  if (!Sounding(channel, owner)) return;
  if (channel == kMusicChannel)
    Mix_HaltMusic();
  else
    Mix_HaltChannel(channel);
}

void AudioMixer::SetVolume(int channel, const void* owner, float volume) {
  MixerState& m = M();
  if (channel == kMusicChannel) {
    if (m.ready && m.musicOwner == owner)
      Mix_VolumeMusic(int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return;
  }
  if (m.ready && channel >= 0 && size_t(channel) < m.owners.size() && m.owners[size_t(channel)] == owner)
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

float AudioMixer::HeaderLength(const char* file) {
  // RIFF/WAVE: the "fmt " chunk gives the frame size and rate, "data" the byte count.
  SDL_RWops* rw = SDL_RWFromFile(file, "rb");
  if (!rw) return -1.0f;
  float seconds = -1.0f;
  char riff[12];
  if (SDL_RWread(rw, riff, 1, 12) == 12 && std::memcmp(riff, "RIFF", 4) == 0 && std::memcmp(riff + 8, "WAVE", 4) == 0) {
    Uint32 rate = 0, frame = 0;
    char head[8];
    while (SDL_RWread(rw, head, 1, 8) == 8) {
      Uint32 size = Uint32(Uint8(head[4])) | Uint32(Uint8(head[5])) << 8 | Uint32(Uint8(head[6])) << 16 |
                    Uint32(Uint8(head[7])) << 24;
      if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
        Uint8 fmt[16];
        if (SDL_RWread(rw, fmt, 1, 16) != 16) break;
        if (fmt[0] != 1 || fmt[1] != 0) break;  // not plain PCM: let the decoder tell
        rate = Uint32(fmt[4]) | Uint32(fmt[5]) << 8 | Uint32(fmt[6]) << 16 | Uint32(fmt[7]) << 24;
        frame = Uint32(fmt[12]) | Uint32(fmt[13]) << 8;
        SDL_RWseek(rw, Sint64(size - 16 + (size & 1)), RW_SEEK_CUR);
      } else if (std::memcmp(head, "data", 4) == 0) {
        if (rate > 0 && frame > 0) seconds = float(size / frame) / float(rate);
        break;
      } else {
        SDL_RWseek(rw, Sint64(size + (size & 1)), RW_SEEK_CUR);
      }
    }
  }
  SDL_RWclose(rw);
  return seconds;
}

void* AudioMixer::Load(const char* file, float& seconds) {
  seconds = 0.0f;
  if (!Ready()) {
    // Without a mixer a WAV still tells its length.
    SDL_AudioSpec format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV(file, &format, &buf, &len)) {
      int frame = BytesPerSample(format.format) * format.channels;
      if (frame > 0 && format.freq > 0) seconds = float(len / Uint32(frame)) / float(format.freq);
      SDL_FreeWAV(buf);
    }
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file);
  if (!chunk) {
    Log::Warning(std::string("cannot read sound ") + file + ": " + Mix_GetError());
    return nullptr;
  }
  MixerState& m = M();
  int frame = BytesPerSample(m.format) * m.channels;
  seconds = float(chunk->alen / Uint32(frame)) / float(m.frequency);
  return chunk;
}

void* AudioMixer::Resample(void* samples, float pitch) {
  if (!samples || !Ready()) return nullptr;
  MixerState& m = M();
  auto* src = static_cast<Mix_Chunk*>(samples);
  if (m.format != AUDIO_S16SYS) return samples;  // only the format we open with
  int ch = m.channels;
  size_t frames = src->alen / size_t(2 * ch);
  if (frames == 0) return nullptr;
  size_t outFrames = std::max<size_t>(1, size_t(double(frames) / double(pitch)));
  auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * size_t(ch) * 2));
  if (!out) return nullptr;
  const auto* in = reinterpret_cast<const Sint16*>(src->abuf);
  // Linear interpolation between neighbouring frames.
  for (size_t i = 0; i < outFrames; ++i) {
    double at = double(i) * double(pitch);
    size_t a = std::min(frames - 1, size_t(at));
    size_t b = std::min(frames - 1, a + 1);
    double t = at - double(a);
    for (int c = 0; c < ch; ++c)
      out[i * size_t(ch) + size_t(c)] =
          Sint16(std::lround(in[a * size_t(ch) + size_t(c)] * (1.0 - t) + in[b * size_t(ch) + size_t(c)] * t));
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), Uint32(outFrames * size_t(ch) * 2));
  if (chunk) chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
  return chunk;
}

float AudioMixer::OggLength(const char* file) {
  SDL_RWops* rw = SDL_RWFromFile(file, "rb");
  if (!rw) return -1.0f;
  float seconds = -1.0f;
  // The identification header gives the rate; the last page's granule
  // position the samples.
  unsigned char head[64];
  Sint64 size = SDL_RWsize(rw);
  if (size > 64 && SDL_RWread(rw, head, 1, 64) == 64 && std::memcmp(head, "OggS", 4) == 0 &&
      std::memcmp(head + 28, "\x01vorbis", 7) == 0) {
    Uint32 rate = Uint32(head[40]) | Uint32(head[41]) << 8 | Uint32(head[42]) << 16 | Uint32(head[43]) << 24;
    Sint64 tail = std::min<Sint64>(size, 65536);
    std::vector<unsigned char> end(size_t(tail), 0);
    SDL_RWseek(rw, size - tail, RW_SEEK_SET);
    if (rate > 0 && SDL_RWread(rw, end.data(), 1, size_t(tail)) == size_t(tail)) {
      for (Sint64 i = tail - 27; i >= 0; --i) {
        if (std::memcmp(end.data() + i, "OggS", 4) != 0) continue;
        Uint64 granule = 0;
        for (int b = 7; b >= 0; --b) granule = granule << 8 | end[size_t(i + 6 + b)];
        seconds = float(double(granule) / double(rate));
        break;
      }
    }
  }
  SDL_RWclose(rw);
  return seconds;
}

void* AudioMixer::OpenMusic(const char* file) {
  if (!Ready()) return nullptr;
  Mix_Music* music = Mix_LoadMUS(file);
  if (!music) Log::Warning(std::string("cannot open music ") + file + ": " + Mix_GetError());
  return music;
}

int AudioMixer::PlayMusic(void* music, bool loop, const void* owner) {
  if (!Ready() || !music) return -1;
  if (Mix_PlayMusic(static_cast<Mix_Music*>(music), loop ? -1 : 1) != 0) return -1;
  M().musicOwner = owner;
  return kMusicChannel;
}

void AudioMixer::FreeMusic(void* music) {
  if (!music || !M().ready) return;
  Mix_FreeMusic(static_cast<Mix_Music*>(music));
}

void AudioMixer::Free(void* samples) {
  if (samples && M().ready) Mix_FreeChunk(static_cast<Mix_Chunk*>(samples));
}

void AudioMixer::PauseAll(bool paused) {
  if (!M().ready) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}
