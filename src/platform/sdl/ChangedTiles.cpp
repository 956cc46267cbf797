/*
 * Finds which parts of a window differ from the previous round by keeping one running hash per
 * square tile and comparing it with the hash from last time. A round runs Begin, then Add in
 * drawing order, then Finish, which joins the changed tiles into rectangles. Meets and
 * RectsMeeting read the tile-to-rectangle map that Finish builds, so they come after it. Hidden
 * relies on the order numbers that Add hands out.
 */
#include "platform/sdl/ChangedTiles.h"

#include <algorithm>

void ChangedTiles::Begin(int w, int h, uint64_t base) {
  // A new size or base makes the old hashes incomparable, so Finish will report the whole window.
  if (w != w_ || h != h_ || base != base_) known_ = false;
  w_ = std::max(0, w), h_ = std::max(0, h), base_ = base;
  columns_ = (w_ + kTile - 1) / kTile, rows_ = (h_ + kTile - 1) / kTile;
  now_.assign(size_t(columns_) * size_t(rows_), base);
  coveredBy_.assign(now_.size(), -1);
  added_ = 0;
}

void ChangedTiles::Add(const SDL_Rect& box, uint64_t look, const SDL_Rect& cover) {
  int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
  int x1 = std::min(box.x + box.w, w_), y1 = std::min(box.y + box.h, h_);
  // The number is taken before the early return, so boxes outside the window still count and a
  // caller's own numbering stays in step.
  int nth = added_++;
  if (x0 >= x1 || y0 >= y1) return;
  // The tiles wholly under the cover (a tile at the window's edge ends there).
  auto under = [&](int t, int from, int to, int size) {
    // Clipping to the window lets a partial last tile count as covered: in a window 2.5 tiles
    // wide, a cover reaching the right edge covers the third column too.
    return t * kTile >= from && std::min((t + 1) * kTile, size) <= to && from < to;
  };
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty) {
    uint64_t* row = now_.data() + size_t(ty) * size_t(columns_);
    bool rowUnder = under(ty, cover.y, cover.y + cover.h, h_);
    int* by = coveredBy_.data() + size_t(ty) * size_t(columns_);
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
      bool covered = rowUnder && under(tx, cover.x, cover.x + cover.w, w_);
      // A covered tile restarts from a fixed value, so changes beneath the cover do not mark it as
      // changed.
      row[tx] = Mix(covered ? kCovered : row[tx], look);
      if (covered) by[tx] = nth;
    }
  }
}

// True when every tile the box touches was covered by a later addition than nth. If number 2
// covers a tile, 0 and 1 are hidden there but 2 itself is not. A box outside the window counts as
// hidden.
bool ChangedTiles::Hidden(const SDL_Rect& box, int nth) const {
  int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
  int x1 = std::min(box.x + box.w, w_), y1 = std::min(box.y + box.h, h_);
  if (x0 >= x1 || y0 >= y1) return true;
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty) {
    const int* by = coveredBy_.data() + size_t(ty) * size_t(columns_);
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx)
      if (by[tx] <= nth) return false;
  }
  return true;
}

void ChangedTiles::Finish() {
  rects_.clear();
  rectOf_.assign(now_.size(), -1);
  everything_ = !known_ || last_.size() != now_.size();
  changedTiles_ = 0;
  if (everything_) {
    if (w_ > 0 && h_ > 0) rects_.push_back({0, 0, w_, h_});
    std::fill(rectOf_.begin(), rectOf_.end(), rects_.empty() ? -1 : 0);
    changedTiles_ = int(now_.size());
  } else {
    for (int ty = 0; ty < rows_; ++ty) {
      size_t row = size_t(ty) * size_t(columns_);
      for (int tx = 0; tx < columns_;) {
        if (now_[row + size_t(tx)] == last_[row + size_t(tx)]) {
          ++tx;
          continue;
        }
        int end = tx;
        while (end < columns_ && now_[row + size_t(end)] != last_[row + size_t(end)]) ++end;
        changedTiles_ += end - tx;
        // The same columns changed in the row above: that rectangle grows down.
        int above = ty > 0 ? rectOf_[row - size_t(columns_) + size_t(tx)] : -1;
        int index = -1;
        if (above >= 0) {
          SDL_Rect& r = rects_[size_t(above)];
          // Only an exact match of both edges may grow; otherwise the rectangle would take in
          // unchanged tiles or miss changed ones.
          if (r.x == tx * kTile && r.x + r.w == std::min(end * kTile, w_)) index = above;
        }
        int y1 = std::min((ty + 1) * kTile, h_);
        if (index >= 0) {
          rects_[size_t(index)].h = y1 - rects_[size_t(index)].y;
        } else {
          index = int(rects_.size());
          rects_.push_back({tx * kTile, ty * kTile, std::min(end * kTile, w_) - tx * kTile, y1 - ty * kTile});
        }
        std::fill(rectOf_.begin() + std::ptrdiff_t(row + size_t(tx)),
                  rectOf_.begin() + std::ptrdiff_t(row + size_t(end)), index);
        tx = end;
      }
    }
  }
  // This round becomes the reference for the next; Begin refills the swapped-out buffer.
  std::swap(last_, now_);
  known_ = true;
}

float ChangedTiles::changedShare() const { return last_.empty() ? 1.0f : float(changedTiles_) / float(last_.size()); }

// Visits the rectangle index of each changed tile under the box, row by row, until visit returns
// false.
template <class Visit>
void ChangedTiles::ForTilesOf(const SDL_Rect& box, Visit visit) const {
  int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
  int x1 = std::min(box.x + box.w, w_), y1 = std::min(box.y + box.h, h_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty) {
    const int* row = rectOf_.data() + size_t(ty) * size_t(columns_);
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx)
      if (row[tx] >= 0 && !visit(row[tx])) return;
  }
}

bool ChangedTiles::Meets(const SDL_Rect& box) const {
  bool meets = false;
  // Returning false stops the walk at the first changed tile.
  ForTilesOf(box, [&](int) { return !(meets = true); });
  return meets;
}

void ChangedTiles::RectsMeeting(const SDL_Rect& box, std::vector<int>& out) const {
  out.clear();
  ForTilesOf(box, [&](int rect) {
    // One rectangle can span several tiles of the box, so repeats are dropped.
    if (std::find(out.begin(), out.end(), rect) == out.end()) out.push_back(rect);
    return true;
  });
}
