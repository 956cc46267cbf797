#include "platform/sdl/SoftwareCopies.h"

#include <algorithm>
#include <cmath>

#include "platform/Sprite.h"
#include "platform/sdl/PixelWork.h"

namespace {

// At most this many pixels of new sizes are made in a frame (beyond the first).
constexpr size_t kRemadePixelsPerFrame = 4000000;

bool Near(float a, float b) { return std::fabs(a - b) <= 0.004f * b; }

// How far apart two sizes look: the larger ratio on either axis.
float Distance(const SoftwareCopies::Copy& c, float x, float y) {
  return std::max(std::fabs(std::log(c.scaleX / x)), std::fabs(std::log(c.scaleY / y)));
}

}  // namespace

SoftwareCopies::~SoftwareCopies() {
  for (auto& [key, picture] : pictures_)
    for (Copy& c : picture.copies)
      if (c.texture) SDL_DestroyTexture(c.texture);
}

void SoftwareCopies::BeginFrame() {
  ++frame_;
  remadePixels_ = 0;
  if (frame_ % 60 == 0) Sweep();
}

void SoftwareCopies::Sweep() {
  for (auto& [key, picture] : pictures_) {
    auto& copies = picture.copies;
    // The size drawn last stays, whenever that was.
    long newest = 0;
    for (const Copy& c : copies)
      if (c.texture) newest = std::max(newest, c.lastAsked);
    std::erase_if(copies, [&](Copy& c) {
      bool stale = frame_ - c.lastAsked > kKeepFrames && !(c.texture && c.lastAsked == newest);
      if (stale && c.texture) SDL_DestroyTexture(c.texture);
      return stale;
    });
  }
}

const SoftwareCopies::Copy* SoftwareCopies::Find(SpriteImage& image, float scaleX, float scaleY, bool flipX, bool flipY) {
  float tx = std::min(1.0f, scaleX), ty = std::min(1.0f, scaleY);
  if (!(tx > 0.0f) || !(ty > 0.0f)) return nullptr;
  Picture& picture = pictures_[image.id() << 2 | uint64_t(flipX) << 1 | uint64_t(flipY)];
  if (picture.unreadable) return nullptr;
  auto& copies = picture.copies;

  // This size, made or only asked for, and the nearest made size.
  auto find = [&](int& same, int& nearest) {
    same = nearest = -1;
    for (int i = 0; i < int(copies.size()); ++i) {
      const Copy& c = copies[size_t(i)];
      if (Near(c.scaleX, tx) && Near(c.scaleY, ty)) same = i;
      if (c.texture && (nearest < 0 || Distance(c, tx, ty) < Distance(copies[size_t(nearest)], tx, ty))) nearest = i;
    }
  };
  int same, nearest;
  find(same, nearest);
  if (same >= 0 && copies[size_t(same)].texture) {
    copies[size_t(same)].lastAsked = frame_;
    return &copies[size_t(same)];
  }
  if (nearest < 0) {
    // Never drawn before: made now, whatever it costs.
    Copy first;
    first.scaleX = tx, first.scaleY = ty;
    if (!Make(image, first, flipX, flipY)) {
      picture.unreadable = true;
      return nullptr;
    }
    copies.push_back(first);
    return &copies.back();
  }

  if (same < 0) {
    // Sizes asked for that missed a frame will not be made; this one starts counting.
    std::erase_if(copies, [&](const Copy& c) { return !c.texture && c.lastAsked < frame_ - 1; });
    find(same, nearest);
    Copy wanted;
    wanted.scaleX = tx, wanted.scaleY = ty;
    copies.push_back(wanted);
    same = int(copies.size()) - 1;
  }
  Copy& wanted = copies[size_t(same)];
  if (wanted.lastAsked != frame_) {
    wanted.framesAsked = wanted.lastAsked == frame_ - 1 ? wanted.framesAsked + 1 : 1;
    wanted.lastAsked = frame_;
  }
  size_t cost = size_t(image.width()) * size_t(image.height());
  if (wanted.framesAsked < kSteadyFrames || (remadePixels_ > 0 && remadePixels_ + cost > kRemadePixelsPerFrame))
    return &copies[size_t(nearest)];
  remadePixels_ += cost;
  if (!Make(image, wanted, flipX, flipY)) return &copies[size_t(nearest)];
  // Sizes not drawn this frame or the last were left behind by a zoom: they go now.
  std::erase_if(copies, [&](Copy& c) {
    bool left = &c != &wanted && c.lastAsked < frame_ - 1;
    if (left && c.texture) SDL_DestroyTexture(c.texture);
    return left;
  });
  for (Copy& c : copies)
    if (Near(c.scaleX, tx) && Near(c.scaleY, ty)) return &c;
  return nullptr;
}

bool SoftwareCopies::Make(SpriteImage& image, Copy& copy, bool flipX, bool flipY) {
  bool hadPixels = image.HasPixels();
  const std::vector<uint8_t>& full = image.Pixels();
  int w = image.width(), h = image.height();
  if (full.empty() || w <= 0 || h <= 0) return false;
  std::vector<uint8_t> work;
  const std::vector<uint8_t>* src = &full;
  if (flipX || flipY) {
    work = PixelWork::Mirror(full, w, h, flipX, flipY);
    src = &work;
  }
  int ow = std::max(1, int(std::lround(float(w) * copy.scaleX))), oh = std::max(1, int(std::lround(float(h) * copy.scaleY)));
  if (ow != w || oh != h) {
    work = PixelWork::Shrink(*src, w, h, ow, oh);
    src = &work;
  }
  std::vector<Uint32> pixels = PixelWork::Extrude(*src, ow, oh);  // padded; the copy takes the inside
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, ow, oh);
  if (!hadPixels) image.ReleasePixels();
  if (!t) return false;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, scaleMode_);
  constexpr int pad = PixelWork::kPad;
  SDL_Rect r{0, 0, ow, oh};
  SDL_UpdateTexture(t, &r, pixels.data() + (ow + 2 * pad) * pad + pad, (ow + 2 * pad) * 4);
  copy.texture = t;
  copy.w = ow, copy.h = oh;
  copy.sx = float(ow) / float(w), copy.sy = float(oh) / float(h);
  copy.lastAsked = frame_;
  ++made_;
  return true;
}

size_t SoftwareCopies::textureCount() const {
  size_t n = 0;
  for (const auto& [key, picture] : pictures_)
    for (const Copy& c : picture.copies) n += c.texture ? 1 : 0;
  return n;
}

size_t SoftwareCopies::textureBytes() const {
  size_t n = 0;
  for (const auto& [key, picture] : pictures_)
    for (const Copy& c : picture.copies)
      if (c.texture) n += size_t(c.w) * size_t(c.h) * 4;
  return n;
}
