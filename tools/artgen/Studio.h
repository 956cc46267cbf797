#pragma once

// Where pictures are made: a drawing is recorded around its pivot, fitted to a
// canvas, written as a PNG under the resource folder (see Png.h) and listed
// in the manifest. One Studio belongs to one job; jobs run on several threads.

#include <cairo.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Paint.h"

namespace art {

using Draw = std::function<void(cairo_t*)>;
using DrawFrame = std::function<void(cairo_t*, int frame)>;

// Nine-slice borders in pixels: left, bottom, right, top.
using Border = std::array<int, 4>;

struct ManifestLine {
  std::string path;  // relative to the resource folder, without ".png"
  double pivotX = 0.5, pivotY = 0.5;
  double pixelsPerUnit = kPixelsPerUnit;
  Border border{0, 0, 0, 0};
};

// A small copy of a picture for the contact sheet.
struct Thumb {
  std::string group;  // the sprite set, or the picture itself
  std::string label;
  cairo_surface_t* image = nullptr;
};

class Studio {
 public:
  Studio(std::filesystem::path _root, bool _keepThumbs, int _thumbSize)
      : root(std::move(_root)), keepThumbs(_keepThumbs), thumbSize(_thumbSize) {}
  ~Studio();
  Studio(const Studio&) = delete;
  Studio& operator=(const Studio&) = delete;
  Studio(Studio&&) noexcept;

  // A picture drawn around its pivot (the origin, y pointing down); the
  // canvas is fitted to what was drawn.
  void Sprite(const std::string& path, const Draw& draw, double ppu = kPixelsPerUnit);
  // A large picture drawn as Sprite draws it, cut into columns x rows tiles
  // path/0, path/1, ... (row by row from the top), each pivoted on the same
  // origin, so tiles placed at one point make the whole picture and only the
  // tiles on screen need their pixels. Tiles overlap a little: for opaque pictures.
  void Tiles(const std::string& path, int columns, int rows, const Draw& draw, double ppu);
  // A sprite set: frames 0..count-1 in path/, sharing one canvas and pivot.
  void Set(const std::string& path, int count, const DrawFrame& draw);
  // A fixed canvas drawn from its top-left corner (interface pictures).
  void Canvas(const std::string& path, int width, int height, const Draw& draw, Border border = {0, 0, 0, 0});
  // The drawing scaled to fit a square of size pixels, centred.
  void Icon(const std::string& path, int size, const Draw& draw, double marginShare = 0.04);
  // The drawing scaled by factor, canvas fitted; the pivot stays the origin.
  void Scaled(const std::string& path, double factor, const Draw& draw, int minHeight = 0);

  std::vector<ManifestLine>& Lines() { return lines; }
  std::vector<Thumb>& Thumbs() { return thumbs; }
  int Written() const { return written; }
  // Of those, the pictures stored in 256 colours chosen for them.
  int Quantised() const { return quantised; }

 private:
  void Write(const std::string& path, cairo_surface_t* image, const ManifestLine& line, const std::string& group);

  std::filesystem::path root;
  bool keepThumbs;
  int thumbSize;
  std::vector<ManifestLine> lines;
  std::vector<Thumb> thumbs;
  int written = 0;
  int quantised = 0;
};

// Ink extents of a recording: x0, y0, x1, y1 in pixels.
struct Extents {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty = true;
  void Add(const Extents& o);
};
Extents Record(const Draw& draw, cairo_surface_t** recording);

}  // namespace art
