/*
 * Repacks, resizes and mirrors pictures held as rows of RGBA bytes, and manages the memory blocks
 * that larger jobs use. The vector forms of Shrink, Enlarge and Mirror make the result and hand
 * over to the pointer forms, which write into memory the caller has sized. Both resizers add up
 * colour multiplied by alpha and divide by the summed alpha at the end. Buffer takes its memory
 * from the heap or from mapped pages, and mapped_ records which, so that Free and Cut give it back
 * the same way.
 */
#include "platform/sdl/PixelWork.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>

#include <sys/mman.h>
// Chooses whether Buffer may map pages itself; where it is 0, each block comes from malloc.
#define MAPS_PAGES 1
#else
#define MAPS_PAGES 0
#endif

namespace PixelWork {

// A 3 x 2 picture becomes 5 x 4. New column 0 clamps to source column 0, and column 4 would be
// source column 3 and clamps to 2. Width and height must be at least 1 for the clamps to have a
// range.
std::vector<Uint32> Extrude(const std::vector<uint8_t>& rgba, int w, int h) {
  int pw = w + 2 * kPad, ph = h + 2 * kPad;
  std::vector<Uint32> out(size_t(pw) * size_t(ph));
  for (int y = 0; y < ph; ++y) {
    int sy = std::clamp(y - kPad, 0, h - 1);
    const uint8_t* row = rgba.data() + size_t(sy) * size_t(w) * 4;
    Uint32* dst = out.data() + size_t(y) * size_t(pw);
    for (int x = 0; x < pw; ++x) {
      const uint8_t* p = row + size_t(std::clamp(x - kPad, 0, w - 1)) * 4;
      // Built by shifts, so the word is the same on any byte order: red 10, green 20, blue 30,
      // alpha 255 give 0xFF0A141E.
      dst[x] = Uint32(p[3]) << 24 | Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | Uint32(p[2]);
    }
  }
  return out;
}

namespace {

#if MAPS_PAGES
// Blocks from this size on are pages of their own.
constexpr size_t kOwnPages = 64 * 1024;

// Rounds up to whole pages: with pages of 4096 bytes, 70000 bytes become 18 pages, or 73728.
size_t PageBytes(size_t bytes) {
  static const size_t page = size_t(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}
#endif

}  // namespace

Buffer::Buffer(size_t count) {
  // At least one pixel is asked for, so a count of 0 still gets a real block.
  size_t bytes = std::max<size_t>(count, 1) * sizeof(Uint32);
#if MAPS_PAGES
  if (bytes >= kOwnPages) {
    void* pages =
        mmap(nullptr, PageBytes(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    // The fields keep their defaults, so a failed buffer has no words and size 0, as after a
    // failed malloc.
    if (pages == MAP_FAILED) return;
    words_ = static_cast<Uint32*>(pages);
    size_ = count;
    // The rounded size is kept, because Free and Cut must unmap up to the true end of the pages.
    mapped_ = PageBytes(bytes);
    return;
  }
#endif
  words_ = static_cast<Uint32*>(std::malloc(bytes));
  size_ = words_ ? count : 0;
}

Buffer::Buffer(Buffer&& o) noexcept : words_(o.words_), size_(o.size_), mapped_(o.mapped_) {
  // The source is left empty, or both buffers would free the same block.
  o.words_ = nullptr, o.size_ = o.mapped_ = 0;
}

Buffer& Buffer::operator=(Buffer&& o) noexcept {
  // Moving a buffer onto itself must not free the block it is about to take.
  if (this != &o) {
    Free();
    words_ = o.words_, size_ = o.size_, mapped_ = o.mapped_;
    o.words_ = nullptr, o.size_ = o.mapped_ = 0;
  }
  return *this;
}

Buffer::~Buffer() { Free(); }

// Only words_ is reset. Whoever goes on using the buffer must set size_ and mapped_ as well, as
// the move assignment does.
void Buffer::Free() {
#if MAPS_PAGES
  if (mapped_ > 0) {
    munmap(words_, mapped_);
    words_ = nullptr;
    return;
  }
#endif
  std::free(words_);
  words_ = nullptr;
}

void Buffer::Cut(size_t count) {
  // Never grows. A buffer that failed to get memory has size 0 and always stops here.
  if (count >= size_) return;
  size_ = count;
  size_t bytes = std::max<size_t>(count, 1) * sizeof(Uint32);
#if MAPS_PAGES
  if (mapped_ > 0) {
    // The pages past the pixels kept go back.
    size_t keep = PageBytes(bytes);
    // With 4096-byte pages, 20000 pixels hold 20 pages; cut to 5000 they need 5, and the other 15
    // are unmapped. The buffer stays mapped even when it falls below kOwnPages.
    if (keep < mapped_) munmap(reinterpret_cast<uint8_t*>(words_) + keep, mapped_ - keep);
    mapped_ = std::min(mapped_, keep);
    return;
  }
#endif
  // Given back where it lies: no copy.
  if (auto* cut = static_cast<Uint32*>(std::realloc(words_, bytes))) words_ = cut;
}

void ToArgb(Buffer& pixels) {
  uint8_t* p = pixels.bytes();
  Uint32* o = pixels.words();
  for (size_t i = 0; i < pixels.size(); ++i, p += 4) {
    // All four bytes are read before the word is stored, since o[i] lies over the same bytes.
    Uint32 argb = Uint32(p[3]) << 24 | Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | Uint32(p[2]);
    o[i] = argb;
  }
}

namespace {

// Where source pixel i of n falls among the new pixels at f new pixels per
// source pixel: on new pixel a with weight wa, the rest on b (a or a + 1).
struct Span {
  int a, b;
  float wa;
};

// Two new pixels are enough only while f is at most 1. Shrinking 5 to 3 has f 0.6: source pixel 1
// runs from 0.6 to 1.2, so a is 0, b is 1 and wa is 0.4 / 0.6, about 0.67.
Span SpanOf(int i, float f, int n) {
  float x0 = float(i) * f, x1 = float(i + 1) * f;
  Span s;
  s.a = std::min(n - 1, int(x0));
  // The small step back keeps a pixel that ends right on a border out of the next one: at f 0.5,
  // pixel 1 ends at 1.0 and stays on new pixel 0.
  s.b = std::min(n - 1, int(x1 - 1e-6f));
  s.wa = s.a == s.b ? 1.0f : (float(s.a + 1) - x0) / f;
  return s;
}

}  // namespace

std::vector<uint8_t> Shrink(const std::vector<uint8_t>& rgba, int w, int h, int ow, int oh) {
  std::vector<uint8_t> out(size_t(ow) * size_t(oh) * 4);
  Shrink(rgba.data(), w, h, ow, oh, out.data());
  return out;
}

// Neither ow nor oh may be larger than the source's size, as SpanOf needs. Rows are finished from
// the top down, so two rows of sums do for any height.
void Shrink(const uint8_t* rgba, int w, int h, int ow, int oh, uint8_t* out) {
  float fx = float(ow) / float(w), fy = float(oh) / float(h);
  std::vector<Span> columns(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) columns[size_t(x)] = SpanOf(x, fx, ow);
  float area = 1.0f / (fx * fy);  // source pixels per new pixel
  // Sums of alpha-weighted colour and of alpha for two new rows: a source
  // row only ever reaches the row being filled and the next.
  std::vector<float> rows[2] = {std::vector<float>(size_t(ow) * 4), std::vector<float>(size_t(ow) * 4)};
  int row = 0;  // the new row rows[0] is for
  auto finish = [&]() {
    if (row < oh) {
      uint8_t* o = out + size_t(row) * size_t(ow) * 4;
      const float* q = rows[0].data();
      for (int x = 0; x < ow; ++x, q += 4, o += 4) {
        // Where nothing visible fell there is no alpha to divide by, and the colour is set to 0.
        if (q[3] > 0) {
          o[0] = uint8_t(std::min(255.0f, q[0] / q[3] + 0.5f));
          o[1] = uint8_t(std::min(255.0f, q[1] / q[3] + 0.5f));
          o[2] = uint8_t(std::min(255.0f, q[2] / q[3] + 0.5f));
        } else {
          o[0] = o[1] = o[2] = 0;
        }
        // Alpha is averaged over the whole area, transparent part included. A pixel of red 200 and
        // alpha 255 shrunk together with a transparent one has area 2 and gives red 200, alpha
        // 128.
        o[3] = uint8_t(std::min(255.0f, q[3] / area + 0.5f));
      }
    }
    // The next row's sums move up, and the cleared row takes what falls below them.
    std::swap(rows[0], rows[1]);
    std::fill(rows[1].begin(), rows[1].end(), 0.0f);
    ++row;
  };
  for (int y = 0; y < h; ++y) {
    Span sy = SpanOf(y, fy, oh);
    while (row < sy.a) finish();
    float* top = rows[0].data();
    // Row has caught up with sy.a here, so the index is 0 or 1.
    float* bottom = rows[sy.b - row].data();
    const uint8_t* p = rgba + size_t(y) * size_t(w) * 4;
    for (int x = 0; x < w; ++x, p += 4) {
      // It would add only zeros, as every sum is weighted by alpha.
      if (p[3] == 0) continue;
      const Span& sx = columns[size_t(x)];
      float al = float(p[3]);
      float v[4] = {p[0] * al, p[1] * al, p[2] * al, al};
      auto add = [&](float* line, int cx, float wgt) {
        float* q = line + size_t(cx) * 4;
        for (int k = 0; k < 4; ++k) q[k] += v[k] * wgt;
      };
      float wb = 1.0f - sy.wa, xb = 1.0f - sx.wa;
      if (sy.a == sy.b) {
        add(top, sx.a, sx.wa);
        if (sx.b != sx.a) add(top, sx.b, xb);
      } else {
        // The four shares are products of the column and row weights and add up to 1, so no part
        // of a source pixel is lost or counted twice.
        add(top, sx.a, sx.wa * sy.wa);
        add(bottom, sx.a, sx.wa * wb);
        if (sx.b != sx.a) {
          add(top, sx.b, xb * sy.wa);
          add(bottom, sx.b, xb * wb);
        }
      }
    }
  }
  while (row < oh) finish();
}

namespace {

// The two source pixels a new pixel's centre falls between, and the weight of the second.
struct Taps {
  int a, b;
  float wb;
};

// Pixel centres are matched, not corners. From 2 to 4 pixels the positions are 0, 0.25, 0.75 and
// 1: the outer two would fall at -0.25 and 1.25 and are clamped to the edge pixels.
std::vector<Taps> TapsOf(int n, int on) {
  std::vector<Taps> taps(static_cast<size_t>(on));
  float f = float(n) / float(on);
  for (int i = 0; i < on; ++i) {
    float at = std::clamp((float(i) + 0.5f) * f - 0.5f, 0.0f, float(n - 1));
    int a = int(at);
    taps[size_t(i)] = {a, std::min(a + 1, n - 1), at - float(a)};
  }
  return taps;
}

}  // namespace

std::vector<uint8_t> Enlarge(const std::vector<uint8_t>& rgba, int w, int h, int ow, int oh) {
  std::vector<uint8_t> out(size_t(ow) * size_t(oh) * 4);
  Enlarge(rgba.data(), w, h, ow, oh, out.data());
  return out;
}

void Enlarge(const uint8_t* rgba, int w, int h, int ow, int oh, uint8_t* out) {
  std::vector<Taps> columns = TapsOf(w, ow), rows = TapsOf(h, oh);
  uint8_t* o = out;
  for (int y = 0; y < oh; ++y) {
    const Taps& ty = rows[size_t(y)];
    const uint8_t* top = rgba + size_t(ty.a) * size_t(w) * 4;
    const uint8_t* bottom = rgba + size_t(ty.b) * size_t(w) * 4;
    for (int x = 0; x < ow; ++x, o += 4) {
      const Taps& tx = columns[size_t(x)];
      const uint8_t* p[4] = {top + tx.a * 4, top + tx.b * 4, bottom + tx.a * 4, bottom + tx.b * 4};
      // The weights add up to 1, so unlike in Shrink the alpha sum needs no division by an area.
      float wgt[4] = {(1 - tx.wb) * (1 - ty.wb), tx.wb * (1 - ty.wb), (1 - tx.wb) * ty.wb, tx.wb * ty.wb};
      // Colour weighted by alpha, so a transparent neighbour does not darken the edge.
      float sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        float al = float(p[k][3]) * wgt[k];
        sum[0] += float(p[k][0]) * al, sum[1] += float(p[k][1]) * al, sum[2] += float(p[k][2]) * al, sum[3] += al;
      }
      for (int c = 0; c < 3; ++c) o[c] = sum[3] > 0 ? uint8_t(std::min(255.0f, sum[c] / sum[3] + 0.5f)) : 0;
      o[3] = uint8_t(std::min(255.0f, sum[3] + 0.5f));
    }
  }
}

std::vector<uint8_t> Mirror(const std::vector<uint8_t>& rgba, int w, int h, bool flipX, bool flipY) {
  std::vector<uint8_t> out(rgba.size());
  Mirror(rgba.data(), w, h, flipX, flipY, out.data());
  return out;
}

// Here out must not be rgba itself: the first half written would overwrite pixels the second half
// still has to read.
void Mirror(const uint8_t* rgba, int w, int h, bool flipX, bool flipY, uint8_t* out) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // In a row of 4, new pixel 0 comes from 3 and new pixel 1 from 2.
      int sx = flipX ? w - 1 - x : x, sy = flipY ? h - 1 - y : y;
      std::memcpy(out + (size_t(y) * size_t(w) + size_t(x)) * 4, rgba + (size_t(sy) * size_t(w) + size_t(sx)) * 4, 4);
    }
}

}  // namespace PixelWork
