#include "platform/sdl/Atlas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/PixelWork.h"

namespace {
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
using PixelWork::kPad;
}  // namespace

Atlas::Atlas(SDL_Renderer* renderer, SDL_ScaleMode scaleMode) : renderer_(renderer), scaleMode_(scaleMode) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    pageSize_ = std::min(pageSize_, std::min(info.max_texture_width, info.max_texture_height));
  // The software renderer keeps only turned pictures and meshes here (its
  // copies hold the rest): a quarter of a page is plenty, and 12 MB less.
  if (info.flags & SDL_RENDERER_SOFTWARE) pageSize_ = std::min(pageSize_, 1024);
}

Atlas::~Atlas() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  for (auto& [id, slot] : slots_)
    if (slot.own) SDL_DestroyTexture(slot.own);
}

size_t Atlas::textureBytes() const {
  size_t bytes = size_t(pages_.size()) * size_t(pageSize_) * size_t(pageSize_) * 4;
  for (auto& [id, slot] : slots_)
    if (slot.own) {
      int w = 0, h = 0;
      SDL_QueryTexture(slot.own, nullptr, nullptr, &w, &h);
      bytes += size_t(w) * size_t(h) * 4;
    }
  return bytes;
}

bool Atlas::Pack(int w, int h, int& page, int& x, int& y) {
  if (w > pageSize_ || h > pageSize_) return false;
  // Shelves: rows of a page, each as high as the first image put in it;
  // an image goes into the first row it fits (not much lower than the row).
  for (size_t p = 0; p < pages_.size(); ++p) {
    Page& pg = pages_[p];
    for (size_t s = 0; s < pg.shelves.size(); ++s) {
      auto [sy, sh] = pg.shelves[s];
      if (h <= sh && h * 4 >= sh * 3 && pg.shelfX[s] + w <= pageSize_) {
        page = int(p), x = pg.shelfX[s], y = sy;
        pg.shelfX[s] += w;
        return true;
      }
    }
    if (pg.nextY + h <= pageSize_) {
      pg.shelves.push_back({pg.nextY, h});
      pg.shelfX.push_back(w);
      page = int(p), x = 0, y = pg.nextY;
      pg.nextY += h;
      return true;
    }
  }
  Page pg;
  pg.texture = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_);
  if (!pg.texture) {
    Log::Error(std::string("cannot make an atlas page: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(pg.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(pg.texture, scaleMode_);
  // A new page starts transparent, cleared a band of rows at a time.
  constexpr int kBand = 64;
  std::vector<Uint32> clear(size_t(pageSize_) * kBand, 0);
  for (int top = 0; top < pageSize_; top += kBand) {
    SDL_Rect band{0, top, pageSize_, std::min(kBand, pageSize_ - top)};
    SDL_UpdateTexture(pg.texture, &band, clear.data(), pageSize_ * 4);
  }
  pg.shelves.push_back({0, h});
  pg.shelfX.push_back(w);
  pg.nextY = h;
  pages_.push_back(std::move(pg));
  page = int(pages_.size()) - 1, x = 0, y = 0;
  return true;
}

int Atlas::LevelFor(float drawScale) {
  // The smallest copy (in half octaves, down to 1/8) still drawn at or below its size.
  int level = 0;
  while (level < 6 && std::pow(2.0f, -float(level + 1) * 0.5f) >= drawScale * 0.999f) ++level;
  return level;
}

const Atlas::Slot* Atlas::SlotFor(SpriteImage* image, float drawScale) {
  if (!image) return nullptr;
  int level = LevelFor(drawScale);
  auto found = slots_.find(image->id());
  if (found != slots_.end()) {
    Slot& have = found->second;
    if (have.page < 0 && !have.own) return nullptr;  // could not be read
    if (have.level <= level) return &have;
    // Drawn larger than its copy allows: store a sharper one (the old place stays unused).
    if (have.own) SDL_DestroyTexture(have.own);
    slots_.erase(found);
  }
  Slot& slot = slots_[image->id()];
  slot.level = level;
  bool hadPixels = image->HasPixels();
  const std::vector<uint8_t>& full = image->Pixels();
  int w = image->width(), h = image->height();
  if (full.empty() || w <= 0 || h <= 0) {
    // A picture still on its way is tried again once it came.
    if (Resources::Arriving(image->file())) slots_.erase(image->id());
    return nullptr;
  }
  std::vector<uint8_t> shrunk;
  if (level > 0) {
    float k = std::pow(2.0f, -float(level) * 0.5f);
    int ow = std::max(1, int(std::ceil(float(w) * k))), oh = std::max(1, int(std::ceil(float(h) * k)));
    shrunk = PixelWork::Shrink(full, w, h, ow, oh);
    slot.sx = float(ow) / float(w), slot.sy = float(oh) / float(h);
    w = ow, h = oh;
  }
  slot.w = w, slot.h = h;
  std::vector<Uint32> pixels = PixelWork::Extrude(level > 0 ? shrunk : full, w, h);
  int page = -1, x = 0, y = 0;
  if (Pack(w + 2 * kPad, h + 2 * kPad, page, x, y)) {
    slot.page = page;
    slot.x = x + kPad;
    slot.y = y + kPad;
    SDL_Rect r{x, y, w + 2 * kPad, h + 2 * kPad};
    SDL_UpdateTexture(pages_[size_t(page)].texture, &r, pixels.data(), r.w * 4);
  } else {
    slot.own = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, w + 2 * kPad, h + 2 * kPad);
    if (!slot.own) {
      Log::Error("cannot make a texture for " + image->file() + ": " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(slot.own, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.own, scaleMode_);
    SDL_UpdateTexture(slot.own, nullptr, pixels.data(), (w + 2 * kPad) * 4);
    slot.x = slot.y = kPad;
  }
  // The renderer holds the pixels now; a file can be read again if a mask needs them.
  if (!hadPixels) image->ReleasePixels();
  return &slot;
}

SDL_Texture* Atlas::TextureOf(const Slot& slot) const {
  return slot.own ? slot.own : pages_[size_t(slot.page)].texture;
}
