#include "platform/sdl/SpanPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sdl/Bytes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

PixelWork::Buffer Copied(const Uint32* from, size_t count) {
  PixelWork::Buffer copy(count);
  if (copy.size() > 0) std::memcpy(copy.words(), from, count * sizeof(Uint32));
  return copy;
}

#ifdef __SSE2__
__m128i Load(const Uint32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(Uint32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Runs four(source, destination) over n pixels, four at a time.
template <class Four>
void InFours(const Uint32* src, Uint32* dst, int n, Four four) {
  if (n >= 4) {
    // The last four first, from the pixels as they are: the groups before
    // may overlap them, and give the same values where they do.
    __m128i last = four(Load(src + n - 4), Load(dst + n - 4));
    for (int i = 0; i + 4 < n; i += 4) Store(dst + i, four(Load(src + i), Load(dst + i)));
    Store(dst + n - 4, last);
    return;
  }
  // One to three pixels.
  __m128i s = n == 1 ? _mm_cvtsi32_si128(int(src[0])) : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src));
  __m128i d = n == 1 ? _mm_cvtsi32_si128(int(dst[0])) : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst));
  if (n == 3) {
    s = _mm_unpacklo_epi64(s, _mm_cvtsi32_si128(int(src[2])));
    d = _mm_unpacklo_epi64(d, _mm_cvtsi32_si128(int(dst[2])));
  }
  __m128i out = four(s, d);
  if (n == 1) {
    dst[0] = Uint32(_mm_cvtsi128_si32(out));
  } else {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), out);
    if (n == 3) dst[2] = Uint32(_mm_cvtsi128_si32(_mm_unpackhi_epi64(out, out)));
  }
}

// Each pixel's alpha (in the low byte of its 32 bits) in all four of its
// 16-bit lanes: the first two pixels in lo, the last two in hi.
void Spread(__m128i a, __m128i& lo, __m128i& hi) {
  a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  lo = _mm_unpacklo_epi32(a, a), hi = _mm_unpackhi_epi32(a, a);
}
#endif

// n solid pixels onto dst: short runs are most of them, and a call to
// memcpy costs more than copying them here.
void Copy(const Uint32* src, Uint32* dst, int n) {
#ifdef __SSE2__
  if (n >= 4 && n <= 32) {
    __m128i last = Load(src + n - 4);
    for (int i = 0; i + 4 < n; i += 4) Store(dst + i, Load(src + i));
    Store(dst + n - 4, last);
    return;
  }
#endif
  if (n < 4) {
    for (int i = 0; i < n; ++i) dst[i] = src[i];
    return;
  }
  std::memcpy(dst, src, size_t(n) * sizeof(Uint32));
}

// SDL's alpha blit of n pixels (each neither clear nor solid) onto dst: a
// colour channel becomes (s * a >> 8) + (d * (255 - a) >> 8), and alpha the
// same with s as 255.
void Blend(const Uint32* src, Uint32* dst, int n) {
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  auto half = [&](__m128i s, __m128i d, __m128i a) {
    __m128i mult = _mm_or_si128(_mm_and_si128(a, colours), alphaLane);
    __m128i keep = _mm_sub_epi16(full, a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, mult), 8), _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
  };
  InFours(src, dst, n, [&](__m128i s, __m128i d) {
    __m128i lo, hi;
    Spread(_mm_srli_epi32(s, 24), lo, hi);
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), lo),
                            half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), hi));
  });
#else
  for (int i = 0; i < n; ++i) {
    Uint32 s = src[i], d = dst[i], a = s >> 24, out = 0;
    for (int shift = 0; shift < 24; shift += 8)
      out |= (((s >> shift & 255) * a >> 8) + ((d >> shift & 255) * (255 - a) >> 8)) << shift;
    out |= ((255 * a >> 8) + ((d >> 24) * (255 - a) >> 8)) << 24;
    dst[i] = out;
  }
#endif
}

