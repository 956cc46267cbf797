#include "platform/sdl/SdlRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/render/ui/Text.h"
#include "platform/sdl/DrawHelpers.h"

using DrawHelpers::Byte;
using DrawHelpers::ClipRect;
using DrawHelpers::Intersection;

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Color Colour(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), texts_(renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The software renderer filters by copying through temporary surfaces on
  // every scaled draw; our copies are already shrunk to within half an
  // octave of their drawn size, so nearest sampling looks nearly the same there.
  bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  scaleMode_ = software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  atlas_ = std::make_unique<Atlas>(renderer_, scaleMode_);
  if (software) copies_ = std::make_unique<SoftwareCopies>(renderer_, scaleMode_);
}

SdlRenderer::~SdlRenderer() {
  if (scratch_) SDL_DestroyTexture(scratch_);
  if (ground_) SDL_DestroyTexture(ground_);
  if (unit_) SDL_DestroyTexture(unit_);
}

SdlRenderer::Stats SdlRenderer::stats() const {
  Stats s;
  s.pages = atlas_->pageCount();
  s.images = int(atlas_->imageCount() + (copies_ ? copies_->textureCount() : 0));
  s.copiesMade = copies_ ? copies_->made() : 0;
  s.drawnShare = compositor_.drawnShare();
  s.texts = int(texts_.size());
  s.textureBytes = atlas_->textureBytes();
  if (copies_) s.textureBytes += copies_->textureBytes();
  return s;
}

bool SdlRenderer::Upload(SpriteImage& image, float drawScale) {
  if (copies_) return copies_->Find({&image, drawScale, drawScale, false, false}) != nullptr;
  return atlas_->SlotFor(&image, drawScale) != nullptr;
}

