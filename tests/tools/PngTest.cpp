// The art generator's PNG writer: pictures written, read back with libpng
// and compared with what was drawn.
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "Png.h"

namespace fs = std::filesystem;

namespace {

struct Surface {
  cairo_surface_t* s;
  Surface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
  ~Surface() { cairo_surface_destroy(s); }
  // Sets a pixel from straight RGBA, premultiplied as Cairo keeps it.
  void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    auto pre = [a](uint8_t c) { return uint32_t((c * a + 127) / 255); };
    row[x] = uint32_t(a) << 24 | pre(r) << 16 | pre(g) << 8 | pre(b);
  }
  int w() const { return cairo_image_surface_get_width(s); }
  int h() const { return cairo_image_surface_get_height(s); }
};

struct ReadBack {
  std::vector<uint8_t> rgba;
  int colourType = -1;
};

ReadBack Read(const fs::path& file) {
  ReadBack out;
  std::ifstream in(file, std::ios::binary);
  char head[26] = {};
  in.read(head, sizeof head);
  out.colourType = static_cast<unsigned char>(head[25]);  // in the header chunk
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return out;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) out.rgba.clear();
  return out;
}

class PngWriter : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("purrvale-png-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

// Pictures of up to 256 colours come back exactly, whatever their number of
// colours (1, 2, 4 and 8 bits an index) and wherever their translucent
// colours fall among the opaque ones.
TEST_F(PngWriter, FewColoursAreStoredExactlyWithAPalette) {
  for (int colours : {1, 2, 3, 5, 16, 17, 200, 256}) {
    SCOPED_TRACE(std::to_string(colours) + " colours");
    Surface pic(37, 11);  // rows that end inside a byte
    std::mt19937 rng(static_cast<uint32_t>(colours));
    std::vector<std::array<uint8_t, 4>> palette;
    for (int i = 0; i < colours; ++i) {
      // Every third colour translucent, one of them fully transparent.
      uint8_t a = i % 3 == 1 ? uint8_t(40 + i % 200) : 255;
      if (i == 4) a = 0;
      palette.push_back({uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), a});
      if (a == 0) palette.back() = {0, 0, 0, 0};
    }
    for (int y = 0; y < pic.h(); ++y)
      for (int x = 0; x < pic.w(); ++x) {
        const auto& c = palette[size_t(y * pic.w() + x) % palette.size()];
        pic.Set(x, y, c[0], c[1], c[2], c[3]);
      }
    art::PngKind kind{};
    ASSERT_TRUE(art::WritePng(dir / "few.png", pic.s, &kind));
    EXPECT_EQ(kind, art::PngKind::Palette);
    ReadBack back = Read(dir / "few.png");
    EXPECT_EQ(back.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(back.rgba, art::StraightRgba(pic.s));
  }
}

// A smooth translucent drawing of thousands of colours keeps 256 chosen for
// it and comes back within half a level on average (a few levels where it is
// dithered); noise that no palette can hold
// stays full RGBA, exactly.
TEST_F(PngWriter, ManyColoursArePalettedOnlyWhereItLooksTheSame) {
  Surface smooth(120, 90);
  cairo_t* cr = cairo_create(smooth.s);
  cairo_pattern_t* g = cairo_pattern_create_radial(50, 40, 5, 60, 45, 60);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.8, 0.3, 1.0);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 0.8, 0.4, 0.1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.2, 0.6, 0.0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 60, 45, 44, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_destroy(cr);

  Surface noise(64, 64);
  std::mt19937 rng(7);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      noise.Set(x, y, uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(128 + rng() % 128));

  struct Case {
    const char* name;
    Surface* pic;
    art::PngKind kind;
    int colourType;
    double meanError, maxError;
  };
  for (const Case& c : {Case{"smooth", &smooth, art::PngKind::Quantised, PNG_COLOR_TYPE_PALETTE, 0.5, 12},
                        Case{"noise", &noise, art::PngKind::Rgba, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0}}) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (std::string(c.name) + ".png");
    art::PngKind kind{};
    ASSERT_TRUE(art::WritePng(file, c.pic->s, &kind));
    EXPECT_EQ(kind, c.kind);
    ReadBack back = Read(file);
    EXPECT_EQ(back.colourType, c.colourType);
    std::vector<uint8_t> drawn = art::StraightRgba(c.pic->s);
    ASSERT_EQ(back.rgba.size(), drawn.size());
    // Colour errors count as much as the pixel shows (by its alpha).
    double sum = 0, worst = 0;
    for (size_t i = 0; i < drawn.size(); i += 4) {
      for (int k = 0; k < 4; ++k) {
        double weight = k == 3 ? 1.0 : drawn[i + 3] / 255.0;
        double e = std::abs(int(drawn[i + size_t(k)]) - int(back.rgba[i + size_t(k)])) * weight;
        sum += e;
        worst = std::max(worst, e);
      }
    }
    EXPECT_LE(sum / double(drawn.size()), c.meanError);
    EXPECT_LE(worst, c.maxError);
  }
}

TEST_F(PngWriter, AFolderThatCannotBeWrittenFails) {
  Surface pic(4, 4);
  EXPECT_FALSE(art::WritePng(dir / "missing" / "x.png", pic.s));
}

}  // namespace
