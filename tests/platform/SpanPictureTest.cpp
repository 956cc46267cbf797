// Pictures drawn run by run straight into a surface match SDL's own alpha blit, faded or not.
#include <SDL.h>

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/sdl/SpanPicture.h"
#include "support/NativeOnly.h"

namespace {

constexpr int kW = 13, kH = 4;

// Rows of clear, solid and translucent runs of every length the blend takes
// in groups of four and in what is left over, with the alphas at its edges.
Uint32 PictureAt(int x, int y) {
  static const char* rows[kH] = {
      ".#t##ttt.tttt",
      "tttttttt#....",
      "#.t.tt.ttt.##",
      ".............",
  };
  static const Uint32 alphas[] = {1, 64, 128, 200, 254};
  char kind = rows[y][x];
  Uint32 rgb = Uint32(x * 19 + 7) << 16 | Uint32(y * 61 + 3) << 8 | Uint32(250 - x * 11);
  if (kind == '.') return rgb;  // clear, with a colour that must not show
  if (kind == '#') return 0xff000000u | rgb;
  return alphas[(x + y) % 5] << 24 | rgb;
}

// The test picture's pixels, row by row.
std::vector<Uint32> TestPicture() {
  std::vector<Uint32> argb;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) argb.push_back(PictureAt(x, y));
  return argb;
}

struct DrawCase {
  const char* what;
  SDL_Rect src;
  int x, y;
  SDL_Rect clip;
};

struct ScaledCase {
  const char* what;
  SDL_Rect src, to, clip;
};

std::string Named(SDL_Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// Fails on the first few pixels of drawn that differ from expected in the
// bits of compared (both surfaces of one size, four bytes a pixel).
void ExpectSamePixels(const SDL_Surface& expected, const SDL_Surface& drawn, Uint32 compared) {
  int wrong = 0;
  for (int i = 0; i < expected.w * expected.h; ++i) {
    Uint32 want = static_cast<const Uint32*>(expected.pixels)[i] & compared;
    Uint32 got = static_cast<const Uint32*>(drawn.pixels)[i] & compared;
    if (want != got && ++wrong <= 3)
      ADD_FAILURE() << "pixel " << i % expected.w << "," << i / expected.w << ": " << std::hex << got << " not "
                    << want;
  }
}

// Two surfaces of one size and format holding the same pixels to draw over:
// SDL draws into expected (perhaps with a software renderer), the picture into drawn.
struct Surfaces {
  SDL_Surface* expected;
  SDL_Surface* drawn;
  SDL_Renderer* renderer = nullptr;
  Surfaces(const SDL_Rect& all, Uint32 format)
      : expected(SDL_CreateRGBSurfaceWithFormat(0, all.w, all.h, 32, format)),
        drawn(SDL_CreateRGBSurfaceWithFormat(0, all.w, all.h, 32, format)) {
    if (!expected || !drawn) return;
    for (int i = 0; i < all.w * all.h; ++i) {
      Uint32 under = Uint32(i * 2654435761u) | (i % 3 == 0 ? 0xff000000u : 0x80000000u);
      static_cast<Uint32*>(expected->pixels)[i] = static_cast<Uint32*>(drawn->pixels)[i] = under;
    }
  }
  ~Surfaces() {
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(drawn);
  }
  Surfaces(const Surfaces&) = delete;
  Surfaces& operator=(const Surfaces&) = delete;
  // A software renderer drawing into expected.
  SDL_Renderer* Renderer() { return renderer = SDL_CreateSoftwareRenderer(expected); }
  // Drawn holds what expected holds (RGB888 has no alpha: only its colours count).
  void ExpectSame() const {
    ExpectSamePixels(*expected, *drawn, expected->format->format == SDL_PIXELFORMAT_RGB888 ? 0x00ffffffu : 0xffffffffu);
  }
};

TEST(SpanPicture, DrawsWhatSdlBlitSurfaceDraws) {
  PURRVALE_NATIVE_ONLY(
      "the page's SDL blends with its portable arithmetic, which rounds otherwise; the page draws with WebGL");
  std::vector<Uint32> argb = TestPicture();
  SpanPicture picture(argb.data(), kW, kH);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(source);
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);

  const SDL_Rect all{0, 0, 32, 16};
  const DrawCase cases[] = {
      {"the whole picture", {0, 0, kW, kH}, 3, 2, all},
      {"a part of it", {2, 1, 7, 2}, 0, 0, all},
      {"hanging over the left and top edges", {0, 0, kW, kH}, -5, -2, all},
      {"hanging over the right and bottom edges", {0, 0, kW, kH}, 25, 14, all},
      {"cut by a clip", {0, 0, kW, kH}, 3, 2, {6, 3, 5, 2}},
      {"a part reaching past the picture", {9, 2, 10, 10}, 1, 1, all},
      {"wholly outside the clip", {0, 0, kW, kH}, 3, 2, {20, 10, 4, 4}},
  };
  // Faded too, as a picture fading out is drawn: SDL blits those another way.
  for (Uint8 fade : {255, 254, 128, 1})
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      SDL_SetSurfaceAlphaMod(source, fade);
      for (const DrawCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " onto " + SDL_GetPixelFormatName(format) + " faded to " +
                     std::to_string(fade));
        Surfaces surfaces(all, format);
        ASSERT_TRUE(surfaces.expected && surfaces.drawn);
        SDL_SetClipRect(surfaces.expected, &c.clip);
        SDL_Rect src = c.src, at{c.x, c.y, 0, 0};
        SDL_BlitSurface(source, &src, surfaces.expected, &at);
        picture.Draw(c.src, c.x, c.y, *surfaces.drawn, c.clip, fade);
        surfaces.ExpectSame();
      }
    }
  SDL_FreeSurface(source);
}

