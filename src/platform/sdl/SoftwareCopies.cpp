#include "platform/sdl/SoftwareCopies.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteOutline.h"
#include "platform/sdl/PixelWork.h"

namespace {

// At most this many pixels of new sizes are made in a frame (beyond the first).
constexpr size_t kRemadePixelsPerFrame = 4000000;
// New pictures are made on several threads when there are this many pixels to read.
constexpr size_t kThreadedPixels = 200000;

// A picture drawn larger than it is gets a copy enlarged up to this scale and
// this many pixels; beyond, the largest such copy is scaled as it is drawn.
constexpr float kMostEnlarged = 2.0f;
constexpr float kMostEnlargedPixels = 4000000.0f;

// The scale a copy is made at, for a picture drawn at (x, y) screen pixels per picture pixel.
std::pair<float, float> CopyScale(const SpriteImage& image, float x, float y) {
  if (x > 1.0f && y > 1.0f) {
    x = std::min(x, kMostEnlarged), y = std::min(y, kMostEnlarged);
    if (float(image.width()) * x * float(image.height()) * y <= kMostEnlargedPixels) return {x, y};
  }
  return {std::min(1.0f, x), std::min(1.0f, y)};
}

bool Near(float a, float b) { return std::fabs(a - b) <= 0.004f * b; }

// How far apart two sizes look: the larger ratio on either axis.
float Distance(const SoftwareCopies::Copy& c, float x, float y) {
  return std::max(std::fabs(std::log(c.scaleX / x)), std::fabs(std::log(c.scaleY / y)));
}

}  // namespace

SoftwareCopies::~SoftwareCopies() {
  // A run that ended after its first frame keeps it too.
  if (frame_ == 1) KeepFirstFrame();
  for (auto& [key, picture] : pictures_)
    for (Copy& c : picture.copies)
      if (c.texture) SDL_DestroyTexture(c.texture);
}

void SoftwareCopies::KeepFirstFrame(const std::string& path, const std::vector<std::string>& files) {
  keepPath_ = path;
  for (const std::string& file : files) {
    auto kept = std::make_unique<FirstCopies>();
    std::string why;
    if (kept->Read(file, why)) {
      std::vector<SpriteOutline::Known> outlines = kept->TakeOutlines();
      Log::Info("first frame: " + std::to_string(kept->size()) + " copies and " + std::to_string(outlines.size()) +
                " outlines kept in " + file);
      // Their pictures are not read ahead (for drawing or for outlines) while the first frame is made.
      std::vector<std::string> unread = kept->Files();
      for (const SpriteOutline::Known& k : outlines) unread.push_back(k.file);
      SpriteImage::LeaveUnread(unread);
      SpriteOutline::Know(std::move(outlines));
      kept_ = std::move(kept);
      return;
    }
    std::string line = "first frame: the copies kept in " + file + " are not taken: " + why;
    if (why == FirstCopies::kOtherBuild)
      Log::Info(line);
    else if (why != FirstCopies::kNotThere)
      Log::Warning(line);
  }
}

void SoftwareCopies::KeepFirstFrame() {
  // Its copies and the outlines worked out until now are kept for the next
  // start unless they all came from there.
  std::string why;
  firstFrame_.SetOutlines(SpriteOutline::Given());
  if (!keepPath_.empty() && (firstFrameMade_ || SpriteOutline::WorkedOut() > 0) && !firstFrame_.Write(keepPath_, why))
    Log::Warning("first frame: its copies are not kept: " + why);
  if (kept_) SpriteImage::LeaveUnread({});
  SpriteOutline::Know({});
  kept_.reset();
  firstFrame_ = FirstCopies();
  keepPath_.clear();
}

void SoftwareCopies::BeginFrame(size_t budget) {
  ++frame_;
  if (frame_ == 2) KeepFirstFrame();
  remadePixels_ = 0;
  budget_ = budget;
  if (frame_ % 60 == 0) Sweep();
}

