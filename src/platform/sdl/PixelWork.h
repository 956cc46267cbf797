#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixel work done on the CPU before pictures become textures.
namespace PixelWork {

// Edge pixels repeated around each packed picture.
constexpr int kPad = 1;

// RGBA bytes to the renderer's ARGB words, with the edge pixels repeated
// kPad times around, so filtering at a picture's border never reads a neighbour.
std::vector<Uint32> Extrude(const std::vector<uint8_t>& rgba, int w, int h);

// Pixels in memory of their own, 32 bits each (RGBA bytes or ARGB words),
// that can be given back in part without a copy (SpanPicture packs a
// picture's rows into them in place). Large ones are pages of their own,
// mapped apart from the heap: a copy kept for a while and then let go
// leaves no hole among the heap's small blocks, and its pages go back to
// the system at once.
class Buffer {
 public:
  Buffer() = default;
  // Room for count pixels, not cleared; empty when there is no memory.
  explicit Buffer(size_t count);
  Buffer(Buffer&& o) noexcept;
  Buffer& operator=(Buffer&& o) noexcept;
  ~Buffer();
  Uint32* words() { return words_; }
  const Uint32* words() const { return words_; }
  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(words_); }
  size_t size() const { return size_; }
  // Keeps only the first count pixels.
  void Cut(size_t count);

 private:
  void Free();
  Uint32* words_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;  // the bytes of its own pages, or 0 when it is on the heap
};

// RGBA bytes to the renderer's ARGB words, in place.
void ToArgb(Buffer& pixels);

// RGBA pixels shrunk to ow x oh by averaging the area each new pixel covers,
// weighted by alpha so transparent pixels do not darken the edges.
std::vector<uint8_t> Shrink(const std::vector<uint8_t>& rgba, int w, int h, int ow, int oh);
void Shrink(const uint8_t* rgba, int w, int h, int ow, int oh, uint8_t* out);

// RGBA pixels enlarged to ow x oh by blending the four nearest pixels,
// weighted by alpha as Shrink does.
std::vector<uint8_t> Enlarge(const std::vector<uint8_t>& rgba, int w, int h, int ow, int oh);
void Enlarge(const uint8_t* rgba, int w, int h, int ow, int oh, uint8_t* out);

// RGBA pixels mirrored left to right and/or top to bottom.
std::vector<uint8_t> Mirror(const std::vector<uint8_t>& rgba, int w, int h, bool flipX, bool flipY);
void Mirror(const uint8_t* rgba, int w, int h, bool flipX, bool flipY, uint8_t* out);

}  // namespace PixelWork
