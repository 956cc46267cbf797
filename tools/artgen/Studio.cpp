/*
 * Turns drawing callbacks into PNG files and the manifest lines that describe them. Most pictures
 * are first recorded on an unbounded surface, measured by their ink, fitted to whole pixels and
 * replayed onto an image of that size, while Canvas draws straight onto a fixed image. The
 * drawing's origin survives as the pivot, a share of the fitted canvas. Every picture ends in
 * Write, which saves it, counts it, lists it and may keep a small copy.
 */
#include "Studio.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Png.h"

namespace art {

namespace {

// Shrinks to fit a square of size pixels but does not enlarge: 400 x 200 with size 100 gives k =
// 0.25 and 100 x 50. Each side stays at least one pixel. The caller owns the result.
cairo_surface_t* Thumbnail(cairo_surface_t* image, int size) {
  int w = cairo_image_surface_get_width(image);
  int h = cairo_image_surface_get_height(image);
  double k = std::min(1.0, static_cast<double>(size) / std::max(w, h));
  int tw = std::max(1, static_cast<int>(std::lround(w * k)));
  int th = std::max(1, static_cast<int>(std::lround(h * k)));
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
  cairo_t* cr = cairo_create(out);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

}  // namespace

// Empty boxes are skipped because their zero coordinates would otherwise pull the union towards
// the origin.
void Extents::Add(const Extents& o) {
  if (o.empty) return;
  if (empty) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

// Runs the drawing once and returns its ink box, marked empty when nothing was painted. The caller
// owns the recording and must destroy it.
Extents Record(const Draw& draw, cairo_surface_t** recording) {
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(rec);
  draw(cr);
  cairo_destroy(cr);
  double x, y, w, h;
  cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
  *recording = rec;
  Extents box;
  if (w > 0 && h > 0) box = {x, y, x + w, y + h, false};
  return box;
}

Studio::~Studio() {
  for (auto& t : thumbs) cairo_surface_destroy(t.image);
}

Studio::Studio(Studio&& o) noexcept
    : root(std::move(o.root)),
      keepThumbs(o.keepThumbs),
      thumbSize(o.thumbSize),
      lines(std::move(o.lines)),
      thumbs(std::move(o.thumbs)),
      written(o.written),
      quantised(o.quantised) {
  // The moved thumbs now belong to this object. The source must be left without them, or both
  // destructors would destroy the same surfaces.
  o.thumbs.clear();
}

void Studio::Write(const std::string& path, cairo_surface_t* image, const ManifestLine& line,
                   const std::string& group) {
  std::filesystem::path file = root / (path + ".png");
  std::filesystem::create_directories(file.parent_path());
  PngKind kind;
  // A failed write throws before the counters, lines and thumbs change, so they describe written
  // pictures only.
  if (!WritePng(file, image, &kind)) throw std::runtime_error("cannot write " + file.string());
  ++written;
  quantised += kind == PngKind::Quantised;
  lines.push_back(line);
  if (keepThumbs) {
    // Without a slash find_last_of returns npos, and adding 1 wraps to 0, so the whole path
    // becomes the label.
    std::string label = path.substr(path.find_last_of('/') + 1);
    thumbs.push_back({group, label, Thumbnail(image, thumbSize)});
  }
}

namespace {

struct Fitted {
  int x0, y0, w, h;
};

// Pads the box and rounds it outwards so no ink is cut: -10.3 to 10.3 with pad 2 becomes -13 to
// 13, a width of 26. An empty drawing gets a 2 x 2 box, which pad 2 turns into a blank 6 x 6
// picture.
Fitted Fit(const Extents& box, double pad) {
  Extents b = box;
  if (b.empty) b = {-1, -1, 1, 1, false};
  int x0 = static_cast<int>(std::floor(b.x0 - pad));
  int y0 = static_cast<int>(std::floor(b.y0 - pad));
  int x1 = static_cast<int>(std::ceil(b.x1 + pad));
  int y1 = static_cast<int>(std::ceil(b.y1 + pad));
  return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

cairo_surface_t* Replay(cairo_surface_t* rec, const Fitted& f, double scale = 1.0) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.w, f.h);
  cairo_t* cr = cairo_create(img);
  // The shift comes before the scale, so it counts in output pixels, the unit in which f was
  // fitted.
  cairo_translate(cr, -f.x0, -f.y0);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, rec, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return img;
}

ManifestLine PivotLine(const std::string& path, const Fitted& f, double ppu) {
  ManifestLine line;
  line.path = path;
  // The pivot is the origin as a share of the canvas, measured from the left and from the bottom.
  // With y0 = -100 and h = 104 the origin is 4 pixels above the lower edge, so pivotY is 4 / 104,
  // about 0.04.
  line.pivotX = static_cast<double>(-f.x0) / f.w;
  line.pivotY = static_cast<double>(f.y0 + f.h) / f.h;
  line.pixelsPerUnit = ppu;
  return line;
}

}  // namespace

void Studio::Sprite(const std::string& path, const Draw& draw, double ppu) {
  cairo_surface_t* rec;
  Extents box = Record(draw, &rec);
  Fitted f = Fit(box, 2);
  cairo_surface_t* img = Replay(rec, f);
  Write(path, img, PivotLine(path, f, ppu), path);
  cairo_surface_destroy(img);
  cairo_surface_destroy(rec);
}

void Studio::Tiles(const std::string& path, int columns, int rows, const Draw& draw, double ppu) {
  constexpr int kOverlap = 2;
  cairo_surface_t* rec;
  Fitted whole = Fit(Record(draw, &rec), 2);
  for (int r = 0; r < rows; ++r) {
    // Multiplying before dividing lets neighbours share the same edge and loses no remainder: 10
    // pixels in 3 rows are cut at 0, 3, 6 and 10.
    int y0 = whole.y0 + whole.h * r / rows, y1 = whole.y0 + whole.h * (r + 1) / rows;
    for (int c = 0; c < columns; ++c) {
      int x0 = whole.x0 + whole.w * c / columns, x1 = whole.x0 + whole.w * (c + 1) / columns;
      // Tiles reach kOverlap pixels into their right and lower neighbours, so
      // edges rounded a little differently on screen never leave a gap.
      Fitted tile{x0, y0, x1 - x0 + (c + 1 < columns ? kOverlap : 0), y1 - y0 + (r + 1 < rows ? kOverlap : 0)};
      cairo_surface_t* img = Replay(rec, tile);
      std::string tilePath = path + "/" + std::to_string(r * columns + c);
      Write(tilePath, img, PivotLine(tilePath, tile, ppu), path);
      cairo_surface_destroy(img);
    }
  }
  cairo_surface_destroy(rec);
}

void Studio::Set(const std::string& path, int count, const DrawFrame& draw) {
  std::vector<cairo_surface_t*> recs(count);
  Extents all;
  // All frames are recorded before the first is written, because the shared canvas needs the union
  // of their boxes. Each recording is kept until its replay.
  for (int i = 0; i < count; ++i) {
    all.Add(Record([&](cairo_t* cr) { draw(cr, i); }, &recs[i]));
  }
  Fitted f = Fit(all, 2);
  for (int i = 0; i < count; ++i) {
    cairo_surface_t* img = Replay(recs[i], f);
    std::string framePath = path + "/" + std::to_string(i);
    Write(framePath, img, PivotLine(framePath, f, kPixelsPerUnit), path);
    cairo_surface_destroy(img);
    cairo_surface_destroy(recs[i]);
  }
}

void Studio::Canvas(const std::string& path, int width, int height, const Draw& draw, Border border) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(img);
  draw(cr);
  cairo_destroy(cr);
  ManifestLine line;
  line.path = path;
  line.border = border;
  Write(path, img, line, path);
  cairo_surface_destroy(img);
}

void Studio::Icon(const std::string& path, int size, const Draw& draw, double marginShare) {
  cairo_surface_t* rec;
  Extents box = Record(draw, &rec);
  if (box.empty) box = {-1, -1, 1, 1, false};
  double margin = size * marginShare;
  // The tighter side decides the scale. With size 128 and a share of 0.04 the room is 117.76
  // pixels, so a box of 80 x 60 gets k = 1.472.
  double k = std::min((size - 2 * margin) / (box.x1 - box.x0), (size - 2 * margin) / (box.y1 - box.y0));
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(img);
  // Cairo applies these to a point in reverse order: the box centre goes to the origin, is scaled,
  // and then moves to the middle of the square.
  cairo_translate(cr, size / 2.0, size / 2.0);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -(box.x0 + box.x1) / 2, -(box.y0 + box.y1) / 2);
  cairo_set_source_surface(cr, rec, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  ManifestLine line;
  line.path = path;
  Write(path, img, line, path);
  cairo_surface_destroy(img);
  cairo_surface_destroy(rec);
}

void Studio::Scaled(const std::string& path, double factor, const Draw& draw, int minHeight) {
  cairo_surface_t* rec;
  Extents box = Record(draw, &rec);
  Extents scaled = {box.x0 * factor, box.y0 * factor, box.x1 * factor, box.y1 * factor, box.empty};
  Fitted f = Fit(scaled, 2);
  if (f.h < minHeight) {
    // Grow upwards: the extra room sits above the drawing.
    f.y0 -= minHeight - f.h;
    f.h = minHeight;
  }
  cairo_surface_t* img = Replay(rec, f, factor);
  // Pixels per unit are scaled by the same factor as the picture, so its size in units stays the
  // same.
  Write(path, img, PivotLine(path, f, kPixelsPerUnit * factor), path);
  cairo_surface_destroy(img);
  cairo_surface_destroy(rec);
}

}  // namespace art