size_t SoftwareCopies::BytesOf(const Copy& copy) {
  return (copy.spans ? copy.spans->pixelBytes() : 0) + (copy.texture ? size_t(copy.w) * size_t(copy.h) * 4 : 0);
}

void SoftwareCopies::Drop(Copy& copy) {
  heldBytes_ -= BytesOf(copy);
  if (copy.texture) SDL_DestroyTexture(copy.texture);
  copy.texture = nullptr;
  copy.spans.reset();
}

void SoftwareCopies::Trim(size_t incoming) {
  if (heldBytes_ + incoming <= budget_) return;
  struct Old {
    long asked;
    Picture* picture;
    size_t index;
  };
  std::vector<Old> old;
  for (auto& [key, picture] : pictures_) {
    if (picture.wanted == frame_) continue;
    for (size_t i = 0; i < picture.copies.size(); ++i) {
      const Copy& c = picture.copies[i];
      if (c.spans && c.lastAsked < frame_) old.push_back({c.lastAsked, &picture, i});
    }
  }
  std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.asked < b.asked; });
  size_t gone = 0;
  for (; gone < old.size() && heldBytes_ + incoming > budget_; ++gone) Drop(old[gone].picture->copies[old[gone].index]);
  // Erased from the back of each picture's list, so the places of the others hold.
  old.resize(gone);
  std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) {
    return a.picture != b.picture ? std::less<Picture*>()(a.picture, b.picture) : a.index > b.index;
  });
  for (const Old& o : old) o.picture->copies.erase(o.picture->copies.begin() + std::ptrdiff_t(o.index));
  std::erase_if(pictures_, [](const auto& entry) { return entry.second.copies.empty() && !entry.second.unreadable; });
}

void SoftwareCopies::Sweep() {
  for (auto& [key, picture] : pictures_) {
    auto& copies = picture.copies;
    // The size drawn last stays, whenever that was.
    long newest = 0;
    for (const Copy& c : copies)
      if (c.spans) newest = std::max(newest, c.lastAsked);
    std::erase_if(copies, [&](Copy& c) {
      bool stale = frame_ - c.lastAsked > kKeepFrames && !(c.spans && c.lastAsked == newest);
      if (stale) Drop(c);
      return stale;
    });
  }
}

uint64_t SoftwareCopies::KeyOf(const Want& want) {
  return want.image->id() << 2 | uint64_t(want.flipX) << 1 | uint64_t(want.flipY);
}

void SoftwareCopies::MakeFirstCopies(const std::vector<Want>& wants) {
  // The new pictures, grouped by image: an image's pixels are read once, on one thread.
  struct Job {
    Want want;
    Copy copy;
    Shaped shaped;
    bool ok = false;
  };
  std::vector<Job> jobs;
  std::unordered_set<uint64_t> taken;
  size_t pixels = 0, incoming = 0;
  for (const Want& w : wants) {
    uint64_t key = KeyOf(w);
    if (auto known = pictures_.find(key); known != pictures_.end()) {
      // Drawn this frame: its copies stay whatever the budget.
      known->second.wanted = frame_;
      continue;
    }
    if (!(w.scaleX > 0.0f) || !(w.scaleY > 0.0f) || !taken.insert(key).second) continue;
    Job job{w, {}, {}, false};
    std::tie(job.copy.scaleX, job.copy.scaleY) = CopyScale(*w.image, w.scaleX, w.scaleY);
    incoming += size_t(float(w.image->width()) * job.copy.scaleX * float(w.image->height()) * job.copy.scaleY) * 4;
    jobs.push_back(std::move(job));
    pixels += size_t(w.image->width()) * size_t(w.image->height());
  }
  // A few small pictures are quicker made one by one as they are drawn.
  if (jobs.size() < 2 || pixels < kThreadedPixels) return;
  // Room made first for the new copies.
  Trim(incoming);
  std::sort(jobs.begin(), jobs.end(),
            [](const Job& a, const Job& b) { return a.want.image->id() < b.want.image->id(); });
  std::vector<std::pair<size_t, size_t>> groups;  // runs of jobs on one image
  for (size_t i = 0; i < jobs.size(); ++i)
    if (i == 0 || jobs[i].want.image != jobs[i - 1].want.image)
      groups.push_back({i, i + 1});
    else
      groups.back().second = i + 1;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t g; (g = next.fetch_add(1)) < groups.size();) {
      // The pixels stay for every way round of the picture, then go; kept copies need none.
      SpriteImage& image = *jobs[groups[g].first].want.image;
      bool hadPixels = image.HasPixels();
      bool read = false;
      for (size_t i = groups[g].first; i < groups[g].second; ++i) {
        Job& j = jobs[i];
        Size(image, j.copy.scaleX, j.copy.scaleY, j.want.flipX, j.want.flipY, kept_.get(), j.shaped);
        read = read || !j.shaped.kept;
      }
      if (read) image.Pixels();
      for (size_t i = groups[g].first; i < groups[g].second; ++i) {
        Job& j = jobs[i];
        j.ok = Shape(image, j.copy.scaleX, j.copy.scaleY, j.want.flipX, j.want.flipY, kept_.get(), j.shaped);
      }
      if (!hadPixels) image.ReleasePixels();
    }
  };
  unsigned threads =
      std::min<unsigned>(unsigned(groups.size()), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (Job& j : jobs) {
    Picture& picture = pictures_[KeyOf(j.want)];
    if (j.ok && Upload(j.shaped, *j.want.image, j.want.flipX, j.want.flipY, j.copy))
      picture.copies.push_back(j.copy);
    else
      picture.unreadable = true;
  }
}

