#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

// Which parts of the window a frame changes. The window is cut into square
// tiles; each tile keeps a hash of everything drawn over it, in order, and a
// tile whose hash is the same as the last frame's shows the same pixels.
// The changed tiles come back as rectangles: runs along a row of tiles,
// joined with the run below when it spans the same columns.
class ChangedTiles {
 public:
  static constexpr int kTile = 16;

  // One step of the hashes: h with v mixed in.
  static uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 32);
  }

  // A hash of how something looks, built from the values that decide it.
  class Look {
   public:
    template <class T>
    Look& Add(const T& value) {
      static_assert(std::is_trivially_copyable_v<T>);
      AddBytes(&value, sizeof value);
      return *this;
    }
    Look& Add(std::string_view text) {
      Add(text.size());
      AddBytes(text.data(), text.size());
      return *this;
    }
    uint64_t value() const { return h_; }

   private:
    // Inline: every command of every frame adds a few small values.
    void AddBytes(const void* data, size_t n) {
      const auto* p = static_cast<const unsigned char*>(data);
      for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h_ = Mix(h_, word);
      }
      if (n > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, n);
        h_ = Mix(h_, word ^ (uint64_t(n) << 56));
      }
    }
    uint64_t h_ = 0x243f6a8885a308d3ull;
  };

  // Starts a frame of w x h pixels drawn over a base (background and
  // ground) with this key: a new size or base changes every tile.
  void Begin(int w, int h, uint64_t base);
  // Something drawn over box (window pixels) whose look hashes to look;
  // its solid part cover (inside box) hides what was drawn before, so the
  // tiles wholly under it start again from this look.
  void Add(const SDL_Rect& box, uint64_t look, const SDL_Rect& cover = {});
  // Ends the frame and finds what changed since the last one.
  void Finish();
  // Makes the next frame change everything (the window's pixels were
  // drawn over, or are gone).
  void Forget() { known_ = false; }

  // Whether every tile that box meets is wholly under the cover of something
  // added after the nth thing of this frame (from 0): drawn there, it would not show.
  bool Hidden(const SDL_Rect& box, int nth) const;

  // After Finish: whether every tile changed, and the changed rectangles,
  // cut to the window, in rows from the top.
  bool everything() const { return everything_; }
  const std::vector<SDL_Rect>& rects() const { return rects_; }
  // The share of the window's tiles that changed (0 to 1).
  float changedShare() const;
  // Whether a box meets a changed tile.
  bool Meets(const SDL_Rect& box) const;
  // The rectangles a box meets (indices into rects()), in order.
  void RectsMeeting(const SDL_Rect& box, std::vector<int>& out) const;

 private:
  // Calls visit(rectangle) for each changed tile a box meets, while it returns true.
  template <class Visit>
  void ForTilesOf(const SDL_Rect& box, Visit visit) const;

  // Where a tile's hash starts again under a cover.
  static constexpr uint64_t kCovered = 0x9e3779b97f4a7c15ull;
  int w_ = 0, h_ = 0, columns_ = 0, rows_ = 0;
  uint64_t base_ = 0;
  bool known_ = false, everything_ = true;
  int changedTiles_ = 0;
  std::vector<uint64_t> now_, last_;
  std::vector<int> rectOf_;     // per tile: its rectangle in rects_, or -1
  std::vector<int> coveredBy_;  // per tile: the last of this frame's things that covers it wholly, or -1
  int added_ = 0;               // things added this frame
  std::vector<SDL_Rect> rects_;
};
