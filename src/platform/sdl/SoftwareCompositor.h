#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/ChangedTiles.h"
#include "platform/sdl/SpanPicture.h"

// A software window keeps the last frame: the compositor finds which tiles a
// frame's drawing changed and has only those drawn again, over the ground
// kept as pixels in the window's format (drawn again when its view changes).
class SoftwareCompositor {
 public:
  // A command as measured: its box on the window and, when its picture goes
  // straight into the window, where.
  // How a picture's copy goes straight into the window: not at all (the
  // renderer draws it), as it is, stretched past the window, or scaled inside it.
  enum class Straight { No, Plain, Stretched, ScaledInside };
  struct Piece {
    SDL_Rect box{};
    // The part of the window it covers with solid pixels, hiding what is under it.
    SDL_Rect cover{};
    // Held: a copy may go later in the frame, when another size of its picture is made.
    std::shared_ptr<const SpanPicture> spans;
    SDL_Rect src{}, dst{};
    SDL_Color colour{255, 255, 255, 255};
    Straight straight = Straight::No;
    // Drawn cut to a part, it shows what drawing it whole shows there (SDL's
    // scaled and turned copies sample otherwise once cut).
    bool cutsExactly = false;
  };

  // What draws the commands for the compositor.
  class Painter {
   public:
    // The command's box on the window, with how it looks added to look.
    virtual SDL_Rect Measure(const DrawList& list, const DrawCommand& c, ChangedTiles::Look& look, Piece& piece) = 0;
    // Draws command i cut to region (and its own clip).
    virtual void Paint(const DrawList& list, size_t i, const SDL_Rect& region) = 0;
    // Runs the drawing queued on the renderer: the window's pixels are touched next.
    virtual void Flush() = 0;

   protected:
    ~Painter() = default;
  };

  // The window's surface when pictures can be drawn straight into it, else null.
  static SDL_Surface* DirectSurface(SDL_Renderer* renderer);

  // Starts a frame drawn into window (null: not a software window, nothing is kept).
  void Begin(SDL_Surface* window);
  // Ends the frame.
  void End();

  // Whether the kept ground is this list's view; else it is to be drawn
  // into the window and kept with KeepGround.
  bool GroundKnown(const DrawList& list) const;
  // Keeps the ground just drawn into the window.
  void KeepGround(const DrawList& list);
  // Lets go of the kept ground.
  void ForgetGround() { std::vector<Uint32>().swap(groundPixels_); }

  // Measures the commands from first on; true when only the changed tiles
  // are to be drawn again (with DrawChangedParts), false for the whole window.
  bool MeasurePieces(const DrawList& list, size_t first, bool ground, Painter& painter);
  // Draws only the changed tiles again, from the ground up.
  void DrawChangedParts(const DrawList& list, size_t first, bool ground, Painter& painter);
  // Copies a rectangle of the kept ground into the window.
  void CopyGround(const SDL_Rect& r, Painter& painter);

  // Whether command i, measured this frame, is wholly hidden by solid shapes drawn after it.
  bool Hidden(size_t i) const {
    return measured_ && i >= first_ && i < pieces_.size() && tiles_.Hidden(pieces_[i].box, int(i - first_));
  }
  // Command i as measured this frame, or null.
  const Piece* PieceOf(size_t i) const { return measured_ && i < pieces_.size() ? &pieces_[i] : nullptr; }
  // The window's pixels are no longer the last frame's: the next frame draws all of it.
  void Forget() { tiles_.Forget(); }
  // The share of the window the last frame drew.
  float drawnShare() const { return drawnShare_; }
  // The parts of the window the last frame drew again; null when it drew all of it.
  const std::vector<SDL_Rect>* drawnParts() const { return drewAll_ ? nullptr : &drawn_; }

 private:
  // A part of the window back to the ground, or to the background without one.
  void SetBase(const SDL_Rect& r, bool ground, Uint32 background, Painter& painter);
  Uint32* WindowRow(int y) const;

  // Past this share of changed tiles the whole window is drawn again.
  static constexpr float kMostChangedShare = 0.6f;
  SDL_Surface* window_ = nullptr;
  std::vector<Uint32> groundPixels_;  // the ground, row by row as the window's
  uint64_t keptKey_ = 0;
  int keptW_ = 0;
  bool groundInWindow_ = false;  // this frame drew the ground into the window
  bool measured_ = false;        // pieces_ are this frame's
  size_t first_ = 0;             // the first command measured
  ChangedTiles tiles_;
  float drawnShare_ = 1.0f;
  bool drewAll_ = true;
  std::vector<SDL_Rect> drawn_;  // the last frame's changed parts, when it drew only those
  std::vector<Piece> pieces_;    // per command of this frame
  std::vector<int> meeting_;
  std::vector<SDL_Rect> uncut_;    // boxes drawn again whole after the changed tiles
  std::vector<SDL_Rect> inexact_;  // other shapes that cannot be cut, while they are gathered
};
