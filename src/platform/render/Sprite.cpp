#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace {

uint64_t NextImageId() {
  static uint64_t next = 0;
  return ++next;
}

// Width and height from a PNG's IHDR chunk, without decoding.
bool ReadPngSize(const std::string& file, int& w, int& h) {
  unsigned char head[24];
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t got = ::read(fd, head, sizeof head);
  ::close(fd);
  if (got != ssize_t(sizeof head)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  auto be = [&](int at) {
    return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]);
  };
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

// The RGBA pixels of a picture file, rows from the top; empty when it cannot be read.
std::vector<uint8_t> Decode(const std::string& file, int& width, int& height) {
  std::vector<uint8_t> rgba;
  SDL_Surface* s = LoadRgba(file);
  if (!s) {
    Log::Warning("cannot read picture " + file + ": " + IMG_GetError());
    return rgba;
  }
  width = s->w;
  height = s->h;
  rgba.resize(size_t(s->w) * size_t(s->h) * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(rgba.data() + size_t(y) * size_t(s->w) * 4,
                static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
  SDL_FreeSurface(s);
  return rgba;
}

}  // namespace

// Pictures read ahead on threads of their own. One lock guards the state of
// every file-backed image.
struct ReadAhead {
  using State = SpriteImage::State;
  std::mutex mutex;
  std::condition_variable decoded;  // an image left State::Decoding
  std::condition_variable queued;   // work came, or the threads stop
  std::deque<std::shared_ptr<SpriteImage>> queue;
  std::vector<std::shared_ptr<SpriteImage>> spare;
  std::unordered_set<std::string> unread;
  std::vector<std::thread> threads;
  bool stop = false;

  static ReadAhead& Get() {
    static ReadAhead r;
    return r;
  }

  ~ReadAhead() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    queued.notify_all();
    for (std::thread& t : threads) t.join();
  }

  // Decodes an image that lock holds as State::Decoding; the lock is let go meanwhile.
  static void DecodeHeld(SpriteImage& image, std::unique_lock<std::mutex>& lock) {
    int w = 0, h = 0;
    lock.unlock();
    std::vector<uint8_t> rgba = Decode(image.file_, w, h);
    lock.lock();
    if (image.width_ == 0) image.width_ = w, image.height_ = h;
    image.rgba_ = std::move(rgba);
    image.state_ = image.rgba_.empty() ? State::None : State::Held;
    Get().decoded.notify_all();
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      queued.wait(lock, [&] { return stop || !queue.empty(); });
      if (stop) return;
      std::shared_ptr<SpriteImage> image = std::move(queue.front());
      queue.pop_front();
      if (image->state_ != State::Queued) continue;  // its user took it first
      image->state_ = State::Decoding;
      DecodeHeld(*image, lock);
      if (image->state_ == State::Held) {
        image->state_ = State::Spare;
        spare.push_back(image);
      }
    }
  }
};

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
  if (file_.empty()) return rgba_;
  // Still on its way to the page: nothing to read yet.
  if (Resources::Arriving(file_)) return rgba_;
  ReadAhead& r = ReadAhead::Get();
  std::unique_lock lock(r.mutex);
  r.decoded.wait(lock, [&] { return state_ != State::Decoding; });
  if (state_ == State::Spare || state_ == State::Held) {
    state_ = State::Held;
    return rgba_;
  }
  state_ = State::Decoding;  // a queued image is taken from the queue
  ReadAhead::DecodeHeld(*this, lock);
  return rgba_;
}

bool SpriteImage::HasPixels() const {
  if (file_.empty()) return !rgba_.empty();
  std::lock_guard lock(ReadAhead::Get().mutex);
  return state_ == State::Held;
}

void SpriteImage::ReleasePixels() {
  if (file_.empty()) return;  // made in memory: nothing to read it back from
  std::lock_guard lock(ReadAhead::Get().mutex);
  if (state_ != State::Held && state_ != State::Spare) return;
  std::vector<uint8_t>().swap(rgba_);
  state_ = State::None;
}

void SpriteImage::LeaveSpare() {
  if (file_.empty()) return;
  ReadAhead& r = ReadAhead::Get();
  std::lock_guard lock(r.mutex);
  if (state_ != State::Held) return;
  state_ = State::Spare;
  r.spare.push_back(shared_from_this());
}

void SpriteImage::DecodeAhead(const std::vector<SpriteImage*>& images) {
#ifdef __EMSCRIPTEN__
  (void)images;  // the page has no threads
#else
  ReadAhead& r = ReadAhead::Get();
  {
    std::lock_guard lock(r.mutex);
    // The latest asked for are needed soonest: they go first, in their order.
    size_t at = 0;
    for (SpriteImage* image : images) {
      if (!image || image->file_.empty() || image->state_ != State::None || r.unread.count(image->file_)) continue;
      image->state_ = State::Queued;
      r.queue.insert(r.queue.begin() + std::ptrdiff_t(at++), image->shared_from_this());
    }
    if (r.queue.empty()) return;
    // The caller goes on with its own work on its own core.
    unsigned wanted = std::clamp(std::thread::hardware_concurrency(), 2u, 8u) - 1;
    while (r.threads.size() < wanted) r.threads.emplace_back([&r] { r.Run(); });
  }
  r.queued.notify_all();
#endif
}

void SpriteImage::LeaveUnread(const std::vector<std::string>& files) {
  ReadAhead& r = ReadAhead::Get();
  std::lock_guard lock(r.mutex);
  r.unread = std::unordered_set<std::string>(files.begin(), files.end());
}

void SpriteImage::DropSpare() {
  ReadAhead& r = ReadAhead::Get();
  std::lock_guard lock(r.mutex);
  for (const auto& image : r.queue)
    if (image->state_ == State::Queued) image->state_ = State::None;
  r.queue.clear();
  for (const auto& image : r.spare)
    if (image->state_ == State::Spare) {
      std::vector<uint8_t>().swap(image->rgba_);
      image->state_ = State::None;
    }
  r.spare.clear();
}

Sprite* Sprite::Create(const std::string& name, std::shared_ptr<SpriteImage> image, Vector2 pivotFraction,
                       float pixelsPerUnit, Vector4 border) {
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