// SDL's blit of n pixels faded to fade/255 onto dst: alpha a becomes
// a * fade / 255, a colour channel s * a / 255 + d * (255 - a) / 255, and
// alpha the same with s as 255 (each division rounded down).
void BlendFaded(const Uint32* src, Uint32* dst, int n, int fade) {
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i full = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
  const __m128i fades = _mm_set1_epi32(fade);
  // x / 255 for x up to 255 * 255.
  auto by255 = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
  auto half = [&](__m128i s, __m128i d, __m128i a) {
    s = _mm_or_si128(_mm_and_si128(s, colours), alphaLane);
    return _mm_add_epi16(by255(_mm_mullo_epi16(s, a)), by255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
  };
  InFours(src, dst, n, [&](__m128i s, __m128i d) {
    __m128i lo, hi;
    Spread(by255(_mm_mullo_epi16(_mm_srli_epi32(s, 24), fades)), lo, hi);
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), lo),
                            half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), hi));
  });
#else
  for (int i = 0; i < n; ++i) {
    Uint32 s = src[i], d = dst[i], a = (s >> 24) * Uint32(fade) / 255, out = 0;
    for (int shift = 0; shift < 24; shift += 8)
      out |= ((s >> shift & 255) * a / 255 + (d >> shift & 255) * (255 - a) / 255) << shift;
    out |= (a + (d >> 24) * (255 - a) / 255) << 24;
    dst[i] = out;
  }
#endif
}

// The scaling blitter's blend of n pixels whose colours are already times
// their alpha onto dst: each channel, alpha too, becomes s + d * (255 - a) / 255
// (rounded down). A clear pixel leaves dst as it is; without alphaOut the
// window's alpha byte of a drawn pixel is 0.
void BlendPremultiplied(const Uint32* src, Uint32* dst, int n, bool alphaOut) {
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
  const __m128i colours = _mm_set1_epi32(0x00ffffff);
  auto by255 = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
  InFours(src, dst, n, [&](__m128i s, __m128i d) {
    __m128i lo, hi;
    Spread(_mm_srli_epi32(s, 24), lo, hi);
    __m128i outLo = _mm_add_epi16(_mm_unpacklo_epi8(s, zero),
                                  by255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, lo))));
    __m128i outHi = _mm_add_epi16(_mm_unpackhi_epi8(s, zero),
                                  by255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, hi))));
    __m128i out = _mm_packus_epi16(outLo, outHi);
    if (alphaOut) return out;
    // A clear pixel gives d back whole; a drawn one has no alpha.
    __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero);
    return _mm_and_si128(out, _mm_or_si128(clear, colours));
  });
#else
  auto by255 = [](Uint32 x) { return (x + 1 + (x >> 8)) >> 8; };
  for (int i = 0; i < n; ++i) {
    Uint32 s = src[i], sa = s >> 24;
    if (sa == 0) continue;
    Uint32 d = dst[i], keep = 255 - sa;
    Uint32 out = ((s >> 16 & 255) + by255(keep * (d >> 16 & 255))) << 16 |
                 ((s >> 8 & 255) + by255(keep * (d >> 8 & 255))) << 8 | ((s & 255) + by255(keep * (d & 255)));
    if (alphaOut) out |= (sa + by255(keep * (d >> 24))) << 24;
    dst[i] = out;
  }
#endif
}

}  // namespace

SpanPicture::SpanPicture(const Uint32* argb, int w, int h) : SpanPicture(Copied(argb, size_t(w) * size_t(h)), w, h) {}

