#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"

// Draws a frame's draw list with an SDL renderer: sprite pixels packed into
// atlas pages on first use, text rendered by SDL_ttf and kept while it does
// not change, masked sprites composed on the CPU.
class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Draw(const DrawList& list);
  // Packs an image now, sharp enough for drawScale (the memory benchmark
  // loads everything this way).
  bool Upload(SpriteImage& image, float drawScale = 1.0f);

  struct Stats {
    int pages = 0;
    int images = 0;
    int texts = 0;
    size_t textureBytes = 0;
  };
  Stats stats() const;

 private:
  struct Slot {
    int page = -1;      // atlas page, or -1 for an image with its own texture
    SDL_Texture* own = nullptr;
    int x = 0, y = 0;   // place of the image's pixels in its page
    int level = 0;      // stored at 2^(-level/2) of its size
    int w = 0, h = 0;   // stored size
    float sx = 1.0f, sy = 1.0f;  // stored pixels per image pixel
    // Software copies: a new size asked for, and in how many frames running.
    float madeX = 0.0f, madeY = 0.0f;  // the scale it was made for
    float wantX = 0.0f, wantY = 0.0f;
    int wantFrames = 0;
    long madeFrame = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<std::pair<int, int>> shelves;  // (y, height) with the x where each is filled to
    std::vector<int> shelfX;
    int nextY = 0;
  };
  struct TextEntry;

  // The image's texture, at least as sharp as drawing it at drawScale
  // screen pixels per image pixel needs.
  const Slot* SlotFor(SpriteImage* image, float drawScale);
  static int LevelFor(float drawScale);
  // For the software renderer: a texture of its own, mirrored as asked and
  // at the exact size it is drawn at, so drawing is a plain copy (the
  // software renderer's scaled and mirrored copies are many times slower).
  // A new size is made once it has held for a few frames (not while zooming).
  const Slot* SoftSlotFor(SpriteImage* image, float scaleX, float scaleY, bool flipX, bool flipY);
  SDL_Texture* MakeTexture(const std::vector<uint8_t>& rgba, int w, int h, int pad);
  bool Pack(int w, int h, int& page, int& x, int& y);
  SDL_Texture* TextureOf(const Slot& slot) const;
  void SetClip(const DrawCommand& c);
  void DrawImage(const DrawCommand& c);
  void DrawFill(const DrawCommand& c);
  void DrawMesh(const DrawList& list, const DrawCommand& c);
  void DrawText(const DrawCommand& c);
  void DrawMasked(const DrawList& list, const DrawCommand& c);
  void DrawTexture(SDL_Texture* t, SDL_Rect src, const Affine2D& m, float w, float h, Color color);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
  int pageSize_ = 2048;
  std::vector<Page> pages_;
  std::unordered_map<uint64_t, Slot> slots_;
  std::unordered_map<uint64_t, Slot> soft_;
  size_t remadePixels_ = 0;  // this frame's budget of remade copies
  std::unordered_map<const void*, std::unique_ptr<TextEntry>> texts_;
  SDL_Texture* scratch_ = nullptr;
  int scratchW_ = 0, scratchH_ = 0;
  bool clipOn_ = false;
  SDL_Rect clip_{};
  long frame_ = 0;
  std::vector<SDL_Vertex> meshScratch_;
  std::vector<Uint32> maskPixels_;
};
