/*
 * Keeps the timings of recent frames and appends the developer aids to a draw list. RecordFrame
 * fills a small ring of frame lengths that ReadoutText later averages, while the highlighter asks
 * the event system afresh for the object under the pointer. Both aids write through the same panel
 * routine, which adds a background and then a text command that points at a label, so that label
 * must outlive the list.
 */
#include "platform/runtime/DevOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/Fonts.h"
#include "platform/render/SceneInspector.h"
#include "platform/render/ui/Text.h"

namespace {

struct Stats {
  // The last frames' lengths, for a rate that can be read.
  static constexpr int kFrames = 30;
  // A ring: next is the slot to overwrite, and count grows to kFrames and stays there.
  double lengths[kFrames] = {};
  int next = 0, count = 0;
  double logicMs = 0.0, drawMs = 0.0;
};

Stats& S() {
  static Stats s;
  return s;
}

const Color kPanel = Color::FromRGBA8(20, 24, 32, 190);
const Color kOutline = Color::FromRGBA8(255, 64, 160);
const Color kWriting = Color::white();

void Fill(DrawList& out, Rect r, Color color) {
  DrawCommand& c = out.commands.emplace_back();
  c.kind = DrawCommand::Kind::Fill;
  // Stretches a unit square to the rectangle's size and moves it to its corner.
  c.transform = {r.width, 0, 0, r.height, r.x, r.y};
  c.color = color;
}

// A line of writing on a dark panel with its top-left corner at (x, y),
// kept inside the screen.
void Write(DrawList& out, Text& label, const std::string& text, float x, float y, int sw, int sh) {
  label.text = text;
  label.font = "NanumGothic";
  label.fontSize = sw >= 800 ? 26 : 16;
  label.alignment = TextAnchor::UpperLeft;
  label.horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  // As wide as the writing, or the screen when it must wrap.
  float pad = 4.0f, width = std::min(label.preferredWidth(), float(sw) - 2 * pad);
  float height = Fonts::Measure(label.fontName(), label.fontSize, text, width).height;
  // On a screen 800 wide, a text 300 wide with its padding may start no further right than 492.
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  x = std::clamp(x, 0.0f, std::max(0.0f, float(sw) - width - 2 * pad));
  y = std::clamp(y, 0.0f, std::max(0.0f, float(sh) - height - 2 * pad));
  Fill(out, {x, y, width + 2 * pad, height + 2 * pad}, kPanel);
  DrawCommand& c = out.commands.emplace_back();
  c.kind = DrawCommand::Kind::Text;
  c.text = &label;
  c.src = {0, 0, width, height};
  c.transform = Affine2D::Translate(x + pad, y + pad);
  c.color = kWriting;
  c.textScale = 1.0f;
}

}  // namespace

void DevOverlay::RecordFrame(double frameSeconds, double logicSeconds, double drawSeconds) {
  Stats& s = S();
  s.logicMs = logicSeconds * 1000.0;
  s.drawMs = drawSeconds * 1000.0;
  s.lengths[s.next] = frameSeconds;
  s.next = (s.next + 1) % Stats::kFrames;
  s.count = std::min(s.count + 1, Stats::kFrames);
}

std::string DevOverlay::ReadoutText() {
  char line[96];
  const Stats& s = S();
  double total = 0.0;
  // Until the ring is full, its first count slots are the filled ones. Thirty frames that took 0.5
  // s in total give 60 fps.
  for (int i = 0; i < s.count; ++i) total += s.lengths[i];
  double fps = total > 0.0 ? double(s.count) / total : 0.0;
  std::snprintf(line, sizeof line, "%.0f fps  logic %.1f ms  draw %.1f ms", fps, s.logicMs, s.drawMs);
  return line;
}

GameObject* DevOverlay::Highlighted() {
  if (!EventSystem::current) return nullptr;
  return EventSystem::current->RaycastScreen(Input::mousePosition().xy());
}

std::string DevOverlay::Describe(const GameObject& object) {
  std::string text = object.path() + ":";
  const char* separator = " ";
  for (auto& c : object.components()) {
    text += separator + c->ClassName();
    separator = ", ";
  }
  return text;
}

void DevOverlay::AddTo(DrawList& out, int sw, int sh) {
  // Static because the draw commands keep pointers to them after this returns, and two because
  // both texts can be in one list.
  static Text readout, label;
  if (showHighlighter) {
    if (GameObject* o = Highlighted()) {
      if (std::optional<Rect> r = SceneInspector::ScreenRect(*o)) {
        const float t = 2.0f;
        // The upper and lower strips reach t past the sides to cover the corners, so the side
        // strips need just the rectangle's height.
        Fill(out, {r->x - t, r->y - t, r->width + 2 * t, t}, kOutline);
        Fill(out, {r->x - t, r->yMax(), r->width + 2 * t, t}, kOutline);
        Fill(out, {r->x - t, r->y, t, r->height}, kOutline);
        Fill(out, {r->xMax(), r->y, t, r->height}, kOutline);
        Write(out, label, Describe(*o), r->x, r->yMax() + t + 2, sw, sh);
      } else {
        Vector2 at = Input::mousePosition().xy();
        // The pointer's y counts from the bottom and the list's from the top, hence the flip; 12
        // pixels keep the panel clear of the pointer.
        Write(out, label, Describe(*o), at.x + 12, float(sh) - at.y + 12, sw, sh);
      }
    }
  }
  if (showReadout) Write(out, readout, ReadoutText(), 0, 0, sw, sh);
}