SpanPicture::SpanPicture(PixelWork::Buffer argb, int w, int h) : w_(w), h_(h) {
  if (w <= 0 || h <= 0 || argb.size() < size_t(w) * size_t(h)) {
    w_ = h_ = 0;
    rowRuns_.push_back(0);
    return;
  }
  // The runs counted first: their list is made at its size once (a picture
  // is mostly clear, and is kept for long).
  size_t runs = 0;
  const Uint32* all = argb.words();
  for (int y = 0; y < h; ++y) {
    const Uint32* row = all + size_t(y) * size_t(w);
    int kind = 0, length = 0;  // of the run going on: 0 clear, 1 translucent, 2 solid
    for (int x = 0; x < w; ++x) {
      Uint32 a = row[x] >> 24;
      int k = a == 0 ? 0 : a == 255 ? 2 : 1;
      if (k != 0 && (k != kind || length == 0xffff)) ++runs, length = 0;
      kind = k;
      length = k != 0 ? length + 1 : 0;
    }
  }
  rowRuns_.reserve(size_t(h) + 1);
  runs_.reserve(runs);
  // The pixels that show move to the front, each to a place at or before its
  // own, and the rest is given back.
  Uint32* pixels = argb.words();
  size_t shown = 0;
  for (int y = 0; y < h; ++y) {
    rowRuns_.push_back(uint32_t(runs_.size()));
    const Uint32* row = pixels + size_t(y) * size_t(w);
    for (int x = 0; x < w;) {
      Uint32 a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      Run run;
      run.x = uint16_t(x);
      run.first = uint32_t(shown);
      run.solid = a == 255;
      int end = x;
      while (end < w && end - x < 0xffff && row[end] >> 24 != 0 && ((row[end] >> 24 == 255) == run.solid)) ++end;
      run.length = uint16_t(end - x);
      std::memmove(pixels + shown, row + x, size_t(end - x) * sizeof(Uint32));
      shown += size_t(end - x);
      runs_.push_back(run);
      x = end;
    }
  }
  rowRuns_.push_back(uint32_t(runs_.size()));
  argb.Cut(shown);
  own_ = std::move(argb);
  pixels_ = std::span<const Uint32>(own_.words(), shown);
}

std::vector<Uint32> SpanPicture::Unpack() const {
  std::vector<Uint32> argb(size_t(w_) * size_t(h_), 0);
  for (int y = 0; y < h_; ++y)
    for (uint32_t r = rowRuns_[size_t(y)]; r < rowRuns_[size_t(y) + 1]; ++r) {
      const Run& run = runs_[r];
      std::memcpy(argb.data() + size_t(y) * size_t(w_) + run.x, pixels_.data() + run.first,
                  size_t(run.length) * sizeof(Uint32));
    }
  return argb;
}

void SpanPicture::Write(std::string& out) const {
  using Bytes::Put;
  Put(out, int32_t(w_));
  Put(out, int32_t(h_));
  Put(out, uint32_t(runs_.size()));
  Put(out, uint32_t(pixels_.size()));
  for (uint32_t r : rowRuns_) Put(out, r);
  for (const Run& run : runs_) {
    Put(out, run.x);
    Put(out, run.length);
    Put(out, uint8_t(run.solid));
  }
  // The pixels start four-byte aligned in the bytes written (read in place).
  out.append((4 - out.size() % 4) % 4, '\0');
  out.append(reinterpret_cast<const char*>(pixels_.data()), pixelBytes());
}

