/*
 * Draws a DrawList through an SDL renderer. Draw settles the ground layer, then sends the other
 * commands in list order through DrawOne, which sets the clip and picks the image, fill, mesh,
 * text or masked path. A hardware renderer takes images from atlas slots and redraws the whole
 * window; the software renderer takes unturned images from copies_ and, when the window surface
 * can be written directly, redraws only the rectangles that MeasurePieces finds changed. Direct
 * writes and SDL's queued drawing share that surface, so queued_ tells when a flush must come
 * first.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/render/Fonts.h"
#include "platform/io/Log.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/PixelWork.h"
#include "platform/sdl/SoftwareCopies.h"
#include "platform/render/ui/Text.h"

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
using PixelWork::kPad;

// Values outside 0 to 1 are held at the ends instead of wrapping round, and the rest is rounded:
// 0.5 gives 127.5, so 128.
Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void SetMods(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
}

// The software copy an image command is drawn from: none when it is turned.
bool SoftwareWant(const DrawCommand& c, SoftwareCopies::Want& want) {
  const Affine2D& m = c.transform;
  if (!c.image || !m.AxisAligned()) return false;
  // The scales go in without their signs, and the signs become flips: m.a = -0.5 asks for a copy
  // at half width, mirrored left to right.
  want = {c.image, std::fabs(m.a), std::fabs(m.d), m.a < 0, m.d < 0};
  return true;
}

// How much a map from image pixels to the screen enlarges (the larger side).
float DrawScale(const Affine2D& m) {
  // These are the lengths of the two mapped unit axes, so turning a picture does not change its
  // scale: a = 0, b = 2, c = -1, d = 0 gives 2.
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

}  // namespace

// One Text's rendered block, with the inputs it was rendered from so that Layout can tell when it
// is out of date. It owns its texture, so erasing the entry frees it. Draw looks every 60th frame
// and drops entries unused for more than 120 frames, so an idle one lasts 121 to 180 frames.
struct SdlRenderer::TextEntry {
  std::string text, font;
  int pixelSize = 0, wrap = 0, align = 0;
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  long lastUsed = 0;
  ~TextEntry() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  // An atlas page is square, so the smaller of the renderer's two limits counts. When no limit is
  // reported the default page size stands.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    pageSize_ = std::min(pageSize_, std::min(info.max_texture_width, info.max_texture_height));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The software renderer filters by copying through temporary surfaces on
  // every scaled draw; our copies are already shrunk to within half an
  // octave of their drawn size, so nearest sampling looks nearly the same there.
  bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  scaleMode_ = software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  // From here on, a non-null copies_ is what marks the software renderer for all other methods.
  if (software) copies_ = std::make_unique<SoftwareCopies>(renderer_, scaleMode_);
}

// The SDL renderer must still exist while this runs, since every step destroys textures made from
// it; renderer_ itself is not destroyed here. A slot on an atlas page owns no texture, which is
// why only slots with their own are visited.
SdlRenderer::~SdlRenderer() {
  texts_.clear();
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  copies_.reset();
  for (auto& [id, slot] : slots_)
    if (slot.own) SDL_DestroyTexture(slot.own);
  if (scratch_) SDL_DestroyTexture(scratch_);
  if (ground_) SDL_DestroyTexture(ground_);
  if (unit_) SDL_DestroyTexture(unit_);
}

SdlRenderer::Stats SdlRenderer::stats() const {
  Stats s;
  s.pages = int(pages_.size());
  // Slots whose image could not be read stay in slots_ and are counted too.
  s.images = int(slots_.size() + (copies_ ? copies_->textureCount() : 0));
  s.copiesMade = copies_ ? copies_->made() : 0;
  s.drawnShare = drawnShare_;
  s.texts = int(texts_.size());
  // Four bytes a pixel, whether or not the page is full: a page 1024 on a side counts 4 MiB. Text,
  // ground and scratch textures are not part of the sum.
  s.textureBytes = size_t(pages_.size()) * size_t(pageSize_) * size_t(pageSize_) * 4;
  if (copies_) s.textureBytes += copies_->textureBytes();
  for (auto& [id, slot] : slots_)
    if (slot.own) {
      int w = 0, h = 0;
      SDL_QueryTexture(slot.own, nullptr, nullptr, &w, &h);
      s.textureBytes += size_t(w) * size_t(h) * 4;
    }
  return s;
}

// Finds room for a w by h block and sets page, x and y only when it returns true. Existing shelves
// are tried first, then a new shelf on the same page, then the next page, and last a new page.
// False means the block is larger than a page or SDL could not make one. Shelves only fill up:
// nothing here takes space back.
bool SdlRenderer::Pack(int w, int h, int& page, int& x, int& y) {
  if (w > pageSize_ || h > pageSize_) return false;
  // Shelves: rows of a page, each as high as the first image put in it;
  // an image goes into the first row it fits (not much lower than the row).
  for (size_t p = 0; p < pages_.size(); ++p) {
    Page& pg = pages_[p];
    for (size_t s = 0; s < pg.shelves.size(); ++s) {
      auto [sy, sh] = pg.shelves[s];
      // The middle test limits waste to a quarter of the shelf's height: a shelf 40 high takes
      // heights 30 to 40, while 29 fails because 116 is less than 120.
      if (h <= sh && h * 4 >= sh * 3 && pg.shelfX[s] + w <= pageSize_) {
        page = int(p), x = pg.shelfX[s], y = sy;
        pg.shelfX[s] += w;
        return true;
      }
    }
    // The width needs no test here, because a new shelf is empty and the first line has already
    // refused anything wider than a page.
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
  // A new page starts transparent.
  std::vector<Uint32> clear(size_t(pageSize_) * size_t(pageSize_), 0);
  SDL_UpdateTexture(pg.texture, nullptr, clear.data(), pageSize_ * 4);
  pg.shelves.push_back({0, h});
  pg.shelfX.push_back(w);
  pg.nextY = h;
  pages_.push_back(std::move(pg));
  page = int(pages_.size()) - 1, x = 0, y = 0;
  return true;
}

// Makes an image ready ahead of its first draw by the same lookups drawing uses, and returns false
// if none can be had. For the software renderer this asks for the unmirrored copy only.
bool SdlRenderer::Upload(SpriteImage& image, float drawScale) {
  if (copies_) return copies_->Find({&image, drawScale, drawScale, false, false}) != nullptr;
  return SlotFor(&image, drawScale) != nullptr;
}

// Level n stands for a scale of 2 to the power -n/2. A draw scale of 0.6 gives level 1 (0.707),
// since level 2 (0.5) would have to be enlarged. The factor 0.999 lets a scale of 0.5 reach level
// 2 even if rounding leaves it a hair above. Scales of 1 and more give level 0.
int SdlRenderer::LevelFor(float drawScale) {
  // The smallest copy (in half octaves, down to 1/8) still drawn at or below its size.
  int level = 0;
  while (level < 6 && std::pow(2.0f, -float(level + 1) * 0.5f) >= drawScale * 0.999f) ++level;
  return level;
}

// Returns the stored copy of an image, making it on first use or when a sharper one is needed, and
// null when there is no image or it cannot be stored. The pointer leads into slots_, so don't keep
// it past a later call, which may replace the slot.
const SdlRenderer::Slot* SdlRenderer::SlotFor(SpriteImage* image, float drawScale) {
  if (!image) return nullptr;
  int level = LevelFor(drawScale);
  auto found = slots_.find(image->id());
  if (found != slots_.end()) {
    Slot& have = found->second;
    // A slot with neither a page nor its own texture records a failure, so a bad image is not
    // read, or its error logged, again on every frame.
    if (have.page < 0 && !have.own) return nullptr;  // could not be read
    // A lower level is a larger copy, so one made for a bigger draw also serves smaller ones.
    // Slots therefore only ever get sharper, and an image drawn at two sizes does not swap back
    // and forth.
    if (have.level <= level) return &have;
    // Drawn larger than its copy allows: store a sharper one (the old place stays unused).
    if (have.own) SDL_DestroyTexture(have.own);
    slots_.erase(found);
  }
  // Entered before the pixels are read, so that the early returns below leave the failure record
  // behind.
  Slot& slot = slots_[image->id()];
  slot.level = level;
  // Asked before Pixels() is called, so the end of the method can release only what this call
  // brought in and leave pixels that were already held.
  bool hadPixels = image->HasPixels();
  const std::vector<uint8_t>& full = image->Pixels();
  int w = image->width(), h = image->height();
  if (full.empty() || w <= 0 || h <= 0) return nullptr;
  std::vector<uint8_t> shrunk;
  if (level > 0) {
    float k = std::pow(2.0f, -float(level) * 0.5f);
    int ow = std::max(1, int(std::ceil(float(w) * k))), oh = std::max(1, int(std::ceil(float(h) * k)));
    shrunk = PixelWork::Shrink(full, w, h, ow, oh);
    // Rounding up makes the two ratios differ, so each is kept: 100 by 60 at level 1 becomes 71 by
    // 43, giving 0.71 and about 0.717. Source rectangles are later scaled by these and not by the
    // level's nominal 0.707.
    slot.sx = float(ow) / float(w), slot.sy = float(oh) / float(h);
    w = ow, h = oh;
  }
  slot.w = w, slot.h = h;
  std::vector<Uint32> pixels = PixelWork::Extrude(level > 0 ? shrunk : full, w, h);
  int page = -1, x = 0, y = 0;
  // The extruded pixels are kPad wider on each side, so room is asked for the padded size, while
  // slot.x and slot.y point past the border to the image's own first pixel.
  if (Pack(w + 2 * kPad, h + 2 * kPad, page, x, y)) {
    slot.page = page;
    slot.x = x + kPad;
    slot.y = y + kPad;
    SDL_Rect r{x, y, w + 2 * kPad, h + 2 * kPad};
    SDL_UpdateTexture(pages_[size_t(page)].texture, &r, pixels.data(), r.w * 4);
  } else {
    // Reached when the padded image is larger than a page, or when no new page could be made. The
    // slot then has its own texture, with the same padding, so the drawing code treats both kinds
    // alike.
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

// Pass only a slot that SlotFor returned: without a texture of its own, its page is used as an
// index into pages_ unchecked.
SDL_Texture* SdlRenderer::TextureOf(const Slot& slot) const {
  return slot.own ? slot.own : pages_[size_t(slot.page)].texture;
}

// Both MeasurePieces and SetClip take the clip from here, so the box that is measured and the cut
// that is drawn are rounded the same way.
SDL_Rect SdlRenderer::ClipRect(const DrawCommand& c) {
  return {int(std::floor(c.clip.x)), int(std::floor(c.clip.y)), int(std::ceil(c.clip.width)), int(std::ceil(c.clip.height))};
}

// Rectangles that only touch do not meet: columns 0 to 10 and 10 to 20 give the empty rectangle.
// Callers test w <= 0 for that, as width and height become zero together.
SDL_Rect SdlRenderer::Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Maps the four corners of a w by h area and takes the whole-pixel box round them. A span from
// 10.3 to 20.5 becomes 8 to 23, two pixels beyond the rounded edges. The distance limit also keeps
// the later casts to int in range.
SDL_Rect SdlRenderer::BoxOf(const Affine2D& m, float w, float h) {
  Vector2 p[4] = {m.Apply({0, 0}), m.Apply({w, 0}), m.Apply({0, h}), m.Apply({w, h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector2& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  // Far off (or not a number): nothing on the window.
  if (!(x0 > -1e6f && y0 > -1e6f && x1 < 1e6f && y1 < 1e6f)) return {};
  // Two pixels more each way: the renderer rounds edges its own way.
  int left = int(std::floor(x0)) - 2, top = int(std::floor(y0)) - 2;
  return {left, top, int(std::ceil(x1)) + 2 - left, int(std::ceil(y1)) + 2 - top};
}

// Combines the command's own clip with region_, the part being redrawn, and calls SDL only when
// the result changes. That works only while clip_ and clipOn_ match what SDL has: code that sets
// the clip directly must put it back or clear clipOn_.
void SdlRenderer::SetClip(const DrawCommand& c) {
  if (!c.clipped && !region_) {
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return;
  }
  SDL_Rect r = c.clipped ? ClipRect(c) : *region_;
  if (c.clipped && region_) r = Intersection(r, *region_);
  if (clipOn_ && std::memcmp(&r, &clip_, sizeof r) == 0) return;
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = r;
  clipOn_ = true;
}

void SdlRenderer::Draw(const DrawList& list) {
  ++frame_;
  if (copies_) {
    copies_->BeginFrame();
    wants_.clear();
    // Every unmasked, unturned image of the frame is gathered before anything is drawn, so that
    // copies_ sees all the wanted sizes together. Masked images are left out because DrawMasked
    // reads the image's own pixels.
    SoftwareCopies::Want want;
    for (const DrawCommand& c : list.commands)
      if (c.kind == DrawCommand::Kind::Image && c.maskMode == SpriteMaskInteraction::None && SoftwareWant(c, want))
        wants_.push_back(want);
    copies_->MakeFirstCopies(wants_);
    // Each picture's copies settle now (a size made for one sprite can
    // retire the stand-in given to another): measuring and drawing then see
    // the same copies.
    for (const SoftwareCopies::Want& w : wants_) copies_->Find(w);
  }
  const Color& bg = list.background;
  // The clears in GroundKept, GroundReady and below use this colour, and DrawFill changes it, so
  // it has to be set anew before them in each frame.
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  // Non-null only during a Draw that may write to the window's pixels itself. It is asked for
  // again each frame because SDL replaces the surface when the window is resized.
  window_ = copies_ ? DirectSurface() : nullptr;
  // Assumes that something is still waiting in SDL, so the first direct write of the frame flushes
  // before it.
  queued_ = true;
  bool ground = window_ ? GroundKept(list) : GroundReady(list);
  // Without a ground layer the ground commands are not lost: drawing then starts at 0 and they go
  // through DrawOne like the others.
  size_t first = ground ? size_t(list.groundCount) : 0;
  // A software window still shows the last frame: only what changed is drawn again.
  bool parts = false;
  if (window_) {
    MeasurePieces(list, first, ground);
    // Beyond a certain changed share the whole window is drawn in one pass, since the partial way
    // draws a command once for each rectangle it meets.
    parts = !tiles_.everything() && tiles_.changedShare() <= kMostChangedShare;
  } else {
    // This frame is not measured, so a later measured frame must not be compared with what was
    // remembered before it.
    tiles_.Forget();
    pieces_.clear();
  }
  drawnShare_ = parts ? tiles_.changedShare() : 1.0f;
  if (parts) {
    DrawChangedParts(list, first, ground);
  } else {
    // The ground layer covers the whole window: no clear under it.
    if (ground && window_)
      CopyGround(SDL_Rect{0, 0, window_->w, window_->h});
    else if (ground)
      SDL_RenderCopy(renderer_, ground_, nullptr, nullptr);
    else
      SDL_RenderClear(renderer_);
    for (size_t i = first; i < list.commands.size(); ++i) DrawOne(list, i);
  }
  window_ = nullptr;
  groundInWindow_ = measured_ = false;
  if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  // Run the queued drawing now: the frame is complete when Draw returns.
  SDL_RenderFlush(renderer_);
  queued_ = false;
  // Texts not drawn for a while go.
  if (frame_ % 60 == 0)
    std::erase_if(texts_, [this](const auto& kv) { return frame_ - kv.second->lastUsed > 120; });
}

// Draws one command inside the current clip and keeps queued_ true once anything has gone to SDL,
// so that the next direct write knows to flush.
void SdlRenderer::DrawOne(const DrawList& list, size_t i) {
  const DrawCommand& c = list.commands[i];
  SetClip(c);
  bool direct = false;
  // pieces_ keeps the last frame's entries until MeasurePieces refills it. GroundKept draws before
  // that, and measured_ stops it from using them.
  const Piece* piece = measured_ && i < pieces_.size() ? &pieces_[i] : nullptr;
  if (piece && piece->spans) {
    // Placed when it was measured.
    if (queued_) SDL_RenderFlush(renderer_);
    queued_ = false;
    piece->spans->Draw(piece->src, piece->dst.x, piece->dst.y, *window_, clipOn_ ? clip_ : SDL_Rect{0, 0, window_->w, window_->h},
                       piece->fade);
    return;
  }
  if (c.maskMode != SpriteMaskInteraction::None && c.kind == DrawCommand::Kind::Image)
    DrawMasked(list, c);
  else
    switch (c.kind) {
      case DrawCommand::Kind::Image: direct = DrawImage(c); break;
      case DrawCommand::Kind::Fill: DrawFill(c); break;
      case DrawCommand::Kind::Mesh: DrawMesh(list, c); break;
      case DrawCommand::Kind::Text: DrawText(c); break;
    }
  queued_ = queued_ || !direct;
}

// Gives each command a box and a value summing up its look, and lets tiles_ compare them with the
// last frame. The base value holds what concerns the whole window: the ground, the background, and
// the surface's address, pitch and format. Commands before first get blank pieces, because the
// ground key stands for them.
void SdlRenderer::MeasurePieces(const DrawList& list, size_t first, bool ground) {
  ChangedTiles::Look base;
  base.Add(ground).Add(ground ? list.groundKey : 0).Add(list.background);
  base.Add(window_->pixels).Add(window_->pitch).Add(window_->format->format);
  tiles_.Begin(window_->w, window_->h, base.value());
  pieces_.assign(list.commands.size(), Piece{});
  measured_ = true;
  for (size_t i = first; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    ChangedTiles::Look look;
    look.Add(c.kind).Add(c.maskMode).Add(c.clipped);
    Piece& piece = pieces_[i];
    SDL_Rect box = Measure(list, c, look, piece);
    if (c.clipped) {
      // The clip goes into the look as well as cutting the box, so a moved clip counts as a change
      // in its own right.
      look.Add(ClipRect(c));
      box = Intersection(box, ClipRect(c));
    }
    piece.box = box;
    tiles_.Add(box, look.value());
  }
  tiles_.Finish();
}

// Returns the box a command can touch, empty if it draws nothing, and adds to look whatever
// decides its pixels. It has to keep in step with the drawing methods: an input they use but that
// is not added here could change without its tiles being redrawn.
SDL_Rect SdlRenderer::Measure(const DrawList& list, const DrawCommand& c, ChangedTiles::Look& look, Piece& piece) {
  if (c.kind == DrawCommand::Kind::Image && c.maskMode == SpriteMaskInteraction::None && copies_) {
    // A software copy lands on whole pixels: moves smaller than a pixel change nothing.
    if (SoftwareCopies::Want want; SoftwareWant(c, want)) {
      const SoftwareCopies::Copy* soft = copies_->Find(want);
      SDL_Rect src{}, dst{};
      if (!soft || !Place(c, want, *soft, src, dst)) return {};
      look.Add(c.image->id()).Add(soft->spans.get()).Add(src).Add(dst);
      // The colour goes in as bytes, so a change too small to reach the screen, such as 0.999
      // against 1, redraws nothing.
      look.Add(std::array<Uint8, 4>{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)});
      if (DrawnStraight(c, *soft, src, dst)) {
        piece.spans = soft->spans;
        piece.src = src, piece.dst = dst, piece.fade = Byte(c.color.a);
      }
      // At equal sizes each pixel is copied as it is, so a cut cannot alter the pixels that
      // remain. Scaled pieces lack that and get the second pass in DrawChangedParts.
      piece.cutsExactly = dst.w == src.w && dst.h == src.h;
      return dst;
    }
  }
  look.Add(c.color).Add(c.transform).Add(c.src);
  piece.cutsExactly = c.maskMode != SpriteMaskInteraction::None || (c.kind == DrawCommand::Kind::Fill && c.transform.AxisAligned());
  if (c.kind == DrawCommand::Kind::Fill) return BoxOf(c.transform, 1.0f, 1.0f);
  if (c.kind == DrawCommand::Kind::Text) {
    Affine2D m;
    // Uses the same Layout as DrawText, so the text is rendered here if need be and the draw that
    // follows finds it in texts_.
    const TextEntry* e = Layout(c, m);
    if (!e) return {};
    look.Add(std::string_view(e->text)).Add(std::string_view(e->font)).Add(e->pixelSize).Add(e->wrap).Add(e->align).Add(m);
    SDL_Rect unit;
    piece.cutsExactly = UnitCopy(m, float(e->w), float(e->h), unit);
    SDL_Rect box = BoxOf(m, float(e->w), float(e->h));
    if (Truncated(c, m)) box = Intersection(box, TruncateBox(c));
    return box;
  }
  look.Add(c.image ? c.image->id() : uint64_t(0));
  // Where its texture's pixels are (a sharper copy may take the place of a blurred one).
  auto addSlot = [&look](const Slot* slot) {
    look.Add(slot ? slot->own : nullptr).Add(slot ? std::array<int, 4>{slot->page, slot->x, slot->y, slot->level} : std::array<int, 4>{});
  };
  if (c.kind == DrawCommand::Kind::Mesh) {
    if (c.vertexCount <= 0) return {};
    addSlot(SlotFor(c.image, MeshScale(list, c)));
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < c.vertexCount; ++i) {
      const DrawVertex& v = list.vertices[size_t(c.vertexFirst + i)];
      look.Add(v);
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return BoxOf(Affine2D::Translate(x0, y0), x1 - x0, y1 - y0);
  }
  if (c.maskMode != SpriteMaskInteraction::None) {
    // A masked sprite depends on its masks as much as on itself, so a moved mask or a new cutoff
    // changes its look. No slot is asked for, since DrawMasked works from image pixels.
    for (int i = 0; i < c.maskCount; ++i) {
      const DrawMask& mask = list.masks[size_t(c.maskFirst + i)];
      look.Add(mask.image ? mask.image->id() : uint64_t(0)).Add(mask.src).Add(mask.transform).Add(mask.alphaCutoff);
    }
  } else {
    addSlot(SlotFor(c.image, DrawScale(c.transform)));
  }
  return BoxOf(c.transform, c.src.width, c.src.height);
}

void SdlRenderer::DrawChangedParts(const DrawList& list, size_t first, bool ground) {
  // Each changed rectangle back to the ground (or the background) first,
  // then everything over it, in order, cut to it.
  const std::vector<SDL_Rect>& rects = tiles_.rects();
  if (queued_) SDL_RenderFlush(renderer_);
  queued_ = false;
  const Color& bg = list.background;
  Uint32 background = SDL_MapRGBA(window_->format, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  for (const SDL_Rect& r : rects) SetBase(r, ground, background);
  for (size_t i = first; i < list.commands.size(); ++i) {
    tiles_.RectsMeeting(pieces_[i].box, meeting_);
    // A command that meets several changed rectangles is drawn once in each. The outer loop stays
    // in list order, so within any rectangle the overlaps come out as in a full draw.
    for (int r : meeting_) {
      region_ = &rects[size_t(r)];
      DrawOne(list, i);
    }
  }
  // A shape SDL scales or turns samples otherwise once cut: where one meets a
  // changed tile, its whole box is drawn again after them, from the ground up.
  // Boxes that overlap go as one, and so does any other such shape a box
  // would cut.
  uncut_.clear();
  inexact_.clear();
  for (size_t i = first; i < list.commands.size(); ++i)
    if (!pieces_[i].cutsExactly && pieces_[i].box.w > 0)
      (tiles_.Meets(pieces_[i].box) ? uncut_ : inexact_).push_back(pieces_[i].box);
  // Repeats until no box grows, since a grown box may reach one it missed before. With 0 to 10 in
  // uncut_ and 18 to 30, then 8 to 20 in inexact_, the first round takes only the second, making 0
  // to 20; the next round takes the other, making 0 to 30.
  for (bool grown = !uncut_.empty(); grown;) {
    grown = false;
    for (size_t a = 0; a < uncut_.size(); ++a) {
      auto takes = [&](const SDL_Rect& box) {
        if (Intersection(uncut_[a], box).w <= 0) return false;
        SDL_UnionRect(&uncut_[a], &box, &uncut_[a]);
        return grown = true;
      };
      std::erase_if(inexact_, takes);
      // Runs from the back, so erasing an entry does not shift the ones still to be tested.
      for (size_t b = uncut_.size(); b-- > a + 1;)
        if (takes(uncut_[b])) uncut_.erase(uncut_.begin() + std::ptrdiff_t(b));
    }
  }
  for (SDL_Rect& box : uncut_) {
    // BoxOf may reach outside the window, and SetBase writes rows by plain pointer arithmetic
    // without a bounds check, so the box must be cut first.
    box = Intersection(box, SDL_Rect{0, 0, window_->w, window_->h});
    if (box.w <= 0) continue;
    region_ = nullptr;
    SetBase(box, ground, background);
    region_ = &box;
    for (size_t i = first; i < list.commands.size(); ++i)
      if (Intersection(pieces_[i].box, box).w > 0) DrawOne(list, i);
  }
  // region_ pointed at entries of tiles_ and uncut_, which change with the next frame; left set,
  // it would also go on cutting later draws.
  region_ = nullptr;
}

void SdlRenderer::SetBase(const SDL_Rect& r, bool ground, Uint32 background) {
  if (ground) {
    CopyGround(r);
    return;
  }
  if (queued_) SDL_RenderFlush(renderer_);
  queued_ = false;
  for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(WindowRow(y) + r.x, r.w, background);
}

// The pitch is in bytes and may exceed four times the width, so the step to the row is made on
// bytes before the cast to pixels.
Uint32* SdlRenderer::WindowRow(int y) const {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(window_->pixels) + size_t(y) * size_t(window_->pitch));
}

bool SdlRenderer::GroundKept(const DrawList& list) {
  if (list.groundCount <= 0) return false;
  size_t rowPixels = size_t(window_->pitch) / 4, size = rowPixels * size_t(window_->h);
  // The width is compared as well as the size, because 800 by 600 and 600 by 800 can both come to
  // 480000 pixels while their rows differ.
  if (keptKey_ == list.groundKey && groundPixels_.size() == size && keptW_ == window_->w) return true;
  // A new view (or a changed ground): drawn into the window, then kept.
  SDL_RenderClear(renderer_);
  for (int i = 0; i < list.groundCount; ++i) DrawOne(list, size_t(i));
  if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  // The ground drawn through SDL must have reached the surface before its pixels are read back
  // below; otherwise the kept copy would lack it.
  SDL_RenderFlush(renderer_);
  queued_ = false;
  const Uint32* pixels = WindowRow(0);
  groundPixels_.assign(pixels, pixels + size);
  keptKey_ = list.groundKey;
  keptW_ = window_->w;
  groundInWindow_ = true;
  return true;
}

void SdlRenderer::CopyGround(const SDL_Rect& r) {
  // Already there when it was drawn this frame. Plain stores: what is drawn
  // next reads these pixels again.
  if (groundInWindow_) return;
  if (queued_) SDL_RenderFlush(renderer_);
  queued_ = false;
  size_t rowPixels = size_t(window_->pitch) / 4;
  for (int y = r.y; y < r.y + r.h; ++y)
    std::copy_n(groundPixels_.data() + size_t(y) * rowPixels + size_t(r.x), size_t(r.w), WindowRow(y) + r.x);
}

// Partial redrawing relies on the window still showing the last frame, so this drops what is
// remembered of that frame when it no longer holds.
void SdlRenderer::ForgetWindow() { tiles_.Forget(); }

SDL_Surface* SdlRenderer::DirectSurface() const {
  // A software renderer draws into its window's surface: pictures can go
  // there themselves when its pixels are plain 32-bit words.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  // A surface that needs locking may not be touched through its pixel pointer alone. On null, Draw
  // goes through SDL for the whole frame and measures nothing.
  if (!surface || SDL_MUSTLOCK(surface) || !SpanPicture::Draws(surface->format->format)) return nullptr;
  return surface;
}

// Makes sure ground_ exists at the renderer's present output size. False means the size or a
// target texture could not be had, and Draw then draws the ground commands every frame.
bool SdlRenderer::GroundLayer() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (ground_ && groundW_ == w && groundH_ == h) return true;
  if (ground_) SDL_DestroyTexture(ground_);
  ground_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  groundW_ = w, groundH_ = h;
  // The key described the content of the old texture, so it goes with it.
  groundKey_ = 0;
  if (!ground_) return false;
  // Copied as it is, over whatever the window held.
  SDL_SetTextureBlendMode(ground_, SDL_BLENDMODE_NONE);
  return true;
}

bool SdlRenderer::GroundReady(const DrawList& list) {
  if (list.groundCount <= 0 || !GroundLayer()) return false;
  if (groundKey_ != list.groundKey) {
    // A new view (or a changed ground): draw it once into the layer.
    if (SDL_SetRenderTarget(renderer_, ground_) != 0) return false;
    // The clip is cleared on entering the layer and again before leaving it, so that a clip set
    // for a ground command does not carry over and clipOn_ stays true to SDL.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_RenderClear(renderer_);
    for (int i = 0; i < list.groundCount; ++i) {
      const DrawCommand& c = list.commands[size_t(i)];
      SetClip(c);
      // These go to DrawImage whatever their kind or mask, so the first groundCount commands of a
      // list have to be plain images.
      DrawImage(c);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    groundKey_ = list.groundKey;
  }
  return true;
}

// Covers the window with one opaque copy and finishes it at once. The texture is kept between
// calls and made again only when the output size differs.
void SdlRenderer::CopyWindowOpaque() {
  // A window-sized layer in the renderer's usual format, made for this only.
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  int uw = 0, uh = 0;
  if (unit_) SDL_QueryTexture(unit_, nullptr, nullptr, &uw, &uh);
  if (!unit_ || uw != w || uh != h) {
    if (unit_) SDL_DestroyTexture(unit_);
    unit_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!unit_) return;
    std::vector<Uint32> grey(size_t(w) * size_t(h), 0xff808080u);
    SDL_UpdateTexture(unit_, nullptr, grey.data(), w * 4);
    SDL_SetTextureBlendMode(unit_, SDL_BLENDMODE_NONE);
  }
  // The copy paints over everything the last frame left, so the next Draw must not build on it.
  tiles_.Forget();
  SDL_RenderCopy(renderer_, unit_, nullptr, nullptr);
  SDL_RenderFlush(renderer_);
}

// Tells whether a map keeps a w by h texture at its own size, within 0.01 pixel, and gives its
// whole-pixel place. Mirrored maps fail by themselves, as their mapped width or height is
// negative. It answers false without copies_, so hardware drawing keeps its fractional positions.
bool SdlRenderer::UnitCopy(const Affine2D& m, float w, float h, SDL_Rect& dst) const {
  if (!copies_ || !m.AxisAligned()) return false;
  Vector2 p0 = m.Apply({0, 0}), p1 = m.Apply({w, h});
  if (std::fabs(p1.x - p0.x - w) > 0.01f || std::fabs(p1.y - p0.y - h) > 0.01f) return false;
  // Whole pixels, as the software renderer itself takes a place.
  dst = {int(p0.x), int(p0.y), int(std::lround(w)), int(std::lround(h))};
  return true;
}

// Draws the src part of a texture so that it fills the local area from 0,0 to w,h mapped by m. src
// counts the texture's pixels and w, h the map's own units, so a shrunk copy still fills the full
// place.
void SdlRenderer::DrawTexture(SDL_Texture* t, SDL_Rect src, const Affine2D& m, float w, float h, Color color) {
  SetMods(t, color);
  if (SDL_Rect dst; UnitCopy(m, w, h, dst)) {
    // Unscaled: cut to a changed part, it shows what drawing it whole shows there.
    SDL_RenderCopy(renderer_, t, &src, &dst);
    return;
  }
  if (m.AxisAligned()) {
    Vector2 p0 = m.Apply({0, 0}), p1 = m.Apply({w, h});
    int flip = SDL_FLIP_NONE;
    // SDL wants a positive size, so swapped corners become a flip: edges mapped to 50 and 10 give
    // a place 40 wide starting at 10, flipped.
    if (p1.x < p0.x) std::swap(p0.x, p1.x), flip |= SDL_FLIP_HORIZONTAL;
    if (p1.y < p0.y) std::swap(p0.y, p1.y), flip |= SDL_FLIP_VERTICAL;
    SDL_FRect dst{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer_, t, &src, &dst);
    else
      SDL_RenderCopyExF(renderer_, t, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  // Rotated: a rectangle of the mapped size turned about its centre; a
  // mirrored map is a horizontal flip of an unmirrored one.
  float ax = m.a, bx = m.b;
  int flip = SDL_FLIP_NONE;
  // A negative determinant means the map mirrors. Turning the x axis round makes up for the
  // horizontal flip, so a top-to-bottom mirror comes out as that flip plus half a turn, which is
  // the same picture.
  if (m.Determinant() < 0) {
    ax = -ax, bx = -bx;
    flip = SDL_FLIP_HORIZONTAL;
  }
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  Vector2 centre = m.Apply({w * 0.5f, h * 0.5f});
  // Built round the mapped centre because SDL turns the rectangle about its own centre when no
  // other point is given.
  SDL_FRect dst{centre.x - w * sx * 0.5f, centre.y - h * sy * 0.5f, w * sx, h * sy};
  double angle = std::atan2(bx, ax) * 180.0 / 3.14159265358979;
  SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
}

// Works out which pixels of a software copy go to which whole pixels of the window, for both
// Measure and DrawImage. It returns false when the place rounds to no width or no height.
bool SdlRenderer::Place(const DrawCommand& c, const SoftwareCopies::Want& want, const SoftwareCopies::Copy& soft, SDL_Rect& src,
                        SDL_Rect& dst) {
  // The part in the mirrored copy, in the copy's pixels.
  float iw = float(c.image->width()), ih = float(c.image->height());
  // In a mirrored copy the part lies at the opposite side: in an image 100 wide, a part from 10 to
  // 40 starts at 60.
  float sx0 = want.flipX ? iw - c.src.xMax() : c.src.x, sy0 = want.flipY ? ih - c.src.yMax() : c.src.y;
  int x0 = int(std::lround(sx0 * soft.sx)), y0 = int(std::lround(sy0 * soft.sy));
  int x1 = int(std::lround((sx0 + c.src.width) * soft.sx)), y1 = int(std::lround((sy0 + c.src.height) * soft.sy));
  src = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  Vector2 p0 = c.transform.Apply({0, 0}), p1 = c.transform.Apply({c.src.width, c.src.height});
  // Edges rounded one by one, so the parts of a sliced picture meet without seams.
  int dx0 = int(std::lround(std::min(p0.x, p1.x))), dx1 = int(std::lround(std::max(p0.x, p1.x)));
  int dy0 = int(std::lround(std::min(p0.y, p1.y))), dy1 = int(std::lround(std::max(p0.y, p1.y)));
  if (dx1 <= dx0 || dy1 <= dy0) return false;
  dst = {dx0, dy0, dx1 - dx0, dy1 - dy0};
  // At the copy's own size this is a plain copy; otherwise a scaled one.
  if (std::abs(dst.w - src.w) <= 1 && std::abs(dst.h - src.h) <= 1) {
    // Off by a rounding pixel: take one more of the copy if it has one, else draw one less.
    if (src.x + dst.w <= soft.w) src.w = dst.w; else dst.w = src.w;
    // For example, a source 20 high for a place 21 high becomes 21 if the copy has another row,
    // and otherwise the place shrinks to 20. Either way the sizes end up equal, as DrawnStraight
    // requires.
    if (src.y + dst.h <= soft.h) src.h = dst.h; else dst.h = src.h;
  }
  return true;
}

// Measure and DrawImage share this test, so both make the same choice. The span drawing takes a
// fade but no colour, which is why a tinted picture goes through SDL instead.
bool SdlRenderer::DrawnStraight(const DrawCommand& c, const SoftwareCopies::Copy& soft, const SDL_Rect& src, const SDL_Rect& dst) const {
  // Untinted (perhaps faded) at its own size: the same pixels the renderer would blit, drawn here without it.
  bool tinted = Byte(c.color.r) != 255 || Byte(c.color.g) != 255 || Byte(c.color.b) != 255;
  return window_ && soft.spans && !tinted && dst.w == src.w && dst.h == src.h;
}

// Returns true when it has put nothing into SDL's queue, either because the pixels were written
// directly or because there was nothing to draw, and false when SDL still has the draw waiting.
// DrawOne sets queued_ by this.
bool SdlRenderer::DrawImage(const DrawCommand& c) {
  SoftwareCopies::Want want;
  if (copies_ && SoftwareWant(c, want)) {
    const SoftwareCopies::Copy* soft = copies_->Find(want);
    SDL_Rect src, dst;
    if (!soft || !Place(c, want, *soft, src, dst)) return true;
    if (DrawnStraight(c, *soft, src, dst)) {
      if (queued_) SDL_RenderFlush(renderer_);
      queued_ = false;
      soft->spans->Draw(src, dst.x, dst.y, *window_, clipOn_ ? clip_ : SDL_Rect{0, 0, window_->w, window_->h}, Byte(c.color.a));
      return true;
    }
    SDL_Texture* texture = copies_->TextureOf(*soft);
    if (!texture) return true;
    SetMods(texture, c.color);
    SDL_RenderCopy(renderer_, texture, &src, &dst);
    return false;
  }
  const Slot* slot = SlotFor(c.image, DrawScale(c.transform));
  if (!slot) return true;
  // The part is given in image pixels, so it is scaled to the stored copy and moved to the slot: x
  // 40 at a ratio of 0.71 is 28, and with the slot at 102 it is 130.
  int x0 = int(std::lround(c.src.x * slot->sx)), y0 = int(std::lround(c.src.y * slot->sy));
  int x1 = int(std::lround(c.src.xMax() * slot->sx)), y1 = int(std::lround(c.src.yMax() * slot->sy));
  SDL_Rect src{slot->x + x0, slot->y + y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  DrawTexture(TextureOf(*slot), src, c.transform, c.src.width, c.src.height, c.color);
  return false;
}

// The transform maps a unit square onto the screen. Upright fills use SDL's rectangle; turned ones
// become two triangles that share the diagonal from corner 0 to corner 2.
void SdlRenderer::DrawFill(const DrawCommand& c) {
  const Affine2D& m = c.transform;
  if (m.AxisAligned()) {
    Vector2 p0 = m.Apply({0, 0}), p1 = m.Apply({1, 1});
    SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  SDL_Color col{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
  Vector2 p[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({1, 1}), m.Apply({0, 1})};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, col, {0, 0}};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// Estimates how much a mesh enlarges its image from neighbouring vertices, keeping the largest
// ratio: 30 screen pixels over 60 image pixels is 0.5. Pairs at most one image pixel apart are
// passed over, as dividing by so little would give wild values. With no usable pair it answers 1,
// the full-size copy.
float SdlRenderer::MeshScale(const DrawList& list, const DrawCommand& c) {
  float scale = 0.0f;
  for (int i = 0; i + 1 < c.vertexCount; ++i) {
    const DrawVertex& a = list.vertices[size_t(c.vertexFirst + i)];
    const DrawVertex& b = list.vertices[size_t(c.vertexFirst + i + 1)];
    float du = Vector2::Distance(a.uv, b.uv);
    if (du > 1.0f) scale = std::max(scale, Vector2::Distance(a.position, b.position) / du);
  }
  return scale > 0.0f ? scale : 1.0f;
}

void SdlRenderer::DrawMesh(const DrawList& list, const DrawCommand& c) {
  if (c.vertexCount <= 0) return;
  const Slot* slot = SlotFor(c.image, MeshScale(list, c));
  if (!slot) return;

  SDL_Texture* t = TextureOf(*slot);
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  meshScratch_.clear();
  for (int i = 0; i < c.vertexCount; ++i) {
    const DrawVertex& d = list.vertices[size_t(c.vertexFirst + i)];
    // Keep inside the image's own pixels so filtering does not reach the padding's far side.
    float u = std::clamp(d.uv.x, c.src.x, c.src.xMax()) * slot->sx, v = std::clamp(d.uv.y, c.src.y, c.src.yMax()) * slot->sy;
    // SDL takes texture positions as fractions of the whole texture, page included: a slot at 102
    // plus 26 on a page 1024 wide gives 0.125.
    meshScratch_.push_back(SDL_Vertex{{d.position.x, d.position.y},
                                      {Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a)},
                                      {(float(slot->x) + u) / float(tw), (float(slot->y) + v) / float(th)}});
  }
  // The page is shared with images whose tint SetMods left on it. The mesh carries its colours in
  // the vertices, so the page's own are set back to neutral.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderGeometry(renderer_, t, meshScratch_.data(), int(meshScratch_.size()), nullptr, 0);
}

// Finds or renders the text block and sets m to the map from its pixels to the screen; m is left
// alone when it returns null. Entries are keyed by the Text's address, and comparing the stored
// inputs catches both edits and another Text at the same address. After a failure the texture
// stays null, so the next call tries again.
SdlRenderer::TextEntry* SdlRenderer::Layout(const DrawCommand& c, Affine2D& m) {
  const Text& t = *c.text;
  float scale = c.textScale > 0 ? c.textScale : 1.0f;
  float boxW = c.src.width * scale, boxH = c.src.height * scale;
  bool wrap = t.horizontalOverflow == Text::HorizontalWrapMode::Wrap;
  std::string font = t.fontName();
  int px = t.DrawnSize(boxW, boxH, scale);
  // SDL_ttf takes 0 as breaking at newlines only, so a box less than a pixel wide must still ask
  // for 1 to keep wrapping on.
  int wrapPx = wrap ? std::max(1, int(std::floor(boxW))) : 0;
  // The alignment counts through a three by three grid row by row: 5 gives column 2 and row 1, so
  // right and middle.
  int halign = int(t.alignment) % 3, valign = int(t.alignment) / 3;

  auto& entry = texts_[&t];
  if (!entry) entry = std::make_unique<TextEntry>();
  TextEntry& e = *entry;
  e.lastUsed = frame_;
  if (!e.texture || e.text != t.text || e.font != font || e.pixelSize != px || e.wrap != wrapPx || e.align != halign) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.text = t.text, e.font = font, e.pixelSize = px, e.wrap = wrapPx, e.align = halign;
    TTF_Font* f = FontCache::Get(font, px);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, halign == 0 ? TTF_WRAPPED_ALIGN_LEFT : halign == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
    // Rendered in white, so the colour can be applied when drawing and a change of colour does not
    // need a new texture.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, t.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapPx));
    if (!s) return nullptr;
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.w = s->w, e.h = s->h;
    SDL_FreeSurface(s);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  if (!e.texture) return nullptr;
  // Place the block in the box by the alignment, in box pixels, then map.
  float ox = (boxW - float(e.w)) * float(halign) * 0.5f;
  float oy = (boxH - float(e.h)) * float(valign) * 0.5f;
  m = c.transform * Affine2D::Scale(1.0f / scale, 1.0f / scale) * Affine2D::Translate(ox, oy);
  return &e;
}

// A turned text is not cut, because SDL's clip is an upright rectangle.
bool SdlRenderer::Truncated(const DrawCommand& c, const Affine2D& m) {
  return c.text->verticalOverflow == Text::VerticalWrapMode::Truncate && m.AxisAligned();
}

SDL_Rect SdlRenderer::TruncateBox(const DrawCommand& c) {
  Vector2 a = c.transform.Apply({0, 0}), b = c.transform.Apply({c.src.width, c.src.height});
  return {int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))), int(std::ceil(std::fabs(b.x - a.x))),
          int(std::ceil(std::fabs(b.y - a.y)))};
}

void SdlRenderer::DrawText(const DrawCommand& c) {
  Affine2D m;
  const TextEntry* e = Layout(c, m);
  if (!e) return;
  if (Truncated(c, m)) {
    // Only what fits in the box shows.
    SDL_Rect box = TruncateBox(c);
    if (clipOn_) box = Intersection(box, clip_);
    if (box.w <= 0) return;
    // Set past SetClip, so the clip that clip_ and clipOn_ describe is put back below; otherwise
    // the next SetClip could take the text's box for its own.
    SDL_RenderSetClipRect(renderer_, &box);
    DrawTexture(e->texture, SDL_Rect{0, 0, e->w, e->h}, m, float(e->w), float(e->h), c.color);
    if (clipOn_)
      SDL_RenderSetClipRect(renderer_, &clip_);
    else
      SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  DrawTexture(e->texture, SDL_Rect{0, 0, e->w, e->h}, m, float(e->w), float(e->h), c.color);
}

// Builds the visible part of a masked sprite pixel by pixel in maskPixels_ and draws it as one
// picture. Each screen pixel is mapped back into the sprite and into the masks by their inverse
// transforms, so scaled and turned ones need no separate handling.
void SdlRenderer::DrawMasked(const DrawList& list, const DrawCommand& c) {
  // The sprite's screen box, cut to the screen.
  int sw = 0, sh = 0;
  SDL_GetRendererOutputSize(renderer_, &sw, &sh);
  const Affine2D& m = c.transform;
  Vector2 p[4] = {m.Apply({0, 0}), m.Apply({c.src.width, 0}), m.Apply({0, c.src.height}), m.Apply({c.src.width, c.src.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  int bx = std::max(0, int(std::floor(x0))), by = std::max(0, int(std::floor(y0)));
  int bw = std::min(sw, int(std::ceil(x1))) - bx, bh = std::min(sh, int(std::ceil(y1))) - by;
  if (bw <= 0 || bh <= 0) return;
  const std::vector<uint8_t>& px = c.image->Pixels();
  if (px.empty()) return;
  int iw = c.image->width();
  Affine2D inv = m.Inverse();
  struct MaskView {
    const std::vector<uint8_t>* pixels;
    int width;
    Rect src;
    Affine2D inv;
    int cutoff;
  };
  std::vector<MaskView> masks;
  for (int i = 0; i < c.maskCount; ++i) {
    const DrawMask& dm = list.masks[size_t(c.maskFirst + i)];
    const std::vector<uint8_t>& mp = dm.image->Pixels();
    // A mask without pixels covers nothing: if no other remains, a sprite shown inside masks
    // vanishes and one shown outside them appears whole.
    if (mp.empty()) continue;
    // A cutoff of 0.5 becomes 127, and the test below is strict, so mask alpha counts from 128 up.
    masks.push_back({&mp, dm.image->width(), dm.src, dm.transform.Inverse(), int(dm.alphaCutoff * 255.0f)});
  }
  bool wantInside = c.maskMode == SpriteMaskInteraction::VisibleInsideMask;
  maskPixels_.assign(size_t(bw) * size_t(bh), 0);
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw; ++x) {
      // The middle of the pixel is tested, not its corner.
      Vector2 screen{float(bx + x) + 0.5f, float(by + y) + 0.5f};
      Vector2 s = inv.Apply(screen);
      // Also keeps the pixel index below within the sprite's own part of the image.
      if (s.x < 0 || s.y < 0 || s.x >= c.src.width || s.y >= c.src.height) continue;
      const uint8_t* q = px.data() + (size_t(c.src.y + s.y) * size_t(iw) + size_t(c.src.x + s.x)) * 4;
      if (q[3] == 0) continue;
      bool inside = false;
      for (const MaskView& mv : masks) {
        Vector2 u = mv.inv.Apply(screen);
        if (u.x < 0 || u.y < 0 || u.x >= mv.src.width || u.y >= mv.src.height) continue;
        const uint8_t* mq = mv.pixels->data() + (size_t(mv.src.y + u.y) * size_t(mv.width) + size_t(mv.src.x + u.x)) * 4;
        if (mq[3] > mv.cutoff) {
          inside = true;
          break;
        }
      }
      if (inside != wantInside) continue;
      // Reorders the image's red, green, blue, alpha bytes into the alpha-first word of kFormat.
      // Pixels passed over stay 0, which is transparent.
      maskPixels_[size_t(y) * size_t(bw) + size_t(x)] = Uint32(q[3]) << 24 | Uint32(q[0]) << 16 | Uint32(q[1]) << 8 | Uint32(q[2]);
    }
  }
  if (!scratch_ || scratchW_ < bw || scratchH_ < bh) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    // The texture only grows, each side by itself: after 100 by 50, a need for 60 by 80 makes it
    // 100 by 80, so sprites of varying shapes soon stop causing new ones.
    scratchW_ = std::max(scratchW_, bw), scratchH_ = std::max(scratchH_, bh);
    scratch_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
    if (!scratch_) return;
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  }
  SDL_Rect area{0, 0, bw, bh};
  SDL_UpdateTexture(scratch_, &area, maskPixels_.data(), bw * 4);
  SetMods(scratch_, c.color);
  SDL_Rect dst{bx, by, bw, bh};
  SDL_RenderCopy(renderer_, scratch_, &area, &dst);
  // The scratch texture is reused by the next masked sprite: draw this one now.
  SDL_RenderFlush(renderer_);
}
