#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class SpriteImage;

// Sprite pixels packed into atlas pages on first use, each picture stored
// shrunk to within half an octave of the size it is drawn at (sharper again
// when it is drawn larger); a picture larger than a page gets a texture of its own.
class Atlas {
 public:
  // Where a picture's pixels are.
  struct Slot {
    int page = -1;  // atlas page, or -1 for an image with its own texture
    SDL_Texture* own = nullptr;
    int x = 0, y = 0;            // place of the image's pixels in its page
    int level = 0;               // stored at 2^(-level/2) of its size
    int w = 0, h = 0;            // stored size
    float sx = 1.0f, sy = 1.0f;  // stored pixels per image pixel
  };

  Atlas(SDL_Renderer* renderer, SDL_ScaleMode scaleMode);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // The image's place, at least as sharp as drawing it at drawScale screen
  // pixels per image pixel needs; null when it cannot be read.
  const Slot* SlotFor(SpriteImage* image, float drawScale);
  SDL_Texture* TextureOf(const Slot& slot) const;

  int pageCount() const { return int(pages_.size()); }
  size_t imageCount() const { return slots_.size(); }
  // The pixels of its pages and own textures.
  size_t textureBytes() const;

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<std::pair<int, int>> shelves;  // (y, height) with the x where each is filled to
    std::vector<int> shelfX;
    int nextY = 0;
  };
  static int LevelFor(float drawScale);
  bool Pack(int w, int h, int& page, int& x, int& y);

  SDL_Renderer* renderer_;
  SDL_ScaleMode scaleMode_;
  int pageSize_ = 2048;
  std::vector<Page> pages_;
  std::unordered_map<uint64_t, Slot> slots_;
};