std::optional<SpanPicture> SpanPicture::Read(std::string_view& in, std::shared_ptr<const void> holder) {
  using Bytes::Take;
  int32_t w = 0, h = 0;
  uint32_t runs = 0, shown = 0;
  if (!Take(in, w) || !Take(in, h) || !Take(in, runs) || !Take(in, shown)) return std::nullopt;
  if (w <= 0 || h <= 0 || w > 0xffff || h > 0xffff || runs > in.size() || shown > in.size() / sizeof(Uint32))
    return std::nullopt;
  SpanPicture p;
  p.w_ = w, p.h_ = h;
  p.rowRuns_.resize(size_t(h) + 1);
  for (uint32_t& r : p.rowRuns_)
    if (!Take(in, r)) return std::nullopt;
  if (p.rowRuns_.front() != 0 || p.rowRuns_.back() != runs) return std::nullopt;
  p.runs_.resize(runs);
  for (Run& run : p.runs_) {
    uint8_t solid = 0;
    if (!Take(in, run.x) || !Take(in, run.length) || !Take(in, solid) || solid > 1) return std::nullopt;
    run.solid = solid == 1;
  }
  while (reinterpret_cast<uintptr_t>(in.data()) % 4 != 0) {
    uint8_t pad = 1;
    if (!Take(in, pad) || pad != 0) return std::nullopt;
  }
  if (in.size() < size_t(shown) * sizeof(Uint32)) return std::nullopt;
  const auto* at = reinterpret_cast<const Uint32*>(in.data());
  if (holder) {
    p.pixels_ = std::span<const Uint32>(at, shown);
    p.holder_ = std::move(holder);
  } else {
    p.own_ = Copied(at, shown);
    if (p.own_.size() < shown) return std::nullopt;
    p.pixels_ = std::span<const Uint32>(p.own_.words(), p.own_.size());
  }
  in.remove_prefix(p.pixelBytes());
  // Runs as the constructor cuts them: in order along each row, inside it,
  // each as long as its pixels of one kind go (or 0xffff), over pixels of
  // that kind, taking the pixels in turn.
  uint32_t next = 0;
  for (size_t y = 0; y < size_t(h); ++y) {
    if (p.rowRuns_[y] > p.rowRuns_[y + 1]) return std::nullopt;
    int end = 0;
    const Run* before = nullptr;
    for (uint32_t r = p.rowRuns_[y]; r < p.rowRuns_[y + 1]; ++r) {
      Run& run = p.runs_[r];
      if (run.length == 0 || run.x < end || int(run.x) + run.length > w || run.length > shown - next)
        return std::nullopt;
      if (before && run.x == end && run.solid == before->solid && before->length != 0xffff) return std::nullopt;
      run.first = next;
      for (uint32_t i = next; i < next + run.length; ++i) {
        Uint32 a = p.pixels_[i] >> 24;
        if (a == 0 || (a == 255) != run.solid) return std::nullopt;
      }
      next += run.length;
      end = run.x + run.length;
      before = &run;
    }
  }
  if (next != shown) return std::nullopt;
  return p;
}

bool SpanPicture::operator==(const SpanPicture& o) const {
  return w_ == o.w_ && h_ == o.h_ && std::equal(pixels_.begin(), pixels_.end(), o.pixels_.begin(), o.pixels_.end()) &&
         runs_ == o.runs_ && rowRuns_ == o.rowRuns_;
}

void SpanPicture::DrawScaled(const SDL_Rect& src, const SDL_Rect& to, SDL_Surface& dst, const SDL_Rect& clip,
                             Uint8 fade) const {
  if (fade == 0 || src.w <= 0 || src.h <= 0 || to.w <= 0 || to.h <= 0) return;
  int x0 = std::max({to.x, clip.x, 0}), x1 = std::min({to.x + to.w, clip.x + clip.w, dst.w});
  int y0 = std::max({to.y, clip.y, 0}), y1 = std::min({to.y + to.h, clip.y + clip.h, dst.h});
  if (x0 >= x1 || y0 >= y1) return;
  const uint64_t stepX = (uint64_t(src.w) << 16) / uint64_t(to.w), stepY = (uint64_t(src.h) << 16) / uint64_t(to.h);
  // The picture's column for each column drawn, in order (never falling).
  std::vector<int> column(size_t(x1 - x0));
  for (int x = x0; x < x1; ++x) column[size_t(x - x0)] = src.x + int((stepX / 2 + uint64_t(x - to.x) * stepX) >> 16);
  std::vector<Uint32> gathered(column.size());
  for (int dy = y0; dy < y1; ++dy) {
    int row = src.y + int((stepY / 2 + uint64_t(dy - to.y) * stepY) >> 16);
    Uint32* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + size_t(dy) * size_t(dst.pitch)) + x0;
    // Each run's columns land on a stretch of the drawn ones; between runs all is clear.
    size_t at = 0;
    for (uint32_t r = rowRuns_[size_t(row)]; r < rowRuns_[size_t(row) + 1] && at < column.size(); ++r) {
      const Run& run = runs_[r];
      while (at < column.size() && column[at] < run.x) ++at;
      size_t from = at;
      const Uint32* pixels = pixels_.data() + run.first - run.x;
      for (; at < column.size() && column[at] < run.x + run.length; ++at) gathered[at] = pixels[column[at]];
      int n = int(at - from);
      if (n == 0) continue;
      if (fade != 255)
        BlendFaded(gathered.data() + from, line + from, n, fade);
      else if (run.solid)
        Copy(gathered.data() + from, line + from, n);
      else
        Blend(gathered.data() + from, line + from, n);
    }
  }
}

