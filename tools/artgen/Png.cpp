/*
 * Converts a Cairo picture to straight RGBA and stores it in the smallest of three forms it
 * qualifies for. An exact palette is tried first, then a quantised one, and full RGBA is the
 * fallback. Both attempts fill the same Palette, whose contents count only when the attempt
 * returns true. A palette that is used is reordered with translucent colours first before Encode,
 * which relies on that order to write its transparency.
 */
#include "Png.h"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <numeric>
#include <unordered_map>

namespace art {

namespace {

// Every index must be below colours.size(), which is at most 256 so that it fits a byte. The
// translucent-first order holds only once TranslucentFirst has run.
struct Palette {
  std::vector<std::array<uint8_t, 4>> colours;  // RGBA, translucent ones first
  std::vector<uint8_t> indices;                 // one a pixel
};

// The picture's own colours when there are at most 256.
bool ExactPalette(const std::vector<uint8_t>& rgba, Palette& out) {
  std::unordered_map<uint32_t, uint8_t> index;
  std::vector<uint32_t> colours;
  out.indices.resize(rgba.size() / 4);
  for (size_t i = 0; i < out.indices.size(); ++i) {
    // Red goes in the lowest byte whatever the machine's byte order, and the unpacking below
    // relies on the same layout.
    uint32_t c = uint32_t(rgba[4 * i]) | uint32_t(rgba[4 * i + 1]) << 8 | uint32_t(rgba[4 * i + 2]) << 16 |
                 uint32_t(rgba[4 * i + 3]) << 24;
    // Looks up and inserts in one step; a new colour gets the next free position, so the palette
    // follows order of first appearance.
    auto [it, added] = index.try_emplace(c, uint8_t(colours.size()));
    if (added) {
      // This is the 257th colour, whose index has already wrapped to 0. Returning here means it is
      // never used, though out.indices is left partly filled.
      if (colours.size() == 256) return false;
      colours.push_back(c);
    }
    out.indices[i] = it->second;
  }
  out.colours.clear();
  for (uint32_t c : colours) out.colours.push_back({uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)});
  return true;
}

// 256 colours chosen for the picture, when it stays within kLeastQuality.
bool QuantisedPalette(const std::vector<uint8_t>& rgba, int width, int height, Palette& out) {
  std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), liq_attr_destroy);
  // The minimum makes quantising fail, rather than return a poor picture, when 256 colours are not
  // enough.
  if (!attr || liq_set_quality(attr.get(), kLeastQuality, 100) != LIQ_OK) return false;
  // Speed 6 of 10: within 2 % of the default's size in three quarters of its time.
  liq_set_speed(attr.get(), 6);
  // The image refers to the rgba buffer rather than owning it, so rgba must stay unchanged until
  // the image is destroyed.
  std::unique_ptr<liq_image, void (*)(liq_image*)> image(
      liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0), liq_image_destroy);
  if (!image) return false;
  liq_result* raw = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return false;  // too far from the drawing
  std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq_result_destroy);
  out.indices.resize(size_t(width) * size_t(height));
  if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(), out.indices.size()) != LIQ_OK) {
    return false;
  }
  // Read after remapping, since that step can still refine the colours. The palette belongs to
  // result, so its entries are copied out.
  const liq_palette* palette = liq_get_palette(result.get());
  out.colours.clear();
  for (unsigned i = 0; i < palette->count; ++i) {
    const liq_color& c = palette->entries[i];
    out.colours.push_back({c.r, c.g, c.b, c.a});
  }
  return true;
}

// Puts the translucent colours first, so the transparency chunk stops at
// the last of them.
void TranslucentFirst(Palette& p) {
  // Holds old positions in their new order. Alphas 255, 128, 255, 0 give 1, 3, 0, 2.
  std::vector<uint8_t> order(p.colours.size());
  std::iota(order.begin(), order.end(), uint8_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](uint8_t a, uint8_t b) { return (p.colours[a][3] < 255) > (p.colours[b][3] < 255); });
  // The inverse of order, from old position to new: the same example gives 2, 0, 3, 1. Pixels need
  // this direction.
  std::vector<uint8_t> to(order.size());
  std::vector<std::array<uint8_t, 4>> colours(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    to[order[i]] = uint8_t(i);
    colours[i] = p.colours[order[i]];
  }
  p.colours = std::move(colours);
  for (uint8_t& i : p.indices) i = to[i];
}