SDL_Rect SdlRenderer::BoxOf(const Affine2D& m, float w, float h) {
  Vector2 p[4] = {m.Apply({0, 0}), m.Apply({w, 0}), m.Apply({0, h}), m.Apply({w, h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector2& q : p)
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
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
    int windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer_, &windowW, &windowH);
    copies_->BeginFrame(kCopiesBudgetWindows * size_t(std::max(windowW, 1)) * size_t(std::max(windowH, 1)) * 4);
    wants_.clear();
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
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  window_ = copies_ ? SoftwareCompositor::DirectSurface(renderer_) : nullptr;
  compositor_.Begin(window_);
  queued_ = true;
  bool ground = window_ ? GroundKept(list) : GroundReady(list);
  size_t first = ground ? size_t(list.groundCount) : 0;
  // A software window still shows the last frame: only what changed is drawn again.
  bool parts = window_ && compositor_.MeasurePieces(list, first, ground, *this);
  if (parts) {
    compositor_.DrawChangedParts(list, first, ground, *this);
    region_ = nullptr;
  } else {
    // The ground layer covers the whole window: no clear under it.
    if (ground && window_)
      compositor_.CopyGround(SDL_Rect{0, 0, window_->w, window_->h}, *this);
    else if (ground)
      SDL_RenderCopy(renderer_, ground_, nullptr, nullptr);
    else
      SDL_RenderClear(renderer_);
    for (size_t i = first; i < list.commands.size(); ++i)
      if (!compositor_.Hidden(i)) DrawOne(list, i);
  }
  window_ = nullptr;
  compositor_.End();
  if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  // Run the queued drawing now: the frame is complete when Draw returns.
  SDL_RenderFlush(renderer_);
  queued_ = false;
  if (copies_) copies_->EndFrame();
  // Texts not drawn for a while go.
  if (frame_ % 60 == 0) texts_.Sweep(frame_);
}

void SdlRenderer::Paint(const DrawList& list, size_t i, const SDL_Rect& region) {
  region_ = &region;
  DrawOne(list, i);
}

void SdlRenderer::Flush() {
  if (queued_) SDL_RenderFlush(renderer_);
  queued_ = false;
}

void SdlRenderer::DrawOne(const DrawList& list, size_t i) {
  const DrawCommand& c = list.commands[i];
  SetClip(c);
  bool direct = false;
  const SoftwareCompositor::Piece* piece = compositor_.PieceOf(i);
  if (piece && piece->spans) {
    // Placed when it was measured.
    DrawSpans(c, *piece->spans, piece->src, piece->dst, piece->straight, piece->colour);
    return;
  }
  if (c.maskMode != SpriteMaskInteraction::None && c.kind == DrawCommand::Kind::Image)
    DrawMasked(list, c);
  else
    switch (c.kind) {
      case DrawCommand::Kind::Image: direct = DrawImage(c); break;
      case DrawCommand::Kind::Fill: direct = DrawFill(c); break;
      case DrawCommand::Kind::Mesh: DrawMesh(list, c); break;
      case DrawCommand::Kind::Text: DrawText(c); break;
    }
  queued_ = queued_ || !direct;
}

SDL_Rect SdlRenderer::Measure(const DrawList& list, const DrawCommand& c, ChangedTiles::Look& look,
                              SoftwareCompositor::Piece& piece) {
  if (c.kind == DrawCommand::Kind::Image && c.maskMode == SpriteMaskInteraction::None && copies_) {
    // A software copy lands on whole pixels: moves smaller than a pixel change nothing.
    if (SoftwareCopies::Want want; SoftwareWant(c, want)) {
      const SoftwareCopies::Copy* soft = copies_->Find(want);
      SDL_Rect src{}, dst{};
      if (!soft || !Place(c, want, *soft, src, dst)) return {};
      look.Add(c.image->id()).Add(soft->spans.get()).Add(src).Add(dst);
      look.Add(std::array<Uint8, 4>{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)});
      Straight straight = DrawnStraight(c, *soft, src, dst);
      if (straight != Straight::No) {
        piece.spans = soft->spans;
        piece.src = src, piece.dst = dst, piece.colour = Colour(c.color);
        piece.straight = straight;
        // Scaled inside the window, a sampled column may be one past the part.
        SDL_Rect sampled =
            straight == Straight::ScaledInside ? SDL_Rect{src.x - 1, src.y - 1, src.w + 2, src.h + 2} : src;
        if (piece.colour.a == 255 && soft->spans->Solid(sampled)) piece.cover = dst;
      }
      // Drawn here, a scaled copy takes the pixels drawing all of it takes however it is cut.
      piece.cutsExactly =
          (dst.w == src.w && dst.h == src.h) || straight == Straight::Stretched || straight == Straight::ScaledInside;
      return dst;
    }
  }
  look.Add(c.color).Add(c.transform).Add(c.src);
  piece.cutsExactly =
      c.maskMode != SpriteMaskInteraction::None || (c.kind == DrawCommand::Kind::Fill && c.transform.AxisAligned());
  if (c.kind == DrawCommand::Kind::Fill) {
    if (SDL_FRect area; window_ && Byte(c.color.a) == 255 && FillRect(c.transform, area))
      piece.cover = SpanPicture::FillArea(area);
    return BoxOf(c.transform, 1.0f, 1.0f);
  }
  if (c.kind == DrawCommand::Kind::Text) {
    Affine2D m;
    const TextCache::Entry* e = texts_.Layout(c, frame_, m);
    if (!e) return {};
    look.Add(std::string_view(e->text))
        .Add(std::string_view(e->font))
        .Add(e->pixelSize)
        .Add(e->wrap)
        .Add(e->align)
        .Add(m);
    SDL_Rect unit;
    piece.cutsExactly = UnitCopy(m, float(e->w), float(e->h), unit);
    SDL_Rect box = BoxOf(m, float(e->w), float(e->h));
    if (Truncated(c, m)) box = Intersection(box, TruncateBox(c));
    return box;
  }
  look.Add(c.image ? c.image->id() : uint64_t(0));
  // Where its texture's pixels are (a sharper copy may take the place of a blurred one).
  auto addSlot = [&look](const Atlas::Slot* slot) {
    look.Add(slot ? slot->own : nullptr)
        .Add(slot ? std::array<int, 4>{slot->page, slot->x, slot->y, slot->level} : std::array<int, 4>{});
  };
  if (c.kind == DrawCommand::Kind::Mesh) {
    if (c.vertexCount <= 0) return {};
    addSlot(atlas_->SlotFor(c.image, MeshScale(list, c)));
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
    for (int i = 0; i < c.maskCount; ++i) {
      const DrawMask& mask = list.masks[size_t(c.maskFirst + i)];
      look.Add(mask.image ? mask.image->id() : uint64_t(0)).Add(mask.src).Add(mask.transform).Add(mask.alphaCutoff);
    }
  } else {
    addSlot(atlas_->SlotFor(c.image, DrawScale(c.transform)));
  }
  return BoxOf(c.transform, c.src.width, c.src.height);
}

