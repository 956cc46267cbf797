/*
 * Writes a silent WAV file for tests, header first and then zeroed samples, creating the parent
 * folder if needed.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A 16-bit mono PCM WAV of silence.
inline void WriteWav(const std::filesystem::path& file, float seconds, int rate = 44100) {
  std::filesystem::create_directories(file.parent_path());
  // Two bytes a frame: 0.5 seconds at 44100 gives 22050 frames and 44100 bytes. A part frame is
  // dropped.
  uint32_t frames = uint32_t(seconds * float(rate)), bytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(uint32_t(rate)), u32(uint32_t(rate) * 2), u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  std::string zeros(bytes, '\0');
  out.write(zeros.data(), std::streamsize(zeros.size()));
}