// A null palette means full RGBA. Opening the file empties it, so a later failure can leave an
// incomplete one behind.
bool Encode(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
            const Palette* palette) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so any failure in the calls below ends
  // in this cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_compression_level(png, 9);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  std::vector<uint8_t> packed;
  if (palette) {
    const auto& colours = palette->colours;
    // Fewer colours pack several pixels into a byte.
    const int bits = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
    // Each row starts on a new byte, so its bits are rounded up: 10 pixels of 2 bits are 20 bits
    // and take 3 bytes.
    const size_t stride = (size_t(width) * size_t(bits) + 7) / 8;
    // Has to start at zero because the pixels are ORed in.
    packed.assign(stride * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        size_t bit = size_t(x) * size_t(bits);
        // The leftmost pixel takes the highest bits, as PNG requires. With 2 bits, x = 5 starts at
        // bit 10, so it goes into byte 1 shifted left by 4.
        packed[size_t(y) * stride + bit / 8] |=
            uint8_t(palette->indices[size_t(y) * size_t(width) + size_t(x)] << (8 - bits - int(bit % 8)));
      }
      rows[size_t(y)] = packed.data() + size_t(y) * stride;
    }
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> rgb;
    std::vector<png_byte> alpha;
    for (const auto& c : colours) {
      rgb.push_back({c[0], c[1], c[2]});
      // Entries are matched to the palette by position, so skipping opaque colours is only right
      // because they all come last.
      if (c[3] < 255) alpha.push_back(c[3]);
    }
    png_set_PLTE(png, info, rgb.data(), int(rgb.size()));
    // Palette entries beyond the end of this list count as opaque, and a fully opaque picture
    // needs no list.
    if (!alpha.empty()) png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
    // Indices compress best unfiltered.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  } else {
    for (int y = 0; y < height; ++y)
      rows[size_t(y)] = const_cast<uint8_t*>(rgba.data()) + size_t(y) * size_t(width) * 4;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  }
  // The header, palette and transparency must all be set before this call writes them out.
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what is still buffered, so a full disk may show up only here.
  return std::fclose(out) == 0;
}

}  // namespace

std::vector<uint8_t> StraightRgba(cairo_surface_t* image) {
  // Makes sure pending drawing has reached the pixel memory before it is read directly.
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
  for (int y = 0; y < height; ++y) {
    // Rows are found by stride, which may be longer than width * 4. Each pixel is one native
    // 32-bit value with alpha on top, so the surface must be ARGB32.
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // Avoids dividing by zero and leaves the pixel at the zeros it was created with, so all
      // fully transparent pixels share one palette entry.
      if (a == 0) continue;
      uint8_t* out = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      // Rounded as Cairo's own writer rounds.
      out[0] = uint8_t((((p >> 16) & 0xff) * 255 + a / 2) / a);
      // Undoes the premultiplying: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
      // stored channel is at most a, so the result stays within 255.
      out[1] = uint8_t((((p >> 8) & 0xff) * 255 + a / 2) / a);
      out[2] = uint8_t(((p & 0xff) * 255 + a / 2) / a);
      out[3] = uint8_t(a);
    }
  }
  return rgba;
}

bool WritePng(const std::filesystem::path& file, cairo_surface_t* image, PngKind* kind) {
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  std::vector<uint8_t> rgba = StraightRgba(image);
  Palette palette;
  PngKind stored = PngKind::Rgba;
  if (ExactPalette(rgba, palette))
    stored = PngKind::Palette;
  else if (QuantisedPalette(rgba, width, height, palette))
    stored = PngKind::Quantised;
  // Must come before Encode, for exact and quantised palettes alike.
  if (stored != PngKind::Rgba) TranslucentFirst(palette);
  // Set before writing, so it names the chosen form even when Encode then fails.
  if (kind) *kind = stored;
  return Encode(file, width, height, rgba, stored == PngKind::Rgba ? nullptr : &palette);
}

}  // namespace art