void SpanPicture::DrawScaledInside(const SDL_Rect& src, const SDL_Rect& to, SDL_Surface& dst, const SDL_Rect& clip,
                                   const SDL_Rect& visible, SDL_Color colour) const {
  if (src.w <= 0 || src.h <= 0 || to.w <= 0 || to.h <= 0) return;
  // The rectangles cut to the picture and the clip, in SDL's doubles.
  double sw = double(to.w) / src.w, sh = double(to.h) / src.h;
  double sx0 = src.x, sy0 = src.y, sx1 = sx0 + src.w, sy1 = sy0 + src.h;
  double dx0 = to.x, dy0 = to.y, dx1 = dx0 + to.w, dy1 = dy0 + to.h;
  if (sx0 < 0) dx0 -= sx0 * sw, sx0 = 0;
  if (sx1 > w_) dx1 -= (sx1 - w_) * sw, sx1 = w_;
  if (sy0 < 0) dy0 -= sy0 * sh, sy0 = 0;
  if (sy1 > h_) dy1 -= (sy1 - h_) * sh, sy1 = h_;
  dx0 -= clip.x, dx1 -= clip.x, dy0 -= clip.y, dy1 -= clip.y;
  if (dx0 < 0) sx0 -= dx0 / sw, dx0 = 0;
  if (dx1 > clip.w) sx1 -= (dx1 - clip.w) / sw, dx1 = clip.w;
  if (dy0 < 0) sy0 -= dy0 / sh, dy0 = 0;
  if (dy1 > clip.h) sy1 -= (dy1 - clip.h) / sh, dy1 = clip.h;
  dx0 += clip.x, dx1 += clip.x, dy0 += clip.y, dy1 += clip.y;
  SDL_Rect from{int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)), int(std::round(sy1 - sy0))};
  SDL_Rect onto{int(std::round(dx0)), int(std::round(dy0)), int(std::round(dx1 - dx0)), int(std::round(dy1 - dy0))};
  SDL_Rect picture{0, 0, w_, h_};
  SDL_IntersectRect(&picture, &from, &from);
  SDL_Rect cut = clip;
  SDL_IntersectRect(&cut, &onto, &onto);
  if (onto.w <= 0 || onto.h <= 0 || from.w <= 0 || from.h <= 0) return;
  // The blitter steps through the picture in 16.16 fixed point, from half a
  // step into the cut rectangles.
  const uint64_t stepX = (uint64_t(from.w) << 16) / uint64_t(onto.w),
                 stepY = (uint64_t(from.h) << 16) / uint64_t(onto.h);
  int x0 = std::max(onto.x, visible.x), x1 = std::min(onto.x + onto.w, visible.x + visible.w);
  int y0 = std::max(onto.y, visible.y), y1 = std::min(onto.y + onto.h, visible.y + visible.h);
  if (x0 >= x1 || y0 >= y1) return;
  const size_t n = size_t(x1 - x0);
  std::vector<int> column(n);
  for (int x = x0; x < x1; ++x)
    column[n - size_t(x1 - x)] = from.x + int((stepX / 2 + uint64_t(x - onto.x) * stepX) >> 16);
  // Rows are read from the runs only where the columns drawn reach, and
  // again only when the next row drawn takes another.
  const int first = column.front(), span = column.back() - first + 1;
  std::vector<Uint32> row(size_t(span), 0u);
  // The row's pixels as drawn, tinted and with their colours times their
  // alpha (what the blitter blends), and whether all or none of them are solid.
  std::vector<Uint32> drawn(n);
  bool solid = false, clear = false;
  int rowRead = -1;
  const bool alphaOut = dst.format->format == SDL_PIXELFORMAT_ARGB8888;
  const Uint32 keptBits = alphaOut ? 0xffffffffu : 0x00ffffffu;
  const bool tinted = colour.r != 255 || colour.g != 255 || colour.b != 255 || colour.a != 255;
  const Uint32 mr = colour.r, mg = colour.g, mb = colour.b, ma = colour.a;
  // x / 255 for x up to 255 * 255, rounded down.
  auto by255 = [](Uint32 x) { return (x + 1 + (x >> 8)) >> 8; };
  for (int dy = y0; dy < y1; ++dy) {
    int sy = from.y + int((stepY / 2 + uint64_t(dy - onto.y) * stepY) >> 16);
    if (sy != rowRead) {
      std::fill(row.begin(), row.end(), 0u);
      for (uint32_t r = rowRuns_[size_t(sy)]; r < rowRuns_[size_t(sy) + 1]; ++r) {
        const Run& run = runs_[r];
        int a = std::max<int>(run.x, first), b = std::min<int>(run.x + run.length, first + span);
        if (a < b)
          std::memcpy(row.data() + (a - first), pixels_.data() + run.first + (a - run.x),
                      size_t(b - a) * sizeof(Uint32));
      }
      solid = clear = true;
      for (size_t i = 0; i < n; ++i) {
        Uint32 s = row[size_t(column[i] - first)];
        Uint32 sa = s >> 24;
        if (sa != 0 && (tinted || sa != 255)) {
          Uint32 sr = s >> 16 & 255, sg = s >> 8 & 255, sb = s & 255;
          if (tinted) sr = by255(sr * mr), sg = by255(sg * mg), sb = by255(sb * mb), sa = by255(sa * ma);
          if (sa < 255) sr = by255(sr * sa), sg = by255(sg * sa), sb = by255(sb * sa);
          s = sa << 24 | sr << 16 | sg << 8 | sb;
        }
        drawn[i] = s;
        solid = solid && sa == 255;
        clear = clear && sa == 0;
      }
      rowRead = sy;
    }
    // Clear pixels leave the window as it is; solid ones replace it.
    if (clear) continue;
    Uint32* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + size_t(dy) * size_t(dst.pitch)) + x0;
    if (solid) {
      for (size_t i = 0; i < n; ++i) line[i] = drawn[i] & keptBits;
      continue;
    }
    BlendPremultiplied(drawn.data(), line, int(n), alphaOut);
  }
}

