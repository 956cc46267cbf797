#include "ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Fonts.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "ui/TextShadow.h"

namespace {

// A screen rectangle, y down.
struct Box {
  float l = 0, t = 0, r = 0, b = 0;
  float w() const { return r - l; }
  float h() const { return b - t; }
  bool Empty() const { return w() <= 0 || h() <= 0; }
  Box Cut(const Box& o) const { return {std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)}; }
  bool Inside(const Box& o, float slack) const {
    return l >= o.l - slack && t >= o.t - slack && r <= o.r + slack && b <= o.b + slack;
  }
  Vector2 Centre() const { return {(l + r) / 2, (t + b) / 2}; }
};

Box Bounds(const Affine2D& m, float w, float h) {
  Vector2 p[4] = {m.Apply({0, 0}), m.Apply({w, 0}), m.Apply({0, h}), m.Apply({w, h})};
  Box out{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Vector2& q : p) {
    out.l = std::min(out.l, q.x), out.r = std::max(out.r, q.x);
    out.t = std::min(out.t, q.y), out.b = std::max(out.b, q.y);
  }
  return out;
}

bool OnWorldCanvas(GameObject* o) {
  for (GameObject* p = o; p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>()) return c->rootCanvas()->renderMode == Canvas::RenderMode::WorldSpace;
  return false;
}

