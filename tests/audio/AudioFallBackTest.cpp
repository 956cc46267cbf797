// Without a sound device, the silent stand-in that the game sets up aside:
// sounds are skipped until it is up, then play on it.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "platform/audio/AudioMixer.h"
#include "support/NativeOnly.h"
#include "support/WavFixture.h"

namespace fs = std::filesystem;

namespace {

// Both variables are set before OpenAside, so that SDL tries ALSA and ALSA reads a configuration
// that names no device. A mixer that is ready at once leaves no waiting state to examine, hence
// the skip.
TEST(AudioFallBack, SoundsAreSkippedUntilTheSilentStandInIsUpThenPlayOnIt) {
  PURRVALE_NATIVE_ONLY("sets the stand-in up on a thread");
  fs::path dir = fs::temp_directory_path() / ("purrvale-fallback-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "asound.conf").close();  // an ALSA without any device
  const std::string wav = (dir / "beep.wav").string();
  WriteWav(wav, 0.5f);
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
  AudioMixer::OpenAside();
  if (AudioMixer::Ready())
    GTEST_SKIP() << "the mixer opened at once (it was open already, or there was no driver to let go of)";

  float seconds = 0.0f;
  // Load has two results: the samples it returns and the length it writes to seconds. Only the
  // first has to wait for the mixer.
  EXPECT_EQ(AudioMixer::Load(wav.c_str(), seconds), nullptr) << "no samples while the stand-in is set up";
  EXPECT_FLOAT_EQ(seconds, 0.5f) << "the length still comes from the file";
  bool up = false;
  // The wait is at most 500 * 10 ms, about five seconds, and up keeps the last answer for the
  // check after the loop.
  for (int i = 0; i < 500 && !(up = AudioMixer::Ready()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(up) << "the stand-in never came up";
  void* samples = AudioMixer::Load(wav.c_str(), seconds);
  ASSERT_NE(samples, nullptr);
  // The address of owner serves as the identity of the player, so Sounding and Halt are asked
  // about this sound rather than whatever holds the channel. Halt comes before Free so that the
  // channel no longer uses the samples.
  int owner = 0;
  int channel = AudioMixer::Play(samples, -1, false, &owner);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(AudioMixer::Sounding(channel, &owner));
  AudioMixer::Halt(channel, &owner);
  AudioMixer::Free(samples);
  fs::remove_all(dir);
}

}  // namespace
