#include "platform/render/ui/Text.h"

#include "platform/render/Fonts.h"
#include "platform/render/RectTransform.h"

std::string Text::fontName() const {
  if (fontStyle == FontStyle::Bold && font.find("Bold") == std::string::npos) return font + "Bold";
  return font;
}

float Text::preferredWidth() const { return Fonts::Measure(fontName(), fontSize, text, 0).width; }

float Text::preferredHeight() const {
  RectTransform* r = rectTransform();
  float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && r ? r->rect().width : 0.0f;
  return Fonts::Measure(fontName(), fontSize, text, wrap).height;
}

void Text::Populate(const GraphicContext& ctx) const {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  Color c = drawColor(ctx.alpha);
  if (c.a <= 0.0f) return;
  Rect r = rt->rect();
  DrawCommand& d = ctx.Add(DrawCommand::Kind::Text);
  d.text = this;
  d.src = {0, 0, r.width, r.height};
  d.transform = ctx.localToScreen * Affine2D{1, 0, 0, -1, r.x, r.yMax()};
  d.color = c;
  d.textScale = ctx.pixelScale;
}
