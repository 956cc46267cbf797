#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <deque>
#include <fstream>

#include "platform/io/Log.h"

namespace {

uint64_t NextImageId() {
  static uint64_t next = 0;
  return ++next;
}

// Width and height from a PNG's IHDR chunk, without decoding.
bool ReadPngSize(const std::string& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  auto be = [&](int at) { return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]); };
  w = be(16);
  h = be(20);
  return w > 0 && h > 0;
}

SDL_Surface* LoadRgba(const std::string& file) {
  // The PNG reader is set up once, before pictures are read on several
  // threads, and the pixel formats of our pictures are kept for the whole
  // run, so the threads only ever share them.
  static const bool ready = [] {
    IMG_Init(IMG_INIT_PNG);
    for (Uint32 f : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB24}) SDL_AllocFormat(f);
    return true;
  }();
  (void)ready;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded || loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

}  // namespace

std::shared_ptr<SpriteImage> SpriteImage::FromFile(const std::string& file) {
  std::shared_ptr<SpriteImage> image(new SpriteImage());
  image->file_ = file;
  image->id_ = NextImageId();
  if (!ReadPngSize(file, image->width_, image->height_)) {
    // Not a PNG we can read the header of: decode it to learn its size.
    image->Pixels();
  }
  return image;
}

std::shared_ptr<SpriteImage> SpriteImage::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  std::shared_ptr<SpriteImage> image(new SpriteImage());
  image->width_ = width;
  image->height_ = height;
  image->id_ = NextImageId();
  rgba.resize(size_t(width) * size_t(height) * 4);
  image->rgba_ = std::move(rgba);
  return image;
}

const std::vector<uint8_t>& SpriteImage::Pixels() {
  if (!rgba_.empty() || file_.empty()) return rgba_;
  SDL_Surface* s = LoadRgba(file_);
  if (!s) {
    Log::Warning("cannot read picture " + file_ + ": " + IMG_GetError());
    return rgba_;
  }
  width_ = s->w;
  height_ = s->h;
  rgba_.resize(size_t(s->w) * size_t(s->h) * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(rgba_.data() + size_t(y) * size_t(s->w) * 4, static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                size_t(s->w) * 4);
  SDL_FreeSurface(s);
  return rgba_;
}

void SpriteImage::ReleasePixels() {
  if (file_.empty()) return;  // made in memory: nothing to read it back from
  std::vector<uint8_t>().swap(rgba_);
}

Sprite* Sprite::Create(const std::string& name, std::shared_ptr<SpriteImage> image, Vector2 pivotFraction, float pixelsPerUnit,
                       Vector4 border) {
  static std::deque<std::unique_ptr<Sprite>> all;
  auto s = std::make_unique<Sprite>();
  s->name = name;
  float w = image ? float(image->width()) : 0.0f, h = image ? float(image->height()) : 0.0f;
  s->rect = {0.0f, 0.0f, w, h};
  s->pivot = {pivotFraction.x * w, pivotFraction.y * h};
  s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 96.0f;
  s->border = border;
  s->image = std::move(image);
  all.push_back(std::move(s));
  return all.back().get();
}

Rect Sprite::localBounds() const {
  return {-pivot.x / pixelsPerUnit, -pivot.y / pixelsPerUnit, rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}
