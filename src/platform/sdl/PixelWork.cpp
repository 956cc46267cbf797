#include "platform/sdl/PixelWork.h"

#include <algorithm>
#include <cstring>

namespace PixelWork {

std::vector<Uint32> Extrude(const std::vector<uint8_t>& rgba, int w, int h) {
  int pw = w + 2 * kPad, ph = h + 2 * kPad;
  std::vector<Uint32> out(size_t(pw) * size_t(ph));
  for (int y = 0; y < ph; ++y) {
    int sy = std::clamp(y - kPad, 0, h - 1);
    const uint8_t* row = rgba.data() + size_t(sy) * size_t(w) * 4;
    Uint32* dst = out.data() + size_t(y) * size_t(pw);
    for (int x = 0; x < pw; ++x) {
      const uint8_t* p = row + size_t(std::clamp(x - kPad, 0, w - 1)) * 4;
      dst[x] = Uint32(p[3]) << 24 | Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | Uint32(p[2]);
    }
  }
  return out;
}

std::vector<uint8_t> Shrink(const std::vector<uint8_t>& rgba, int w, int h, int ow, int oh) {
  std::vector<float> acc(size_t(ow) * size_t(oh) * 4, 0.0f);
  float fx = float(ow) / float(w), fy = float(oh) / float(h);
  // Each source pixel spreads over the one or two new pixels it overlaps on each axis.
  auto spans = [](int i, float f, int n, int& a, int& b, float& wa) {
    float x0 = float(i) * f, x1 = float(i + 1) * f;
    a = std::min(n - 1, int(x0));
    b = std::min(n - 1, int(x1 - 1e-6f));
    wa = a == b ? 1.0f : (float(a + 1) - x0) / f;
  };
  for (int y = 0; y < h; ++y) {
    int ya, yb;
    float wya;
    spans(y, fy, oh, ya, yb, wya);
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
      if (p[3] == 0) continue;
      int xa, xb;
      float wxa;
      spans(x, fx, ow, xa, xb, wxa);
      float al = float(p[3]);
      float v[4] = {p[0] * al, p[1] * al, p[2] * al, al};
      auto add = [&](int cx, int cy, float wgt) {
        float* q = acc.data() + (size_t(cy) * size_t(ow) + size_t(cx)) * 4;
        for (int k = 0; k < 4; ++k) q[k] += v[k] * wgt;
      };
      add(xa, ya, wxa * wya);
      if (xb != xa) add(xb, ya, (1 - wxa) * wya);
      if (yb != ya) {
        add(xa, yb, wxa * (1 - wya));
        if (xb != xa) add(xb, yb, (1 - wxa) * (1 - wya));
      }
    }
  }
  std::vector<uint8_t> out(size_t(ow) * size_t(oh) * 4);
  float area = 1.0f / (fx * fy);  // source pixels per new pixel
  for (size_t i = 0; i < size_t(ow) * size_t(oh); ++i) {
    float* q = acc.data() + i * 4;
    uint8_t* o = out.data() + i * 4;
    if (q[3] > 0) {
      o[0] = uint8_t(std::min(255.0f, q[0] / q[3] + 0.5f));
      o[1] = uint8_t(std::min(255.0f, q[1] / q[3] + 0.5f));
      o[2] = uint8_t(std::min(255.0f, q[2] / q[3] + 0.5f));
    }
    o[3] = uint8_t(std::min(255.0f, q[3] / area + 0.5f));
  }
  return out;
}

std::vector<uint8_t> Mirror(const std::vector<uint8_t>& rgba, int w, int h, bool flipX, bool flipY) {
  std::vector<uint8_t> out(rgba.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = flipX ? w - 1 - x : x, sy = flipY ? h - 1 - y : y;
      std::memcpy(&out[(size_t(y) * size_t(w) + size_t(x)) * 4], &rgba[(size_t(sy) * size_t(w) + size_t(sx)) * 4], 4);
    }
  return out;
}

}  // namespace PixelWork