bool SdlRenderer::GroundKept(const DrawList& list) {
  if (list.groundCount <= 0) {
    // A screen without the garden's ground: its kept pixels go until it shows again.
    compositor_.ForgetGround();
    return false;
  }
  if (compositor_.GroundKnown(list)) return true;
  // A new view (or a changed ground): drawn into the window, then kept.
  SDL_RenderClear(renderer_);
  for (int i = 0; i < list.groundCount; ++i) DrawOne(list, size_t(i));
  if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  SDL_RenderFlush(renderer_);
  queued_ = false;
  compositor_.KeepGround(list);
  return true;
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
  compositor_.Forget();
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

bool SdlRenderer::Place(const DrawCommand& c, const SoftwareCopies::Want& want, const SoftwareCopies::Copy& soft,
                        SDL_Rect& src, SDL_Rect& dst) {
  // The part in the mirrored copy, in the copy's pixels.
  float iw = float(c.image->width()), ih = float(c.image->height());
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
    if (src.x + dst.w <= soft.w)
      src.w = dst.w;
    else
      dst.w = src.w;
    if (src.y + dst.h <= soft.h)
      src.h = dst.h;
    else
      dst.h = src.h;
  }
  return true;
}

SdlRenderer::Straight SdlRenderer::DrawnStraight(const DrawCommand& c, const SoftwareCopies::Copy& soft,
                                                 const SDL_Rect& src, const SDL_Rect& dst) const {
  // The same pixels the renderer would draw, drawn here without it.
  bool tinted = Byte(c.color.r) != 255 || Byte(c.color.g) != 255 || Byte(c.color.b) != 255;
  if (!window_ || !soft.spans) return Straight::No;
  bool whole = src.x >= 0 && src.y >= 0 && src.x + src.w <= soft.w && src.y + src.h <= soft.h;
  // At its own size, untinted (perhaps faded): SDL's alpha blit; tinted, the
  // blend of its scaling blitter.
  if (dst.w == src.w && dst.h == src.h)
    return !tinted ? Straight::Plain : whole ? Straight::ScaledInside : Straight::No;
  if (!whole) return Straight::No;
  // Scaled and reaching past the window: SDL stretches all of the part into
  // a picture of its drawn size, then blends that, on every draw; drawn here
  // it costs only what shows inside the clip.
  bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= window_->w && dst.y + dst.h <= window_->h;
  if (!inside) return tinted ? Straight::No : Straight::Stretched;
  // Scaled inside the window: SDL cuts it to the clip, which changes what it
  // samples; drawn here, each changed part shows what drawing all of it shows.
  return Straight::ScaledInside;
}