const SoftwareCopies::Copy* SoftwareCopies::Find(const Want& want) {
  SpriteImage& image = *want.image;
  bool flipX = want.flipX, flipY = want.flipY;
  if (!(want.scaleX > 0.0f) || !(want.scaleY > 0.0f)) return nullptr;
  float tx, ty;
  std::tie(tx, ty) = CopyScale(image, want.scaleX, want.scaleY);
  Picture& picture = pictures_[KeyOf(want)];
  if (picture.unreadable) return nullptr;
  auto& copies = picture.copies;

  // This size, made or only asked for, and the nearest made size.
  // (The nearest is measured only when this size is not made: most frames draw made sizes.)
  auto find = [&](int& same, int& nearest) {
    same = nearest = -1;
    for (int i = 0; i < int(copies.size()); ++i)
      if (Near(copies[size_t(i)].scaleX, tx) && Near(copies[size_t(i)].scaleY, ty)) same = i;
    if (same >= 0 && copies[size_t(same)].spans) return;
    for (int i = 0; i < int(copies.size()); ++i) {
      const Copy& c = copies[size_t(i)];
      if (c.spans && (nearest < 0 || Distance(c, tx, ty) < Distance(copies[size_t(nearest)], tx, ty))) nearest = i;
    }
  };
  int same, nearest;
  find(same, nearest);
  if (same >= 0 && copies[size_t(same)].spans) {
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
    std::erase_if(copies, [&](const Copy& c) { return !c.spans && c.lastAsked < frame_ - 1; });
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
  size_t cost = size_t(float(image.width()) * std::max(1.0f, tx) * float(image.height()) * std::max(1.0f, ty));
  if (wanted.framesAsked < kSteadyFrames || (remadePixels_ > 0 && remadePixels_ + cost > kRemadePixelsPerFrame))
    return &copies[size_t(nearest)];
  remadePixels_ += cost;
  if (!Make(image, wanted, flipX, flipY)) return &copies[size_t(nearest)];
  // Sizes not drawn this frame or the last were left behind by a zoom: they go now.
  std::erase_if(copies, [&](Copy& c) {
    bool left = &c != &wanted && c.lastAsked < frame_ - 1;
    if (left) Drop(c);
    return left;
  });
  for (Copy& c : copies)
    if (Near(c.scaleX, tx) && Near(c.scaleY, ty)) return &c;
  return nullptr;
}

void SoftwareCopies::Size(const SpriteImage& image, float scaleX, float scaleY, bool flipX, bool flipY,
                          const FirstCopies* kept, Shaped& out) {
  int w = image.width(), h = image.height();
  out.w = std::max(1, int(std::lround(float(w) * scaleX)));
  out.h = std::max(1, int(std::lround(float(h) * scaleY)));
  out.sx = float(out.w) / float(w), out.sy = float(out.h) / float(h);
  out.spans = kept && !image.file().empty() ? kept->Find(image.file(), out.w, out.h, flipX, flipY) : nullptr;
  out.kept = out.spans != nullptr;
}

bool SoftwareCopies::Shape(SpriteImage& image, float scaleX, float scaleY, bool flipX, bool flipY,
                           const FirstCopies* kept, Shaped& out) {
  int w = image.width(), h = image.height();
  if (w <= 0 || h <= 0) return false;
  Size(image, scaleX, scaleY, flipX, flipY, kept, out);
  if (out.kept) return true;
  bool hadPixels = image.HasPixels();
  const std::vector<uint8_t>& full = image.Pixels();
  auto done = [&](bool ok) {
    if (!hadPixels) image.ReleasePixels();
    return ok;
  };
  if (full.size() < size_t(w) * size_t(h) * 4) return done(false);
  // The copy is made in the memory it is kept in.
  PixelWork::Buffer pixels(size_t(out.w) * size_t(out.h));
  if (pixels.size() == 0) return done(false);
  const bool mirrored = flipX || flipY, resized = out.w != w || out.h != h;
  std::vector<uint8_t> turned;
  if (mirrored && resized) turned = PixelWork::Mirror(full, w, h, flipX, flipY);
  const uint8_t* src = turned.empty() ? full.data() : turned.data();
  if (out.w > w || out.h > h)
    PixelWork::Enlarge(src, w, h, out.w, out.h, pixels.bytes());
  else if (resized)
    PixelWork::Shrink(src, w, h, out.w, out.h, pixels.bytes());
  else if (mirrored)
    PixelWork::Mirror(src, w, h, flipX, flipY, pixels.bytes());
  else
    std::memcpy(pixels.bytes(), src, pixels.size() * 4);
  turned = {};
  done(true);
  PixelWork::ToArgb(pixels);
  out.spans = std::make_shared<const SpanPicture>(std::move(pixels), out.w, out.h);
  return true;
}

bool SoftwareCopies::Upload(const Shaped& shaped, const SpriteImage& image, bool flipX, bool flipY, Copy& copy) {
  if (!shaped.spans) return false;
  if (frame_ == 1 && !keepPath_.empty()) {
    firstFrame_.Add({image.file(), flipX, flipY, shaped.spans});
    firstFrameMade_ = firstFrameMade_ || !shaped.kept;
  }
  copy.spans = shaped.spans;
  copy.w = shaped.w, copy.h = shaped.h;
  copy.sx = shaped.sx, copy.sy = shaped.sy;
  copy.lastAsked = frame_;
  heldBytes_ += copy.spans->pixelBytes();
  ++made_;
  return true;
}

SDL_Texture* SoftwareCopies::TextureOf(const Copy& copy) {
  if (copy.texture || !copy.spans) return copy.texture;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, copy.w, copy.h);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, scaleMode_);
  std::vector<Uint32> argb = copy.spans->Unpack();
  SDL_UpdateTexture(t, nullptr, argb.data(), copy.w * 4);
  copy.texture = t;
  heldBytes_ += size_t(copy.w) * size_t(copy.h) * 4;
  return t;
}

bool SoftwareCopies::Make(SpriteImage& image, Copy& copy, bool flipX, bool flipY) {
  Shaped shaped;
  return Shape(image, copy.scaleX, copy.scaleY, flipX, flipY, kept_.get(), shaped) &&
         Upload(shaped, image, flipX, flipY, copy);
}

size_t SoftwareCopies::textureCount() const {
  size_t n = 0;
  for (const auto& [key, picture] : pictures_)
    for (const Copy& c : picture.copies) n += c.spans ? 1 : 0;
  return n;
}