// An interface element's rectangle on the screen.
Box ScreenBox(GameObject* o) {
  Vector3 c[4];
  o->GetComponent<RectTransform>()->GetWorldCorners(c);
  if (OnWorldCanvas(o) && Camera::main)
    for (Vector3& corner : c) corner = Camera::main->WorldToScreenPoint(corner);
  float h = float(Screen::height);
  return {std::min(c[0].x, c[2].x), h - std::max(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
          h - std::min(c[0].y, c[2].y)};
}

std::string PathOf(const GameObject* o) {
  std::string path = o->name;
  for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

bool IsUnder(const GameObject* o, const GameObject* ancestor) {
  for (const GameObject* p = o; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

// How much a command covers a screen point: its drawn opacity there.
float Opacity(const DrawCommand& c, Vector2 p) {
  if (c.clipped &&
      (p.x < c.clip.x || p.y < c.clip.y || p.x >= c.clip.x + c.clip.width || p.y >= c.clip.y + c.clip.height))
    return 0;
  if (c.kind == DrawCommand::Kind::Fill) {
    Vector2 q = c.transform.Inverse().Apply(p);
    return q.x >= 0 && q.y >= 0 && q.x < 1 && q.y < 1 ? c.color.a : 0.0f;
  }
  if (c.kind != DrawCommand::Kind::Image || !c.image) return 0;
  Vector2 q = c.transform.Inverse().Apply(p);
  if (q.x < 0 || q.y < 0 || q.x >= c.src.width || q.y >= c.src.height) return 0;
  const std::vector<uint8_t>& px = c.image->Pixels();
  int x = std::clamp(int(c.src.x + q.x), 0, c.image->width() - 1);
  int y = std::clamp(int(c.src.y + q.y), 0, c.image->height() - 1);
  size_t at = (size_t(y) * size_t(c.image->width()) + size_t(x)) * 4 + 3;
  return at < px.size() ? float(px[at]) / 255.0f * c.color.a : 0.0f;
}

constexpr float kOpaque = 0.85f;

// Points spread over a box, inset from its edges.
std::vector<Vector2> Samples(const Box& b, int nx, int ny) {
  std::vector<Vector2> out;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      out.push_back({b.l + b.w() * (float(i) + 0.5f) / float(nx), b.t + b.h() * (float(j) + 0.5f) / float(ny)});
  return out;
}

// The first picture drawn after command `after` (and before `before`) that
// hides p, or -1; with `apart`, only one not drawn within that box (a
// button's own icon does not hide the button).
int Cover(const DrawList& list, size_t after, size_t before, Vector2 p, const Box* apart = nullptr) {
  for (size_t k = after + 1; k < before && k < list.commands.size(); ++k) {
    const DrawCommand& c = list.commands[k];
    if (apart && c.kind == DrawCommand::Kind::Image &&
        Bounds(c.transform, c.src.width, c.src.height).Inside(*apart, 1.0f))
      continue;
    if (Opacity(c, p) >= kOpaque) return int(k);
  }
  return -1;
}

bool Hidden(const DrawList& list, size_t after, size_t before, Vector2 p, const Box* apart = nullptr) {
  return Cover(list, after, before, p, apart) >= 0;
}

struct ShownText {
  const Text* text;
  size_t index;  // in the draw list
  Box ink;       // what its glyphs cover
  Box seen;      // the ink left after its mask's cut
  Box area;      // its laid-out rectangle and its ink together, after the cut
  bool cut;      // a mask (a scrolling list) cuts it
  float inkHeight;
  std::string font;
  std::string name;
};

std::string Describe(const ShownText& t) { return PathOf(t.text->gameObject()) + " \"" + t.text->text + "\""; }

std::string Where(const Box& b) {
  char s[96];
  std::snprintf(s, sizeof s, "[%.0f %.0f %.0f %.0f]", b.l, b.t, b.r, b.b);
  return s;
}

bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; });
}

// Lays a text command out as the renderer does and finds its inked box.
bool LayOut(const DrawCommand& c, size_t index, ShownText& out) {
  const Text& t = *c.text;
  if (Blank(t.text) || c.color.a < 0.1f || t.GetComponent<TextShadow>()) return false;
  float scale = c.textScale > 0 ? c.textScale : 1.0f;
  float boxW = c.src.width * scale, boxH = c.src.height * scale;
  bool wrap = t.horizontalOverflow == Text::HorizontalWrapMode::Wrap;
  std::string font = t.fontName();
  int px = t.DrawnSize(boxW, boxH, scale);
  Fonts::Size size = Fonts::Measure(font, px, t.text, wrap ? std::floor(boxW) : 0.0f);
  int halign = int(t.alignment) % 3, valign = int(t.alignment) / 3;
  float ox = (boxW - size.width) * float(halign) * 0.5f, oy = (boxH - size.height) * float(valign) * 0.5f;
  Fonts::Ink ink = Fonts::InkRows(font, px, t.text);
  float line = Fonts::LineHeight(font, px);
  // The first line's top ink to the last line's bottom ink.
  float top = ink.top, bottom = size.height - line + ink.bottom;
  Affine2D m = c.transform * Affine2D::Scale(1.0f / scale, 1.0f / scale) * Affine2D::Translate(ox, oy + top);
  out.text = &t;
  out.index = index;
  out.ink = Bounds(m, size.width, std::max(1.0f, bottom - top));
  out.cut = c.clipped;
  Box clip = c.clipped ? Box{c.clip.x, c.clip.y, c.clip.x + c.clip.width, c.clip.y + c.clip.height}
                       : Box{-1e9f, -1e9f, 1e9f, 1e9f};
  Box rect = Bounds(c.transform, c.src.width, c.src.height);
  Box both{std::min(rect.l, out.ink.l), std::min(rect.t, out.ink.t), std::max(rect.r, out.ink.r),
           std::max(rect.b, out.ink.b)};
  out.seen = out.ink.Cut(clip);
  out.area = both.Cut(clip);
  // Ink height on the screen: the line's ink through the command's scale.
  out.inkHeight = (ink.bottom - ink.top) *
                  std::sqrt(std::fabs(c.transform.a * c.transform.d - c.transform.b * c.transform.c)) / scale;
  out.font = font;
  return !out.seen.Empty();
}

struct ShownButton {
  GameObject* object;
  size_t index;               // its picture's first command
  size_t last;                // the last command of its picture and what it holds
  std::vector<size_t> faces;  // every command of its picture
  Box box;
};

// The commands drawn for an image: the run of consecutive commands of its
// picture (nine for a nine-slice one) that together fill its box.
std::vector<size_t> CommandsOf(const DrawList& list, const Image* image, const Box& box) {
  if (!image->sprite || !image->isActiveAndEnabled()) return {};
  std::vector<size_t> run;
  Box covered;
  auto fills = [&] {
    return !run.empty() && std::fabs(covered.l - box.l) < 2 && std::fabs(covered.t - box.t) < 2 &&
           std::fabs(covered.r - box.r) < 2 && std::fabs(covered.b - box.b) < 2;
  };
  for (size_t k = 0; k < list.commands.size(); ++k) {
    const DrawCommand& c = list.commands[k];
    bool match = c.kind == DrawCommand::Kind::Image && c.image == image->sprite->image.get();
    Box drawn = match ? Bounds(c.transform, c.src.width, c.src.height) : Box{};
    if (match && drawn.Inside(box, 1.0f) && (run.empty() || run.back() + 1 == k)) {
      if (run.empty()) covered = drawn;
      covered = {std::min(covered.l, drawn.l), std::min(covered.t, drawn.t), std::max(covered.r, drawn.r),
                 std::max(covered.b, drawn.b)};
      run.push_back(k);
      continue;
    }
    if (fills()) return run;
    run.clear();
    if (match && drawn.Inside(box, 1.0f)) {
      covered = drawn;
      run.push_back(k);
    }
  }
  // A picture kept to its aspect fills only part of its box: its one command.
  return fills() || run.size() == 1 ? run : std::vector<size_t>{};
}

// The buttons drawn with a picture, each with the commands it and its parts draw.
std::vector<ShownButton> Buttons(const DrawList& list) {
  std::vector<ShownButton> out;
  for (GameObject* root : Scene::Current().RootObjects()) {
    if (!root->activeInHierarchy()) continue;
    for (Button* button : root->GetComponentsInChildren<Button>()) {
      GameObject* o = button->gameObject();
      Image* image = o->GetComponent<Image>();
      if (!o->activeInHierarchy() || !image || !o->GetComponent<RectTransform>()) continue;
      ShownButton shown{o, 0, 0, {}, ScreenBox(o)};
      shown.faces = CommandsOf(list, image, shown.box);
      if (shown.faces.empty()) continue;
      shown.index = shown.faces.front();
      shown.last = shown.faces.back();
      for (Image* part : o->GetComponentsInChildren<Image>())
        if (part->gameObject()->activeInHierarchy() && part->GetComponent<RectTransform>())
          for (size_t k : CommandsOf(list, part, ScreenBox(part->gameObject()))) shown.last = std::max(shown.last, k);
      for (Text* part : o->GetComponentsInChildren<Text>())
        for (size_t k = shown.index; k < list.commands.size(); ++k)
          if (list.commands[k].text == part) shown.last = std::max(shown.last, k);
      out.push_back(shown);
    }
  }
  return out;
}

// The nearest button a text is written in, if any.
GameObject* ButtonOf(const Text* t) {
  for (GameObject* p = t->gameObject(); p; p = p->parent())
    if (p->GetComponent<Button>()) return p;
  return nullptr;
}

// The nearest shown ancestor framed by a nine-slice picture: the panel, row
// or button a text is written in.
GameObject* PanelOf(const Text* t) {
  for (GameObject* p = t->gameObject()->parent(); p; p = p->parent()) {
    Image* image = p->GetComponent<Image>();
    if (image && image->isActiveAndEnabled() && image->sprite && image->type == Image::Type::Sliced &&
        image->color.a > 0.3f)
      return p;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> LayoutFaults(float minInkPixels, bool guide) {
  Canvas::ForceUpdateCanvases();
  DrawList list;
  SceneDrawer::Build(list, Screen::width, Screen::height);
  const Box window{0, 0, float(Screen::width), float(Screen::height)};
  std::vector<std::string> faults;

  // The dimmed screens behind open panels: what lies under one is out of play.
  std::vector<size_t> dims;
  for (size_t k = 0; k < list.commands.size(); ++k) {
    const DrawCommand& c = list.commands[k];
    if (c.kind == DrawCommand::Kind::Fill && c.color.a >= 0.2f && c.color.a < kOpaque &&
        window.Inside(Bounds(c.transform, 1, 1), 1.0f))
      dims.push_back(k);
  }
  // The guide dims the screen to point at it: what lies under its dim is what it talks about.
  if (guide && !dims.empty()) dims.pop_back();
  auto dimmedBetween = [&](size_t lower, size_t upper) {
    return std::any_of(dims.begin(), dims.end(), [&](size_t d) { return d > lower && d < upper; });
  };

  std::vector<ShownText> texts;
  for (size_t k = 0; k < list.commands.size(); ++k) {
    const DrawCommand& c = list.commands[k];
    ShownText t;
    if (c.kind != DrawCommand::Kind::Text || !c.text || !LayOut(c, k, t)) continue;
    // Wholly under a picture drawn later: not shown, nothing to read.
    std::vector<Vector2> points = Samples(t.seen, 4, 2);
    size_t covered = 0, cut = 0;
    std::string by;
    for (Vector2 p : points) {
      int cover = Cover(list, k, list.commands.size(), p);
      if (cover < 0) continue;
      ++covered;
      if (dimmedBetween(k, size_t(cover))) continue;
      ++cut;
      const DrawCommand& over = list.commands[size_t(cover)];
      by = over.image ? over.image->file() : "a fill";
    }
    if (covered == points.size()) continue;
    if (cut > 0) faults.push_back(Describe(t) + " is partly covered by a picture drawn over it (" + by + ")");
    texts.push_back(t);
  }

  for (const ShownText& t : texts) {
    if (!Fonts::Provides(t.font, t.text->text))
      faults.push_back(Describe(t) + " holds a character " + t.font + " lacks");
    if (minInkPixels > 0 && t.inkHeight < minInkPixels - 0.01f) {
      char s[64];
      std::snprintf(s, sizeof s, " inks %.1f px high", t.inkHeight);
      faults.push_back(Describe(t) + s);
    }
    if (!t.area.Inside(window, 0.5f)) faults.push_back(Describe(t) + " runs past the window's edge " + Where(t.area));
    GameObject* panel = PanelOf(t.text);
    if (panel && !t.cut && !t.area.Inside(ScreenBox(panel), 1.0f))
      faults.push_back(Describe(t) + " runs past the edge of " + PathOf(panel) + " " + Where(t.area) + " in " +
                       Where(ScreenBox(panel)));
  }

  // Two texts over each other, where nothing drawn between hides the lower.
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const ShownText& a = texts[i];
      const ShownText& b = texts[j];
      Box both = a.area.Cut(b.area);
      if (both.w() < 1 || both.h() < 1) continue;
      // A bright copy over its original (the guide's) reads as one.
      if (a.text->text == b.text->text && std::fabs(a.ink.l - b.ink.l) < 1 && std::fabs(a.ink.t - b.ink.t) < 1)
        continue;
      const ShownText& lower = a.index < b.index ? a : b;
      const ShownText& upper = a.index < b.index ? b : a;
      if (Hidden(list, lower.index, upper.index, both.Centre())) continue;
      faults.push_back(Describe(upper) + " overlaps " + Describe(lower) + " " + Where(both));
    }

  // A text over a button's picture that it is not written on.
  for (const ShownButton& button : Buttons(list))
    for (const ShownText& t : texts) {
      if (t.index < button.index) continue;
      Box both = t.area.Cut(button.box);
      if (both.w() < 1 || both.h() < 1) continue;
      bool own = IsUnder(t.text->gameObject(), button.object);
      if (own && t.area.Inside(button.box, 1.0f)) continue;
      // The guide's bright copy of a button, drawn over the button itself.
      GameObject* holder = ButtonOf(t.text);
      if (!own && holder && holder != button.object) {
        Box copy = ScreenBox(holder);
        if (std::fabs(copy.l - button.box.l) < 1 && std::fabs(copy.t - button.box.t) < 1 &&
            std::fabs(copy.r - button.box.r) < 1 && std::fabs(copy.b - button.box.b) < 1)
          continue;
      }
      bool over = false;
      for (Vector2 p : Samples(both, 6, 3))
        for (size_t face : button.faces)
          over = over || (Opacity(list.commands[face], p) >= 0.5f &&
                          !Hidden(list, own ? face : button.last, t.index, p, own ? &button.box : nullptr));
      if (over) faults.push_back(Describe(t) + " lies over the button " + PathOf(button.object) + " " + Where(both));
    }
  return faults;
}
