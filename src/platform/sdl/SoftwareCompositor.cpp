#include "platform/sdl/SoftwareCompositor.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/DrawHelpers.h"

using DrawHelpers::Byte;
using DrawHelpers::ClipRect;
using DrawHelpers::Intersection;

SDL_Surface* SoftwareCompositor::DirectSurface(SDL_Renderer* renderer) {
  // A software renderer draws into its window's surface: pictures can go
  // there themselves when its pixels are plain 32-bit words.
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || SDL_MUSTLOCK(surface) || !SpanPicture::Draws(surface->format->format)) return nullptr;
  return surface;
}

void SoftwareCompositor::Begin(SDL_Surface* window) {
  window_ = window;
  drewAll_ = true;
  if (!window_) {
    tiles_.Forget();
    pieces_.clear();
    drawnShare_ = 1.0f;
  }
}

void SoftwareCompositor::End() {
  window_ = nullptr;
  groundInWindow_ = measured_ = false;
}

bool SoftwareCompositor::GroundKnown(const DrawList& list) const {
  size_t size = size_t(window_->pitch) / 4 * size_t(window_->h);
  return keptKey_ == list.groundKey && groundPixels_.size() == size && keptW_ == window_->w;
}

void SoftwareCompositor::KeepGround(const DrawList& list) {
  size_t size = size_t(window_->pitch) / 4 * size_t(window_->h);
  const Uint32* pixels = WindowRow(0);
  groundPixels_.assign(pixels, pixels + size);
  keptKey_ = list.groundKey;
  keptW_ = window_->w;
  groundInWindow_ = true;
}

bool SoftwareCompositor::MeasurePieces(const DrawList& list, size_t first, bool ground, Painter& painter) {
  ChangedTiles::Look base;
  base.Add(ground).Add(ground ? list.groundKey : 0).Add(list.background);
  base.Add(window_->pixels).Add(window_->pitch).Add(window_->format->format);
  tiles_.Begin(window_->w, window_->h, base.value());
  pieces_.assign(list.commands.size(), Piece{});
  measured_ = true;
  first_ = first;
  for (size_t i = first; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    ChangedTiles::Look look;
    look.Add(c.kind).Add(c.maskMode).Add(c.clipped);
    Piece& piece = pieces_[i];
    SDL_Rect box = painter.Measure(list, c, look, piece);
    if (c.clipped) {
      look.Add(ClipRect(c));
      box = Intersection(box, ClipRect(c));
    }
    piece.box = box;
    tiles_.Add(box, look.value(), Intersection(piece.cover, box));
  }
  tiles_.Finish();
  bool parts = !tiles_.everything() && tiles_.changedShare() <= kMostChangedShare;
  drawnShare_ = parts ? tiles_.changedShare() : 1.0f;
  return parts;
}

void SoftwareCompositor::DrawChangedParts(const DrawList& list, size_t first, bool ground, Painter& painter) {
  // Each changed rectangle back to the ground (or the background) first,
  // then everything over it, in order, cut to it.
  const std::vector<SDL_Rect>& rects = tiles_.rects();
  drewAll_ = false;
  drawn_ = rects;
  painter.Flush();
  const Color& bg = list.background;
  Uint32 background = SDL_MapRGBA(window_->format, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  for (const SDL_Rect& r : rects) SetBase(r, ground, background, painter);
  for (size_t i = first; i < list.commands.size(); ++i) {
    tiles_.RectsMeeting(pieces_[i].box, meeting_);
    for (int r : meeting_)
      if (!tiles_.Hidden(Intersection(pieces_[i].box, rects[size_t(r)]), int(i - first_)))
        painter.Paint(list, i, rects[size_t(r)]);
  }
  // A shape SDL scales or turns samples otherwise once cut: where one meets a
  // changed tile, its whole box is drawn again after them, from the ground up.
  // Boxes that overlap go as one, and so does any other such shape a box
  // would cut.
  uncut_.clear();
  inexact_.clear();
  for (size_t i = first; i < list.commands.size(); ++i)
    if (!pieces_[i].cutsExactly && pieces_[i].box.w > 0)
      (tiles_.Meets(pieces_[i].box) ? uncut_ : inexact_).push_back(pieces_[i].box);
  for (bool grown = !uncut_.empty(); grown;) {
    grown = false;
    for (size_t a = 0; a < uncut_.size(); ++a) {
      auto takes = [&](const SDL_Rect& box) {
        if (Intersection(uncut_[a], box).w <= 0) return false;
        SDL_UnionRect(&uncut_[a], &box, &uncut_[a]);
        return grown = true;
      };
      std::erase_if(inexact_, takes);
      for (size_t b = uncut_.size(); b-- > a + 1;)
        if (takes(uncut_[b])) uncut_.erase(uncut_.begin() + std::ptrdiff_t(b));
    }
  }
  for (SDL_Rect& box : uncut_) {
    box = Intersection(box, SDL_Rect{0, 0, window_->w, window_->h});
    if (box.w <= 0) continue;
    drawn_.push_back(box);
    SetBase(box, ground, background, painter);
    for (size_t i = first; i < list.commands.size(); ++i)
      if (SDL_Rect part = Intersection(pieces_[i].box, box); part.w > 0 && !tiles_.Hidden(part, int(i - first_)))
        painter.Paint(list, i, box);
  }
}

void SoftwareCompositor::SetBase(const SDL_Rect& r, bool ground, Uint32 background, Painter& painter) {
  if (ground) {
    CopyGround(r, painter);
    return;
  }
  painter.Flush();
  for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(WindowRow(y) + r.x, r.w, background);
}

Uint32* SoftwareCompositor::WindowRow(int y) const {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(window_->pixels) + size_t(y) * size_t(window_->pitch));
}

void SoftwareCompositor::CopyGround(const SDL_Rect& r, Painter& painter) {
  // Already there when it was drawn this frame. Plain stores: what is drawn
  // next reads these pixels again.
  if (groundInWindow_) return;
  painter.Flush();
  size_t rowPixels = size_t(window_->pitch) / 4;
  for (int y = r.y; y < r.y + r.h; ++y)
    std::copy_n(groundPixels_.data() + size_t(y) * rowPixels + size_t(r.x), size_t(r.w), WindowRow(y) + r.x);
}