void SdlRenderer::DrawSpans(const DrawCommand& c, const SpanPicture& spans, const SDL_Rect& src, const SDL_Rect& dst,
                            Straight how, SDL_Color colour) {
  Flush();
  SDL_Rect window{0, 0, window_->w, window_->h};
  SDL_Rect clip = clipOn_ ? clip_ : window;
  if (how == Straight::Stretched) {
    spans.DrawScaled(src, dst, *window_, clip, colour.a);
  } else if (how == Straight::ScaledInside) {
    // Sampled as drawing it whole under its own clip samples it; drawn only in the current one.
    spans.DrawScaledInside(src, dst, *window_, c.clipped ? Intersection(ClipRect(c), window) : window, clip, colour);
  } else {
    spans.Draw(src, dst.x, dst.y, *window_, clip, colour.a);
  }
}

bool SdlRenderer::DrawImage(const DrawCommand& c) {
  SoftwareCopies::Want want;
  if (copies_ && SoftwareWant(c, want)) {
    const SoftwareCopies::Copy* soft = copies_->Find(want);
    SDL_Rect src, dst;
    if (!soft || !Place(c, want, *soft, src, dst)) return true;
    if (Straight straight = DrawnStraight(c, *soft, src, dst); straight != Straight::No) {
      DrawSpans(c, *soft->spans, src, dst, straight, Colour(c.color));
      return true;
    }
    SDL_Texture* texture = copies_->TextureOf(*soft);
    if (!texture) return true;
    SetMods(texture, c.color);
    SDL_RenderCopy(renderer_, texture, &src, &dst);
    return false;
  }
  const Atlas::Slot* slot = atlas_->SlotFor(c.image, DrawScale(c.transform));
  if (!slot) return true;
  int x0 = int(std::lround(c.src.x * slot->sx)), y0 = int(std::lround(c.src.y * slot->sy));
  int x1 = int(std::lround(c.src.xMax() * slot->sx)), y1 = int(std::lround(c.src.yMax() * slot->sy));
  SDL_Rect src{slot->x + x0, slot->y + y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  DrawTexture(atlas_->TextureOf(*slot), src, c.transform, c.src.width, c.src.height, c.color);
  return false;
}

bool SdlRenderer::FillRect(const Affine2D& m, SDL_FRect& r) {
  if (!m.AxisAligned()) return false;
  Vector2 p0 = m.Apply({0, 0}), p1 = m.Apply({1, 1});
  r = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
  return true;
}

bool SdlRenderer::DrawFill(const DrawCommand& c) {
  const Affine2D& m = c.transform;
  if (SDL_FRect r; FillRect(m, r)) {
    if (window_) {
      // Filled here, span by span, only inside the clip.
      Flush();
      SpanPicture::Fill(r, *window_, clipOn_ ? clip_ : SDL_Rect{0, 0, window_->w, window_->h}, Colour(c.color));
      return true;
    }
    SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
    SDL_RenderFillRectF(renderer_, &r);
    return false;
  }
  SDL_Color col{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
  Vector2 p[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({1, 1}), m.Apply({0, 1})};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, col, {0, 0}};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
  return false;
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
  const Atlas::Slot* slot = atlas_->SlotFor(c.image, MeshScale(list, c));
  if (!slot) return;

  SDL_Texture* t = atlas_->TextureOf(*slot);
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  meshScratch_.clear();
  for (int i = 0; i < c.vertexCount; ++i) {
    const DrawVertex& d = list.vertices[size_t(c.vertexFirst + i)];
    // Keep inside the image's own pixels so filtering does not reach the padding's far side.
    float u = std::clamp(d.uv.x, c.src.x, c.src.xMax()) * slot->sx,
          v = std::clamp(d.uv.y, c.src.y, c.src.yMax()) * slot->sy;
    meshScratch_.push_back(SDL_Vertex{{d.position.x, d.position.y},
                                      {Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a)},
                                      {(float(slot->x) + u) / float(tw), (float(slot->y) + v) / float(th)}});
  }
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderGeometry(renderer_, t, meshScratch_.data(), int(meshScratch_.size()), nullptr, 0);
}