// A picture stretched past the window's edges, as the fishing water is: SDL's
// software renderer stretches the whole of it into a picture of the drawn size
// first, then blends that; DrawScaled draws the same pixels, only inside the clip.
TEST(SpanPicture, DrawsScaledWhatTheSoftwareRendererDrawsReachingPastItsWindow) {
  PURRVALE_NATIVE_ONLY(
      "the page's SDL blends with its portable arithmetic, which rounds otherwise; the page draws with WebGL");
  std::vector<Uint32> argb = TestPicture();
  SpanPicture picture(argb.data(), kW, kH);
  const SDL_Rect all{0, 0, 40, 24};
  const ScaledCase cases[] = {
      {"enlarged 2.57 times over the left and top edges", {0, 0, kW, kH}, {-9, -3, 33, 10}, all},
      {"enlarged over the right and bottom edges", {0, 0, kW, kH}, {20, 15, 37, 11}, all},
      {"a part enlarged past every edge, cut by a clip", {2, 1, 9, 3}, {-7, -5, 55, 31}, {5, 4, 17, 9}},
      {"enlarged past the edges, clipped to a strip", {0, 0, kW, kH}, {-3, -2, 47, 29}, {0, 7, 40, 3}},
      {"shrunk but reaching past the top", {0, 0, kW, kH}, {4, -1, 9, 3}, all},
      {"stretched one way only", {0, 0, kW, kH}, {-2, 3, 44, 4}, all},
  };
  for (Uint8 fade : {255, 200, 1})
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      for (const ScaledCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " onto " + SDL_GetPixelFormatName(format) + " faded to " +
                     std::to_string(fade));
        Surfaces surfaces(all, format);
        ASSERT_TRUE(surfaces.expected && surfaces.drawn);
        SDL_Renderer* renderer = surfaces.Renderer();
        ASSERT_TRUE(renderer);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
        ASSERT_TRUE(texture);
        SDL_UpdateTexture(texture, nullptr, argb.data(), kW * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureAlphaMod(texture, fade);
        SDL_RenderSetClipRect(renderer, &c.clip);
        SDL_RenderCopy(renderer, texture, &c.src, &c.to);
        SDL_RenderFlush(renderer);
        picture.DrawScaled(c.src, c.to, *surfaces.drawn, c.clip, fade);
        surfaces.ExpectSame();
        SDL_DestroyTexture(texture);
      }
    }
}

