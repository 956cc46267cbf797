#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/ChangedTiles.h"
#include "platform/sdl/SoftwareCopies.h"

// Draws a frame's draw list with an SDL renderer: sprite pixels packed into
// atlas pages on first use (the software renderer keeps copies at the sizes
// drawn instead, see SoftwareCopies), text rendered by SDL_ttf and kept while
// it does not change, masked sprites composed on the CPU. A software window
// keeps the last frame: only the tiles whose drawing changed are drawn again.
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

  // One opaque copy of a window-sized layer in the renderer's usual format
  // (ARGB8888) onto the window, finished when it returns: the unit the
  // drawing benchmarks count a frame's cost in.
  void CopyWindowOpaque();
  // The window's pixels are no longer the last frame's: the next frame draws all of it.
  void ForgetWindow();

  struct Stats {
    int pages = 0;
    int images = 0;
    int texts = 0;
    size_t textureBytes = 0;  // the pixels held (software renderer: its copies' pixels and textures)
    long copiesMade = 0;  // software renderer: copies made at a size
    float drawnShare = 1.0f;  // the share of the window the last frame drew (a software window draws what changed)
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
  bool Pack(int w, int h, int& page, int& x, int& y);
  SDL_Texture* TextureOf(const Slot& slot) const;
  // The clip of a shape (cut to the changed part being drawn again, if any).
  void SetClip(const DrawCommand& c);
  static SDL_Rect ClipRect(const DrawCommand& c);
  static SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b);
  // The window pixels that a w x h rectangle mapped by m can touch.
  static SDL_Rect BoxOf(const Affine2D& m, float w, float h);
  // The window's surface when pictures can be drawn straight into it, else null.
  SDL_Surface* DirectSurface() const;
  // The window-sized layer the ground is drawn into (made again when the
  // window's size changes); false when the renderer cannot draw into one.
  bool GroundLayer();
  // Draws the list's ground into the layer when its view changed; false
  // when the list has no ground.
  bool GroundReady(const DrawList& list);
  // A software window's ground: kept as pixels in the window's format, drawn
  // again into the window when its view changed; false when the list has no ground.
  bool GroundKept(const DrawList& list);
  // Copies a rectangle of the kept ground into the window.
  void CopyGround(const SDL_Rect& r);
  Uint32* WindowRow(int y) const;
  // Finds each shape's box on the window and how it looks (making its
  // picture's copy or its text's texture if it has none), and so which tiles changed.
  void MeasurePieces(const DrawList& list, size_t first, bool ground);
  // A command as measured: its box on the window and, when its picture goes
  // straight into the window, where.
  struct Piece {
    SDL_Rect box{};
    // Held: a copy may go later in the frame, when another size of its picture is made.
    std::shared_ptr<const SpanPicture> spans;
    SDL_Rect src{}, dst{};
    Uint8 fade = 255;
    // Drawn cut to a part, it shows what drawing it whole shows there (SDL's
    // scaled and turned copies sample otherwise once cut).
    bool cutsExactly = false;
  };
  SDL_Rect Measure(const DrawList& list, const DrawCommand& c, ChangedTiles::Look& look, Piece& piece);
  // Draws only the changed tiles again, from the ground up.
  void DrawChangedParts(const DrawList& list, size_t first, bool ground);
  // A part of the window back to the ground, or to the background without one.
  void SetBase(const SDL_Rect& r, bool ground, Uint32 background);
  void DrawOne(const DrawList& list, size_t i);
  // False when it queued drawing on the renderer (true when drawn straight
  // into the window's pixels, or when nothing shows).
  bool DrawImage(const DrawCommand& c);
  // Whether a software copy placed so goes straight into the window's pixels.
  bool DrawnStraight(const DrawCommand& c, const SoftwareCopies::Copy& soft, const SDL_Rect& src, const SDL_Rect& dst) const;
  // Where a software copy is drawn: its part src, onto dst of the window; false when nothing shows.
  static bool Place(const DrawCommand& c, const SoftwareCopies::Want& want, const SoftwareCopies::Copy& soft, SDL_Rect& src,
                    SDL_Rect& dst);
  void DrawFill(const DrawCommand& c);
  void DrawMesh(const DrawList& list, const DrawCommand& c);
  void DrawText(const DrawCommand& c);
  // The text's texture (made again when what it shows changed) and the map
  // from its pixels to the screen; null when it cannot be made.
  TextEntry* Layout(const DrawCommand& c, Affine2D& m);
  // Whether only the part of a text inside its box shows, and that box.
  static bool Truncated(const DrawCommand& c, const Affine2D& m);
  static SDL_Rect TruncateBox(const DrawCommand& c);
  static float MeshScale(const DrawList& list, const DrawCommand& c);
  void DrawMasked(const DrawList& list, const DrawCommand& c);
  void DrawTexture(SDL_Texture* t, SDL_Rect src, const Affine2D& m, float w, float h, Color color);
  // Where the software renderer copies a w x h texture mapped by m without
  // scaling it; false when it is scaled, turned or mirrored (or not software).
  bool UnitCopy(const Affine2D& m, float w, float h, SDL_Rect& dst) const;

  SDL_Renderer* renderer_;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
  int pageSize_ = 2048;
  std::vector<Page> pages_;
  std::unordered_map<uint64_t, Slot> slots_;
  std::unique_ptr<SoftwareCopies> copies_;  // the software renderer's pictures
  std::vector<SoftwareCopies::Want> wants_;  // this frame's, for the first copies
  std::unordered_map<const void*, std::unique_ptr<TextEntry>> texts_;
  SDL_Texture* scratch_ = nullptr;
  SDL_Texture* ground_ = nullptr;
  int groundW_ = 0, groundH_ = 0;
  std::vector<Uint32> groundPixels_;  // a software window's ground, row by row as the window's
  uint64_t keptKey_ = 0;
  int keptW_ = 0;
  bool groundInWindow_ = false;  // this frame drew the ground into the window
  bool measured_ = false;  // pieces_ are this frame's
  SDL_Texture* unit_ = nullptr;  // CopyWindowOpaque's layer
  uint64_t groundKey_ = 0;
  int scratchW_ = 0, scratchH_ = 0;
  // The software window's pixels, while this frame's pictures may be drawn
  // straight into them (drawing queued on the renderer runs first).
  SDL_Surface* window_ = nullptr;
  bool queued_ = false;
  bool clipOn_ = false;
  SDL_Rect clip_{};
  long frame_ = 0;
  // Past this share of changed tiles the whole window is drawn again.
  static constexpr float kMostChangedShare = 0.6f;
  ChangedTiles tiles_;
  float drawnShare_ = 1.0f;
  std::vector<Piece> pieces_;  // per command of this frame
  std::vector<int> meeting_;
  std::vector<SDL_Rect> uncut_;  // boxes drawn again whole after the changed tiles
  std::vector<SDL_Rect> inexact_;  // other shapes that cannot be cut, while they are gathered
  const SDL_Rect* region_ = nullptr;  // the changed part being drawn again
  std::vector<SDL_Vertex> meshScratch_;
  std::vector<Uint32> maskPixels_;
};
