#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/PixelWork.h"

// A picture kept as runs of pixels along each row, for drawing straight into
// a software window: clear pixels are skipped, solid runs copied and only
// the rest blended, with the arithmetic of SDL's own alpha blit, so what it
// draws matches SDL_BlitSurface to the bit at a fraction of the cost.
class SpanPicture {
 public:
  SpanPicture() = default;
  // From ARGB8888 rows of w pixels.
  SpanPicture(const Uint32* argb, int w, int h);
  // Takes over ARGB8888 rows of w pixels and packs its pixels into them, in
  // place: a picture in memory once, never twice, while it is made.
  SpanPicture(PixelWork::Buffer argb, int w, int h);
  // Moved only: its pixels may be in its own list.
  SpanPicture(SpanPicture&&) = default;
  SpanPicture& operator=(SpanPicture&&) = default;

  int width() const { return w_; }
  int height() const { return h_; }
  // The bytes of its pixels (the runs' list aside).
  size_t pixelBytes() const { return pixels_.size() * sizeof(Uint32); }
  // The whole picture again, clear pixels as 0.
  std::vector<Uint32> Unpack() const;
  // Its size, runs and pixels appended to out (in this machine's byte order).
  void Write(std::string& out) const;
  // A picture written by Write, taken from the front of in; none (and in
  // left anywhere) unless it is one the constructor makes from its pixels.
  // With a holder of in's bytes, it draws its pixels from there and holds
  // them; otherwise it copies them.
  static std::optional<SpanPicture> Read(std::string_view& in, std::shared_ptr<const void> holder = nullptr);
  bool operator==(const SpanPicture& o) const;

  // Whether every pixel of the part r (inside the picture) is solid.
  bool Solid(SDL_Rect r) const;
  // Whether Draw can draw onto surfaces of this pixel format.
  static bool Draws(Uint32 format);
  // Draws the part src of the picture with its top-left corner at (x, y) of
  // dst (ARGB8888 or XRGB8888), inside clip, faded to fade/255 (as SDL
  // draws it with that alpha modulation).
  void Draw(SDL_Rect src, int x, int y, SDL_Surface& dst, const SDL_Rect& clip, Uint8 fade = 255) const;
  // Draws the part src (inside the picture) scaled onto the rectangle to,
  // inside clip, faded to fade/255, as SDL's software renderer draws a scaled
  // copy that reaches past its window: each pixel of to takes the pixel its
  // nearest stretch picks (steps of src.w / to.w in 16.16 fixed point,
  // starting half a step in), blended as Draw blends it. Only the pixels
  // inside the clip and the surface are visited.
  void DrawScaled(const SDL_Rect& src, const SDL_Rect& to, SDL_Surface& dst, const SDL_Rect& clip,
                  Uint8 fade = 255) const;
  // Draws the part src scaled onto the rectangle to inside the surface, as
  // SDL's scaled blit draws it there with clip as the surface's clip: both
  // rectangles cut to the clip and rounded as SDL rounds them, each pixel
  // from the picture's pixel SDL's scaling blitter picks, tinted by colour
  // (its alpha fades) and blended with that blitter's arithmetic. Only the
  // pixels inside visible (a part of clip) are touched, so a part drawn
  // shows what drawing all of it shows there.
  void DrawScaledInside(const SDL_Rect& src, const SDL_Rect& to, SDL_Surface& dst, const SDL_Rect& clip,
                        const SDL_Rect& visible, SDL_Color colour) const;

  // Fills rect inside clip and the surface with colour, as SDL's software
  // renderer fills it: its edges cut to whole pixels (at least one each
  // way), each channel the colour's times its alpha a, plus the window's
  // times 255 - a, each over 255 rounded down.
  static void Fill(const SDL_FRect& rect, SDL_Surface& dst, const SDL_Rect& clip, SDL_Color colour);
  // The whole pixels Fill fills of rect, before the clip.
  static SDL_Rect FillArea(const SDL_FRect& rect) {
    return {int(rect.x), int(rect.y), std::max(int(rect.w), 1), std::max(int(rect.h), 1)};
  }

 private:
  struct Run {
    uint16_t x = 0, length = 0;
    uint32_t first = 0;  // its first pixel in pixels_
    bool solid = false;
    bool operator==(const Run&) const = default;
  };
  int w_ = 0, h_ = 0;
  std::span<const Uint32> pixels_;  // the pixels that are not clear, row by row
  PixelWork::Buffer own_;           // where they are, unless in holder_'s bytes
  std::shared_ptr<const void> holder_;
  std::vector<Run> runs_;
  std::vector<uint32_t> rowRuns_;  // a row's first run; h_ + 1 of them
};
