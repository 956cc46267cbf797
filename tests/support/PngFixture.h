#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/Math.h"

// A throw-away resource folder with small pictures drawn by the test.
class ResourceFixture {
 public:
  explicit ResourceFixture(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / ("purrvale-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ResourceFixture() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

  // Writes root/path.png, w x h pixels, each pixel from paint(x, y) (y from the top).
  void Png(const std::string& path, int w, int h, const std::function<Color(int, int)>& paint) const {
    std::filesystem::path file = root_ / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Color c = paint(x, y);
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = uint8_t(c.r * 255), p[1] = uint8_t(c.g * 255), p[2] = uint8_t(c.b * 255), p[3] = uint8_t(c.a * 255);
      }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
  }
  void Solid(const std::string& path, int w, int h, Color c) const {
    Png(path, w, h, [c](int, int) { return c; });
  }
  // Appends a line to the folder's sprites.tsv.
  void Manifest(const std::string& line) const { std::ofstream(root_ / "sprites.tsv", std::ios::app) << line << "\n"; }
  // An empty file or folder.
  void Folder(const std::string& path) const { std::filesystem::create_directories(root_ / path); }

 private:
  std::filesystem::path root_;
};