// Scaled inside the window, SDL cuts the rectangles to the clip first, and
// samples and blends another way: DrawScaledInside draws those pixels, any
// part of them, as drawing all of it draws them. It blends a tinted copy at
// its own size as SDL does too.
TEST(SpanPicture, DrawsScaledInsideWhatTheSoftwareRendererDraws) {
  PURRVALE_NATIVE_ONLY(
      "the page's SDL blends with its portable arithmetic, which rounds otherwise; the page draws with WebGL");
  std::vector<Uint32> argb = TestPicture();
  SpanPicture picture(argb.data(), kW, kH);
  const SDL_Rect all{0, 0, 40, 24};
  const ScaledCase cases[] = {
      {"enlarged 2.3 times", {0, 0, kW, kH}, {3, 2, 30, 9}, all},
      {"a part enlarged, cut by a clip", {2, 1, 9, 3}, {1, 1, 38, 21}, {5, 4, 17, 9}},
      {"enlarged, clipped to a strip", {0, 0, kW, kH}, {2, 2, 37, 19}, {0, 7, 40, 3}},
      {"shrunk", {0, 0, kW, kH}, {4, 1, 9, 3}, all},
      {"shrunk one way, enlarged the other", {0, 0, kW, kH}, {2, 3, 11, 17}, {3, 5, 30, 13}},
      {"a part at the picture's corner", {8, 1, 5, 3}, {5, 5, 30, 15}, {0, 9, 40, 15}},
      {"a solid part enlarged over a clear row", {11, 2, 2, 2}, {4, 3, 21, 17}, all},
      {"at its own size, cut by a clip", {0, 0, kW, kH}, {6, 5, kW, kH}, {9, 6, 30, 2}},
      {"a part at its own size", {3, 1, 9, 3}, {20, 10, 9, 3}, all},
      {"at its own size over the left and top edges", {0, 0, kW, kH}, {-4, -2, kW, kH}, all},
      {"at its own size over the right and bottom edges", {0, 0, kW, kH}, {33, 22, kW, kH}, all},
  };
  const SDL_Color colours[] = {{255, 255, 255, 255}, {255, 255, 255, 200}, {200, 120, 255, 255}, {90, 255, 40, 30}};
  for (SDL_Color colour : colours)
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      for (const ScaledCase& c : cases) {
        // Untinted at its own size, SDL blits it as Draw does.
        bool untinted = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
        if (untinted && c.to.w == c.src.w && c.to.h == c.src.h) continue;
        SCOPED_TRACE(std::string(c.what) + " onto " + SDL_GetPixelFormatName(format) + " tinted " + Named(colour));
        Surfaces surfaces(all, format);
        ASSERT_TRUE(surfaces.expected && surfaces.drawn);
        SDL_Renderer* renderer = surfaces.Renderer();
        ASSERT_TRUE(renderer);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
        ASSERT_TRUE(texture);
        SDL_UpdateTexture(texture, nullptr, argb.data(), kW * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        SDL_RenderSetClipRect(renderer, &c.clip);
        SDL_RenderCopy(renderer, texture, &c.src, &c.to);
        SDL_RenderFlush(renderer);
        // Drawn in four parts, each inside its own quarter of the clip.
        int halfW = c.clip.w / 2, halfH = c.clip.h / 2;
        for (SDL_Rect part :
             {SDL_Rect{c.clip.x, c.clip.y, halfW, halfH}, SDL_Rect{c.clip.x + halfW, c.clip.y, c.clip.w - halfW, halfH},
              SDL_Rect{c.clip.x, c.clip.y + halfH, halfW, c.clip.h - halfH},
              SDL_Rect{c.clip.x + halfW, c.clip.y + halfH, c.clip.w - halfW, c.clip.h - halfH}})
          picture.DrawScaledInside(c.src, c.to, *surfaces.drawn, c.clip, part, colour);
        surfaces.ExpectSame();
        SDL_DestroyTexture(texture);
      }
    }
}

// A rectangle of one colour, as the software renderer fills it (edges at
// fractions of a pixel, over the window's edges, cut by a clip).
TEST(SpanPicture, FillsWhatTheSoftwareRendererFills) {
  PURRVALE_NATIVE_ONLY(
      "the page's SDL blends with its portable arithmetic, which rounds otherwise; the page draws with WebGL");
  const SDL_Rect all{0, 0, 40, 24};
  const struct {
    const char* what;
    SDL_FRect rect;
    SDL_Rect clip;
  } cases[] = {
      {"whole pixels", {3, 2, 30, 9}, all},
      {"fractions of pixels", {2.7f, 1.4f, 17.9f, 6.6f}, all},
      {"over the left and top edges", {-5.5f, -3.2f, 19.3f, 11.8f}, all},
      {"the whole window and more", {-1, -1, 50, 30}, all},
      {"thinner than a pixel", {4.2f, 5.5f, 0.4f, 12.0f}, all},
      {"cut by a clip", {1, 1, 38, 21}, {5, 4, 3, 9}},
      {"outside the clip", {1, 1, 8, 8}, {20, 10, 4, 4}},
  };
  const SDL_Color colours[] = {
      {40, 200, 90, 255}, {255, 255, 255, 200}, {200, 120, 7, 128}, {90, 255, 40, 1}, {10, 20, 30, 0}};
  for (SDL_Color colour : colours)
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " onto " + SDL_GetPixelFormatName(format) + " in " + Named(colour));
        Surfaces surfaces(all, format);
        ASSERT_TRUE(surfaces.expected && surfaces.drawn);
        SDL_Renderer* renderer = surfaces.Renderer();
        ASSERT_TRUE(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderSetClipRect(renderer, &c.clip);
        SDL_RenderFillRectF(renderer, &c.rect);
        SDL_RenderFlush(renderer);
        SpanPicture::Fill(c.rect, *surfaces.drawn, c.clip, colour);
        surfaces.ExpectSame();
      }
    }
}

}  // namespace
