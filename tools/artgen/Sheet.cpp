// The contact sheet: every picture as a small thumbnail with its name, the
// frames of a sprite set side by side under the set's name.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Art.h"

namespace art {

namespace {

constexpr int kSheetWidth = 2400;
constexpr int kLabel = 15;
constexpr int kGap = 10;

// Set at the start of WriteSheet and read by Group::Width, so no width may be measured before
// that. Being shared, it also means that sheets must be written one at a time.
int kCell = 88;

struct Group {
  std::string name;
  int frames = 0;  // frames of the whole set, when only some are shown
  // The picture's or set's own name, without its folders.
  std::string Label() const {
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // name.
    std::string l = name.substr(name.find_last_of('/') + 1);
    if (frames > 0) l += " (" + std::to_string(frames) + ")";
    return l;
  }
  std::vector<Thumb*> items;
  int Width() const {
    int w = 0;
    // Must match the slot and the step of 2 in WriteSheet's drawing loop, or thumbnails will run
    // out of their panel.
    for (Thumb* t : items) w += std::max(kCell / 2, cairo_image_surface_get_width(t->image)) + 2;
    // Allows roughly 6 pixels per byte of the label, so that a long name over a narrow picture
    // does not run into its neighbour.
    return std::max(w, 6 * static_cast<int>(Label().size()) + 4);
  }
};

// With a single slash the folder alone is the section, and a name without one is its own section.
std::string Section(const std::string& path) {
  // "CatAnim/Idles/1000000" -> "CatAnim/Idles", "Sprites/UI/Panel" -> "Sprites/UI"
  size_t a = path.find('/');
  if (a == std::string::npos) return path;
  size_t b = path.find('/', a + 1);
  return b == std::string::npos ? path.substr(0, a) : path.substr(0, b);
}

}  // namespace

// The thumbnails are only borrowed and stay with their owner. A maxFrames of 0 or less shows every
// frame; a failed write throws.
void WriteSheet(const std::string& file, const std::vector<Thumb*>& thumbs, int cell, int maxFrames) {
  kCell = cell + 4;
  // Groups of one section stay together, sections in order of appearance.
  std::vector<Group> unsorted;
  for (Thumb* t : thumbs) {
    // Only neighbouring thumbnails are joined, so the frames of a set have to arrive one after
    // another.
    if (unsorted.empty() || unsorted.back().name != t->group) unsorted.push_back({t->group, 0, {}});
    unsorted.back().items.push_back(t);
  }
  std::vector<std::string> order;
  for (const Group& g : unsorted) {
    if (std::find(order.begin(), order.end(), Section(g.name)) == order.end()) order.push_back(Section(g.name));
  }
  std::vector<Group> groups;
  for (const std::string& s : order) {
    for (const Group& g : unsorted) {
      if (Section(g.name) != s) continue;
      Group shown = g;
      int n = static_cast<int>(g.items.size());
      if (maxFrames > 0 && n > maxFrames) {
        shown.items.clear();
        // Picks frames spread evenly over the set: 4 out of 10 gives 0, 2, 5 and 7. The full count
        // then goes into the label.
        for (int k = 0; k < maxFrames; ++k) shown.items.push_back(g.items[k * n / maxFrames]);
        shown.frames = n;
      }
      groups.push_back(shown);
    }
  }
  // Lay out once to measure, then draw.
  struct Placed {
    // Points into groups, which must not grow or be reordered once the layout has begun.
    const Group* g;
    int x, y;
  };
  std::vector<Placed> placed;
  std::vector<std::pair<std::string, int>> headings;
  int x = kGap, y = kGap, rowH = kCell + 2 * kLabel;
  std::string section;
  for (const Group& g : groups) {
    std::string s = Section(g.name);
    if (s != section) {
      // Moves below the current row only if something was placed in it; the heading itself then
      // takes 30 pixels.
      if (x > kGap) y += rowH + kGap;
      x = kGap;
      headings.push_back({s, y});
      y += 30;
      section = s;
    }
    int w = g.Width();
    // The second condition lets a group wider than the sheet stay at the start of a row instead of
    // leaving an empty row above it.
    if (x + w > kSheetWidth - kGap && x > kGap) {
      x = kGap;
      y += rowH + kGap;
    }
    placed.push_back({&g, x, y});
    x += w + kGap;
  }
  int height = y + rowH + kGap;

  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height);
  cairo_t* cr = cairo_create(img);
  SetColor(cr, Hex(0xeef2e6));
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  for (auto& [name, hy] : headings) {
    cairo_set_font_size(cr, 20);
    SetColor(cr, pal::kInk);
    cairo_move_to(cr, kGap, hy + 22);
    cairo_show_text(cr, name.c_str());
  }
  for (const Placed& p : placed) {
    int w = p.g->Width();
    // A light checker behind the thumbnails shows transparency.
    RoundRectPath(cr, p.x - 3, p.y - 3, w + 6, kCell + 2 * kLabel + 4, 6);
    SetColor(cr, Hex(0xdfe6d4));
    cairo_fill(cr);
    int cx = p.x;
    for (Thumb* t : p.g->items) {
      int tw = cairo_image_surface_get_width(t->image);
      int th = cairo_image_surface_get_height(t->image);
      int slot = std::max(kCell / 2, tw);
      // Centred in its slot and aligned to the bottom of the cell, so that pictures of different
      // heights stand on one line.
      cairo_set_source_surface(cr, t->image, cx + (slot - tw) / 2, p.y + kLabel + (kCell - th));
      cairo_paint(cr);
      // A single picture already has its name above it, so only sets get a label under each frame.
      if (p.g->items.size() > 1) {
        cairo_set_font_size(cr, 10);
        SetColor(cr, Hex(0x6a6a6a));
        cairo_move_to(cr, cx + 2, p.y + kLabel + kCell + 12);
        cairo_show_text(cr, t->label.c_str());
      }
      cx += slot + 2;
    }
    std::string name = p.g->Label();
    cairo_set_font_size(cr, 10);
    SetColor(cr, pal::kInk);
    cairo_move_to(cr, p.x, p.y + 10);
    cairo_show_text(cr, name.c_str());
  }
  cairo_destroy(cr);
  if (cairo_surface_write_to_png(img, file.c_str()) != CAIRO_STATUS_SUCCESS) {
    // The throw skips the destroy at the end, so the surface is released here first.
    cairo_surface_destroy(img);
    throw std::runtime_error("cannot write " + file);
  }
  cairo_surface_destroy(img);
}

}  // namespace art