// A turned text is not cut, because SDL's clip is an upright rectangle.
bool SdlRenderer::Truncated(const DrawCommand& c, const Affine2D& m) {
  return c.text->verticalOverflow == Text::VerticalWrapMode::Truncate && m.AxisAligned();
}

SDL_Rect SdlRenderer::TruncateBox(const DrawCommand& c) {
  Vector2 a = c.transform.Apply({0, 0}), b = c.transform.Apply({c.src.width, c.src.height});
  return {int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
          int(std::ceil(std::fabs(b.x - a.x))), int(std::ceil(std::fabs(b.y - a.y)))};
}

void SdlRenderer::DrawText(const DrawCommand& c) {
  Affine2D m;
  const TextCache::Entry* e = texts_.Layout(c, frame_, m);
  if (!e) return;
  if (Truncated(c, m)) {
    // Only what fits in the box shows.
    SDL_Rect box = TruncateBox(c);
    if (clipOn_) box = Intersection(box, clip_);
    if (box.w <= 0) return;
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

void SdlRenderer::DrawMasked(const DrawList& list, const DrawCommand& c) {
  // The sprite's screen box, cut to the screen.
  int sw = 0, sh = 0;
  SDL_GetRendererOutputSize(renderer_, &sw, &sh);
  const Affine2D& m = c.transform;
  Vector2 p[4] = {m.Apply({0, 0}), m.Apply({c.src.width, 0}), m.Apply({0, c.src.height}),
                  m.Apply({c.src.width, c.src.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  int bx = std::max(0, int(std::floor(x0))), by = std::max(0, int(std::floor(y0)));
  int bw = std::min(sw, int(std::ceil(x1))) - bx, bh = std::min(sh, int(std::ceil(y1))) - by;
  // Only what shows inside the clip is composed (each pixel on its own).
  if (clipOn_) {
    SDL_Rect shown = Intersection({bx, by, bw, bh}, clip_);
    bx = shown.x, by = shown.y, bw = shown.w, bh = shown.h;
  }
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
    if (mp.empty()) continue;
    masks.push_back({&mp, dm.image->width(), dm.src, dm.transform.Inverse(), int(dm.alphaCutoff * 255.0f)});
  }
  bool wantInside = c.maskMode == SpriteMaskInteraction::VisibleInsideMask;
  maskPixels_.assign(size_t(bw) * size_t(bh), 0);
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw; ++x) {
      Vector2 screen{float(bx + x) + 0.5f, float(by + y) + 0.5f};
      Vector2 s = inv.Apply(screen);
      if (s.x < 0 || s.y < 0 || s.x >= c.src.width || s.y >= c.src.height) continue;
      const uint8_t* q = px.data() + (size_t(c.src.y + s.y) * size_t(iw) + size_t(c.src.x + s.x)) * 4;
      if (q[3] == 0) continue;
      bool inside = false;
      for (const MaskView& mv : masks) {
        Vector2 u = mv.inv.Apply(screen);
        if (u.x < 0 || u.y < 0 || u.x >= mv.src.width || u.y >= mv.src.height) continue;
        const uint8_t* mq =
            mv.pixels->data() + (size_t(mv.src.y + u.y) * size_t(mv.width) + size_t(mv.src.x + u.x)) * 4;
        if (mq[3] > mv.cutoff) {
          inside = true;
          break;
        }
      }
      if (inside != wantInside) continue;
      maskPixels_[size_t(y) * size_t(bw) + size_t(x)] =
          Uint32(q[3]) << 24 | Uint32(q[0]) << 16 | Uint32(q[1]) << 8 | Uint32(q[2]);
    }
  }
  if (!scratch_ || scratchW_ < bw || scratchH_ < bh) {
    if (scratch_) SDL_DestroyTexture(scratch_);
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