void SpanPicture::Fill(const SDL_FRect& area, SDL_Surface& dst, const SDL_Rect& clip, SDL_Color colour) {
  const SDL_Rect rect = FillArea(area);
  int x0 = std::max({rect.x, clip.x, 0}), x1 = std::min({rect.x + rect.w, clip.x + clip.w, dst.w});
  int y0 = std::max({rect.y, clip.y, 0}), y1 = std::min({rect.y + rect.h, clip.y + clip.h, dst.h});
  if (x0 >= x1 || y0 >= y1) return;
  const bool alphaOut = dst.format->format == SDL_PIXELFORMAT_ARGB8888;
  const Uint32 a = colour.a, keep = 255 - a;
  const Uint32 r = colour.r * a / 255, g = colour.g * a / 255, b = colour.b * a / 255;
  const int n = x1 - x0;
  auto line = [&](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + size_t(y) * size_t(dst.pitch)) + x0;
  };
  if (a == 255) {
    const Uint32 solid = (alphaOut ? 0xff000000u : 0u) | r << 16 | g << 8 | b;
    for (int y = y0; y < y1; ++y) std::fill_n(line(y), n, solid);
    return;
  }
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i keeps = _mm_set1_epi16(short(keep));
  // The colour added to each pixel; alpha too where the window keeps it.
  const __m128i added = _mm_set_epi16(short(alphaOut ? a : 0), short(r), short(g), short(b), short(alphaOut ? a : 0),
                                      short(r), short(g), short(b));
  const __m128i kept = alphaOut ? _mm_set1_epi16(-1) : _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  auto by255 = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
  auto half = [&](__m128i d) { return _mm_and_si128(_mm_add_epi16(by255(_mm_mullo_epi16(d, keeps)), added), kept); };
  for (int y = y0; y < y1; ++y) {
    Uint32* p = line(y);
    InFours(p, p, n, [&](__m128i, __m128i d) {
      return _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
    });
  }
