#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/Atlas.h"
#include "platform/sdl/ChangedTiles.h"
#include "platform/sdl/SoftwareCompositor.h"
#include "platform/sdl/SoftwareCopies.h"
#include "platform/sdl/TextCache.h"

// Draws a frame's draw list with an SDL renderer: sprite pixels from the
// atlas (the software renderer keeps copies at the sizes drawn instead, see
// SoftwareCopies), texts from the text cache, masked sprites composed on the
// CPU. A software window keeps the last frame: its compositor has only the
// tiles whose drawing changed drawn again.
class SdlRenderer final : private SoftwareCompositor::Painter {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Draw(const DrawList& list);
  // Packs an image now, sharp enough for drawScale (the memory benchmark
  // loads everything this way).
  bool Upload(SpriteImage& image, float drawScale = 1.0f);

  // The software renderer keeps its first frame's copies in the file at
  // path for the next start and takes them from the first of files that
  // reads (see SoftwareCopies::KeepFirstFrame); others keep none.
  void KeepFirstFrame(const std::string& path, const std::vector<std::string>& files) {
    if (copies_) copies_->KeepFirstFrame(path, files);
  }

  // One opaque copy of a window-sized layer in the renderer's usual format
  // (ARGB8888) onto the window, finished when it returns: the unit the
  // drawing benchmarks count a frame's cost in.
  void CopyWindowOpaque();
  // The window's pixels are no longer the last frame's: the next frame draws all of it.
  void ForgetWindow() { compositor_.Forget(); }
  // The parts of the window the last frame changed (none when it showed
  // the same as the one before); null when all of it may have.
  const std::vector<SDL_Rect>* ChangedParts() const { return compositor_.drawnParts(); }

  struct Stats {
    int pages = 0;
    int images = 0;
    int texts = 0;
    size_t textureBytes = 0;  // the pixels held (software renderer: its copies' pixels and textures)
    long copiesMade = 0;      // software renderer: copies made at a size
    float drawnShare = 1.0f;  // the share of the window the last frame drew (a software window draws what changed)
  };
  Stats stats() const;

  // The software renderer's copies are kept within as many bytes as this
  // many windows' pixels: a few screens' pictures, so that going back to one
  // seldom makes its copies again.
  static constexpr size_t kCopiesBudgetWindows = 8;

 private:
  // What the compositor asks of the renderer.
  SDL_Rect Measure(const DrawList& list, const DrawCommand& c, ChangedTiles::Look& look,
                   SoftwareCompositor::Piece& piece) override;
  void Paint(const DrawList& list, size_t i, const SDL_Rect& region) override;
  void Flush() override;

  // The clip of a shape (cut to the changed part being drawn again, if any).
  void SetClip(const DrawCommand& c);
  // The window pixels that a w x h rectangle mapped by m can touch.
  static SDL_Rect BoxOf(const Affine2D& m, float w, float h);
  // The window-sized layer the ground is drawn into (made again when the
  // window's size changes); false when the renderer cannot draw into one.
  bool GroundLayer();
  // Draws the list's ground into the layer when its view changed; false
  // when the list has no ground.
  bool GroundReady(const DrawList& list);
  // A software window's ground: kept by the compositor, drawn again into
  // the window when its view changed; false when the list has no ground.
  bool GroundKept(const DrawList& list);
  void DrawOne(const DrawList& list, size_t i);
  // False when it queued drawing on the renderer (true when drawn straight
  // into the window's pixels, or when nothing shows).
  bool DrawImage(const DrawCommand& c);
  // How a software copy placed so goes straight into the window's pixels.
  using Straight = SoftwareCompositor::Straight;
  Straight DrawnStraight(const DrawCommand& c, const SoftwareCopies::Copy& soft, const SDL_Rect& src,
                         const SDL_Rect& dst) const;
  // Draws spans' part src onto dst of the window for command c, inside the clip.
  void DrawSpans(const DrawCommand& c, const SpanPicture& spans, const SDL_Rect& src, const SDL_Rect& dst, Straight how,
                 SDL_Color colour);
  // Where a software copy is drawn: its part src, onto dst of the window; false when nothing shows.
  static bool Place(const DrawCommand& c, const SoftwareCopies::Want& want, const SoftwareCopies::Copy& soft,
                    SDL_Rect& src, SDL_Rect& dst);
  // The rectangle an axis-aligned fill mapped by m fills; false when it is turned.
  static bool FillRect(const Affine2D& m, SDL_FRect& r);
  // False when it queued drawing on the renderer, as DrawImage.
  bool DrawFill(const DrawCommand& c);
  void DrawMesh(const DrawList& list, const DrawCommand& c);
  void DrawText(const DrawCommand& c);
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
  std::unique_ptr<Atlas> atlas_;
  std::unique_ptr<SoftwareCopies> copies_;   // the software renderer's pictures
  std::vector<SoftwareCopies::Want> wants_;  // this frame's, for the first copies
  TextCache texts_;
  SoftwareCompositor compositor_;
  SDL_Texture* scratch_ = nullptr;
  SDL_Texture* ground_ = nullptr;
  int groundW_ = 0, groundH_ = 0;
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
  const SDL_Rect* region_ = nullptr;  // the changed part being drawn again
  std::vector<SDL_Vertex> meshScratch_;
  std::vector<Uint32> maskPixels_;
};
