/*
 * Measures a label, settles the pixel size it is drawn at, and queues it as one draw command. Both
 * measuring and the best-fit search first ask fontName() for the face, which is remembered until
 * the styled name or the text changes. Layout uses the preferred sizes in layout units, while
 * DrawnSize works in pixels for a given box and scale.
 */
#include "platform/render/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Fonts.h"
#include "platform/render/RectTransform.h"

std::string Text::fontName() const {
  std::string styled = fontStyle == FontStyle::Bold && font.find("Bold") == std::string::npos ? font + "Bold" : font;
  // The text is part of the key because the choice depends on its characters, so new text can need
  // another font under the same style.
  if (styled != chosenFor_ || text != chosenText_) {
    chosenFont_ = Fonts::For(styled, text);
    chosenFor_ = std::move(styled);
    chosenText_ = text;
  }
  return chosenFont_;
}

float Text::preferredWidth() const { return Fonts::Measure(fontName(), fontSize, text, 0).width; }

float Text::preferredHeight() const {
  RectTransform* r = rectTransform();
  float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && r ? r->rect().width : 0.0f;
  return Fonts::Measure(fontName(), fontSize, text, wrap).height;
}

int Text::DrawnSize(float boxW, float boxH, float scale) const {
  int px = std::max(1, int(std::lround(float(fontSize) * scale)));
  if (!resizeTextForBestFit) return px;
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  std::string face = fontName();
  int hi = std::max(1, int(std::lround(float(resizeTextMaxSize) * scale)));
  int lo = std::max(1, int(std::lround(float(resizeTextMinSize) * scale)));
  if (!wrap) {
    // One line grows about in step with the size: start from the size that
    // width suggests and go down from there.
    Fonts::Size s = Fonts::Measure(face, hi, text, 0.0f);
    if (s.width <= boxW + 0.5f && s.height <= boxH + 0.5f) return hi;
    float k = std::min(s.width > 0 ? boxW / s.width : 1.0f, s.height > 0 ? boxH / s.height : 1.0f);
    // If the text is 200 wide at size 40 and the box 100, k is 0.5 and the search starts at 21,
    // one above the estimate to allow for rounding.
    hi = std::clamp(int(std::floor(float(hi) * k)) + 1, lo, hi);
  }
  // Sizes well above lo drop by a sixteenth, so 40 is followed by 38; near lo the step is 1.
  for (int size = hi; size >= lo; size = size > lo + 8 ? size - std::max(1, size / 16) : size - 1) {
    Fonts::Size s = Fonts::Measure(face, size, text, wrap ? boxW : 0.0f);
    if (s.width <= boxW + 0.5f && s.height <= boxH + 0.5f) return size;
  }
  return lo;
}

void Text::Populate(const GraphicContext& ctx) const {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  Color c = drawColor(ctx.alpha);
  if (c.a <= 0.0f) return;
  Rect r = ctx.rect ? *ctx.rect : rt->rect();
  DrawCommand& d = ctx.Add(DrawCommand::Kind::Text);
  d.text = this;
  d.src = {0, 0, r.width, r.height};
  // Text runs down from its top-left corner while layout y runs up, hence the -1 and the origin at
  // yMax.
  d.transform = ctx.localToScreen * Affine2D{1, 0, 0, -1, r.x, r.yMax()};
  d.color = c;
  d.textScale = ctx.pixelScale;
}