#else
  for (int y = y0; y < y1; ++y) {
    Uint32* p = line(y);
    for (int i = 0; i < n; ++i) {
      Uint32 d = p[i];
      Uint32 out = ((d >> 16 & 255) * keep / 255 + r) << 16 | ((d >> 8 & 255) * keep / 255 + g) << 8 |
                   ((d & 255) * keep / 255 + b);
      if (alphaOut) out |= ((d >> 24) * keep / 255 + a) << 24;
      p[i] = out;
    }
  }
#endif
}

bool SpanPicture::Solid(SDL_Rect r) const {
  SDL_Rect picture{0, 0, w_, h_};
  if (!SDL_IntersectRect(&picture, &r, &r)) return false;
  for (int y = r.y; y < r.y + r.h; ++y) {
    bool covered = false;
    for (uint32_t i = rowRuns_[size_t(y)]; i < rowRuns_[size_t(y) + 1] && !covered; ++i) {
      const Run& run = runs_[i];
      covered = run.solid && run.x <= r.x && run.x + run.length >= r.x + r.w;
    }
    if (!covered) return false;
  }
  return true;
}

bool SpanPicture::Draws(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

void SpanPicture::Draw(SDL_Rect src, int x, int y, SDL_Surface& dst, const SDL_Rect& clip, Uint8 fade) const {
  if (fade == 0) return;
  // The part cut to the picture, then its place cut to the clip and the
  // surface, as SDL_BlitSurface cuts them.
  if (src.x < 0) x -= src.x, src.w += src.x, src.x = 0;
  if (src.y < 0) y -= src.y, src.h += src.y, src.y = 0;
  src.w = std::min(src.w, w_ - src.x);
  src.h = std::min(src.h, h_ - src.y);
  int x0 = std::max({x, clip.x, 0}), x1 = std::min({x + src.w, clip.x + clip.w, dst.w});
  int y0 = std::max({y, clip.y, 0}), y1 = std::min({y + src.h, clip.y + clip.h, dst.h});
  if (x0 >= x1 || y0 >= y1) return;
  // The picture's columns that show, and where its column 0 lands.
  int from = src.x + (x0 - x), to = src.x + (x1 - x), shift = x - src.x;
  for (int dy = y0; dy < y1; ++dy) {
    int row = src.y + (dy - y);
    Uint32* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + size_t(dy) * size_t(dst.pitch));
    for (uint32_t r = rowRuns_[size_t(row)]; r < rowRuns_[size_t(row) + 1]; ++r) {
      const Run& run = runs_[r];
      if (run.x >= to) break;
      int a = std::max<int>(run.x, from), b = std::min<int>(run.x + run.length, to);
      if (a >= b) continue;
      const Uint32* pixels = pixels_.data() + run.first + (a - run.x);
      if (fade != 255)
        BlendFaded(pixels, line + (a + shift), b - a, fade);
      else if (run.solid)
        Copy(pixels, line + (a + shift), b - a);
      else
        Blend(pixels, line + (a + shift), b - a);
    }
  }
}
