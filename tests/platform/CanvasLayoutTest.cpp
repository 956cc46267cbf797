// Canvas scaling, rectangles with anchors and pivots, and the vertical layout.
#include <functional>
#include <gtest/gtest.h>

#include "platform/SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/ContentSizeFitter.h"
#include "platform/render/ui/LayoutElement.h"
#include "platform/render/ui/LayoutRebuilder.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/VerticalLayoutGroup.h"

namespace {

class CanvasLayoutTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    root_ = GameObject::Create("Canvas");
    root_->AddComponent<RectTransform>();
    canvas_ = root_->AddComponent<Canvas>();
  }
  void TearDown() override {
    // The window size is static and outlives the scene, so a test that changed it would otherwise
    // pass its size on to the next one.
    Screen::SetSize(540, 1170);
    SceneTest::TearDown();
  }
  // Where the two anchors coincide, size is the element's own size. Where they lie apart, it is
  // added to the span between them, so 0 means exactly as wide or high as that span.
  RectTransform* Element(GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
                         Vector2 size) {
    auto* r = GameObject::Create("e", parent)->AddComponent<RectTransform>();
    r->anchorMin = anchorMin, r->anchorMax = anchorMax, r->pivot = pivot, r->anchoredPosition = pos,
    r->sizeDelta = size;
    return r;
  }
  // Corner 0 is the lower left and corner 2 the upper right, which is enough for a rectangle that
  // is not rotated. On this canvas the corners come out in screen pixels, so they compare directly
  // with the safe area.
  static Rect ScreenRect(RectTransform* r) {
    Vector3 c[4];
    r->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  GameObject* root_ = nullptr;
  Canvas* canvas_ = nullptr;
};

TEST_F(CanvasLayoutTest, TheReferenceLayoutFitsAnyWindowInsideTheSafeArea) {
  // A top-right badge 100 x 50 reference units, 20 in from the corner.
  RectTransform* badge = Element(root_, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
  // A bar across the bottom, 200 high.
  RectTransform* bar = Element(root_, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
  // The scale is the smaller of the safe area's two ratios to the 1080 x 2340 reference. For 1600
  // x 900 these are 1600 / 1080 = 1.48 and 900 / 2340 = 0.38, so the height decides and the layout
  // fits both ways.
  struct Case {
    int w, h;
    Rect safe;
    float scale;
  } cases[] = {
      {540, 1170, {0, 0, 540, 1170}, 0.5f},                  // the reference shape at half size
      {1080, 2340, {0, 60, 1080, 2220}, 2220.0f / 2340.0f},  // a notch: the safe area is shorter
      {1600, 900, {0, 0, 1600, 900}, 900.0f / 2340.0f},      // landscape: the height decides
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    Screen::safeArea = c.safe;
    Canvas::ForceUpdateCanvases();
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-5);
    Rect b = ScreenRect(badge);
    // Offsets scale along with sizes: at scale 0.5 the badge's right edge lies 10 px inside the
    // safe area, at 530.
    EXPECT_NEAR(b.xMax(), c.safe.xMax() - 20 * c.scale, 1e-3);
    EXPECT_NEAR(b.yMax(), c.safe.yMax() - 20 * c.scale, 1e-3);
    EXPECT_NEAR(b.width, 100 * c.scale, 1e-3);
    Rect r = ScreenRect(bar);
    EXPECT_NEAR(r.x, c.safe.x, 1e-3);
    EXPECT_NEAR(r.width, c.safe.width, 1e-2);
    EXPECT_NEAR(r.y, c.safe.y, 1e-3);
    EXPECT_NEAR(r.height, 200 * c.scale, 1e-3);
  }
  // Both modes give 1 on a square window, where the width ratio is 1 and the height ratio 0.46: a
  // match of 0 looks at the width alone, and Shrink takes the larger ratio.
  EXPECT_NEAR(Canvas::ScaleFactorFor({1080, 1080}, {1080, 2340}, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.0f),
              1.0f, 1e-6);
  EXPECT_NEAR(Canvas::ScaleFactorFor({1080, 1080}, {1080, 2340}, Canvas::ScreenMatchMode::Shrink, 0.0f), 1.0f, 1e-6);
}

TEST_F(CanvasLayoutTest, MovingATransformMovesTheAnchoredPosition) {
  Screen::SetSize(540, 1170);
  RectTransform* r = Element(root_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 100});
  Canvas::ForceUpdateCanvases();
  // At scale 0.5 the offset (10, 20) becomes (5, 10) pixels from the window's centre at (270,
  // 585).
  EXPECT_EQ(r->transform().position(), Vector3(270 + 5, 585 + 10, 0));
  r->transform().SetPosition({300, 600, 0});  // screen pixels
  // This update has to take the moved transform as the new truth and not put the old anchored
  // position back. The pivot is now (30, 15) px from the centre, which is (60, 30) units at scale
  // 0.5.
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(r->anchoredPosition.x, 60, 1e-3);
  EXPECT_NEAR(r->anchoredPosition.y, 30, 1e-3);
  EXPECT_NEAR(r->transform().position().x, 300, 1e-3);
}

TEST_F(CanvasLayoutTest, VerticalLayoutStacksChildrenAndRebuildsAtOnce) {
  Screen::SetSize(540, 1170);
  RectTransform* list = Element(root_, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 0});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 20, 5};
  group->spacing = 8;
  group->childForceExpandHeight = false;
  // The list was made with height 0; the fitter gives it the height its rows, spacing and padding
  // add up to.
  list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  for (float h : {100.0f, 50.0f, 70.0f}) {
    RectTransform* row = Element(list->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = h;
    rows.push_back(row);
  }
  rows[1]->gameObject()->SetActive(false);  // hidden rows take no room
  // No canvas update or frame runs in this test, so the sizes read below come from this call
  // alone.
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // The hidden row drops out together with its gap, which leaves a single spacing: 203 in all.
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 100 + 8 + 70 + 5);
  // Rows are widened to the inner width and placed from the top down.
  EXPECT_FLOAT_EQ(rows[0]->rect().width, 380);
  EXPECT_FLOAT_EQ(rows[0]->rect().height, 100);
  // localPosition is the row's pivot, so its rectangle's yMax is added to get the top edge.
  // Heights count down from the list's pivot at its top: the first row's centre is at -70, and -70
  // + 50 = -20.
  float top0 = rows[0]->transform().localPosition.y + rows[0]->rect().yMax();
  float top2 = rows[2]->transform().localPosition.y + rows[2]->rect().yMax();
  EXPECT_FLOAT_EQ(top0, -20);
  EXPECT_FLOAT_EQ(top2, -20 - 100 - 8);
  // The left padding plus half the inner width of 380, because the row's pivot is in its middle.
  EXPECT_FLOAT_EQ(rows[2]->transform().localPosition.x, 10 + 190);
  rows[1]->gameObject()->SetActive(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 100 + 8 + 50 + 8 + 70 + 5);
}

// A panel with a fitted list of rows (the middle one with a label, the last
// with an icon) and a label sized to its text.
struct LayoutTree {
  Canvas* canvas;
  RectTransform *panel, *list, *rows[3], *icon, *label;
  VerticalLayoutGroup* group;
  LayoutElement* sizes[3];
  Text* text;
  // One point serves as both anchors, so size is the element's full size and does not depend on
  // the parent's.
  static RectTransform* Add(GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* r = GameObject::Create("e", parent)->AddComponent<RectTransform>();
    r->Set(anchor, anchor, pos, size);
    return r;
  }
  LayoutTree() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
    panel = Add(root, {0.5f, 0.5f}, {0, 0}, {600, 800});
    list = Add(panel->gameObject(), {0, 1}, {10, -10}, {400, 0});
    group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    float heights[3] = {100, 50, 70};
    for (int i = 0; i < 3; ++i) {
      rows[i] = Add(list->gameObject(), {0.5f, 0.5f}, {}, {10, 10});
      sizes[i] = rows[i]->gameObject()->AddComponent<LayoutElement>();
      sizes[i]->preferredHeight = heights[i];
    }
    // The icon hangs from the last row's lower right corner, three levels below the panel, so it
    // shows whether a change higher up is carried all the way down.
    icon = Add(rows[2]->gameObject(), {1, 0}, {-5, 5}, {40, 40});
    // The width of 10 does not last: the fitter replaces it with the text's preferred width.
    label = Add(panel->gameObject(), {0, 0}, {20, 20}, {10, 60});
    label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    text = label->gameObject()->AddComponent<Text>();
    text->text = "12345";
  }
  // The order must match the Watch enum in the test below, which indexes this list. The rectangles
  // are copies and can be kept after the tree is cleared.
  std::vector<Rect> ScreenRects() const {
    std::vector<Rect> out;
    for (RectTransform* r : {panel, list, rows[0], rows[1], rows[2], icon, label}) {
      Vector3 c[4];
      r->GetWorldCorners(c);
      out.push_back({c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
    }
    return out;
  }
};

// Whatever changes between two frames, the next layout places every element
// where a tree built with the change in the first place has it.
TEST(CanvasLayoutChangeTest, EveryKindOfChangeShowsInTheNextLayout) {
  enum Watch { kPanel, kList, kRow0, kRow1, kRow2, kIcon, kLabel };
  struct Case {
    const char* name;
    std::function<void(LayoutTree&)> change;
    // The element that must move, so that a change without effect cannot pass. The default of -1
    // below matches no index, so then all elements are compared.
    Watch moves;
    int leftAlone = -1;  // an element the change takes out of the layout keeps its last place
  } cases[] = {
      {"position",
       [](LayoutTree& t) {
         t.panel->anchoredPosition = {30, -40};
       },
       kIcon},
      {"size",
       [](LayoutTree& t) {
         t.panel->sizeDelta = {700, 800};
       },
       kLabel},
      {"anchors",
       [](LayoutTree& t) {
         // The anchor goes from the panel's left edge to its middle, 0.5 * 600 = 300 units, and
         // the rows have to follow the list.
         t.list->anchorMin = t.list->anchorMax = {0.5f, 1};
       },
       kRow2},
      {"pivot",
       [](LayoutTree& t) {
         t.panel->pivot = {0, 0};
       },
       kIcon},
      {"scale",
       [](LayoutTree& t) {
         // This changes the transform and none of the rectangle's own layout fields, yet the
         // descendants must still be placed anew.
         t.panel->transform().localScale = {2, 2, 1};
       },
       kIcon},
      {"parent", [](LayoutTree& t) { t.icon->gameObject()->SetParent(t.rows[0]->gameObject()); }, kIcon},
      {"hidden row", [](LayoutTree& t) { t.rows[1]->gameObject()->SetActive(false); }, kRow2, kRow1},
      {"row height", [](LayoutTree& t) { t.sizes[0]->preferredHeight = 30; }, kRow2},
      {"row left out", [](LayoutTree& t) { t.sizes[0]->ignoreLayout = true; }, kRow2, kRow0},
      {"row sizes off", [](LayoutTree& t) { t.sizes[1]->SetEnabled(false); }, kRow2},
      {"spacing", [](LayoutTree& t) { t.group->spacing = 12; }, kList},
      {"padding",
       [](LayoutTree& t) {
         t.group->padding = {5, 5, 15, 0};
       },
       kRow0},
      {"text", [](LayoutTree& t) { t.text->text = "1234567890"; }, kLabel},
      {"font size", [](LayoutTree& t) { t.text->fontSize = 80; }, kLabel},
      {"screen size",
       [](LayoutTree&) {
         Screen::SetSize(1080, 2340), Screen::safeArea = {0, 0, 1080, 2340};
       },
       kIcon},
      {"reference",
       [](LayoutTree& t) {
         // Halving the reference doubles the scale from 0.5 to 1, so the panel grows from 300 x
         // 400 to 600 x 800 px.
         t.canvas->referenceResolution = {540, 1170};
       },
       kPanel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scene and screen are shared by both trees of a case, and one of the changes alters the
    // screen itself, so both are put back before each tree is built.
    auto reset = [] {
      Scene::Current().Clear();
      Screen::SetSize(540, 1170);
      Screen::safeArea = {0, 0, 540, 1170};
    };
    reset();
    std::vector<Rect> fresh;
    {
      // Here the change comes before the first layout, so the result cannot depend on an earlier
      // one.
      LayoutTree t;
      c.change(t);
      Canvas::ForceUpdateCanvases();
      fresh = t.ScreenRects();
    }
    reset();
    LayoutTree t;
    // The second tree is laid out once before the change; without this there would be no old
    // layout that could wrongly survive.
    Canvas::ForceUpdateCanvases();
    std::vector<Rect> before = t.ScreenRects();
    c.change(t);
    Canvas::ForceUpdateCanvases();
    std::vector<Rect> after = t.ScreenRects();
    EXPECT_NE(after[c.moves], before[c.moves]);
    for (size_t i = 0; i < after.size(); ++i) {
      if (int(i) == c.leftAlone) continue;
      EXPECT_EQ(after[i], fresh[i]) << "element " << i;
    }
  }
  // This test has no fixture to clean up after it, so it clears the scene and restores the window
  // size itself.
  Scene::Current().Clear();
  Screen::SetSize(540, 1170);
}

// The walk that collects a canvas's graphics finds each one's rectangle
// once, from its parent's: the same as its RectTransform's rect(), under
// stretched parents, an object without a rectangle and a nested canvas.
TEST_F(CanvasLayoutTest, CollectedGraphicsCarryTheirOwnRectangles) {
  // A negative size on stretched anchors makes the panel smaller than its parent, here 100
  // narrower and 300 lower.
  RectTransform* panel = Element(root_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -300});
  RectTransform* row = Element(panel->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-20, 120});
  // Fractional anchors take a share of the parent: the height is 0.7 * 120 + 3 = 87.
  Element(row->gameObject(), {0.1f, 0.2f}, {0.6f, 0.9f}, {0, 0}, {5, 5}, {-8, 3})
      ->gameObject()
      ->AddComponent<Text>()
      ->text = "a";
  GameObject* plain = GameObject::Create("plain", row->gameObject());  // no rectangle of its own
  Element(plain, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {30, 20})->gameObject()->AddComponent<Text>()->text = "b";
  RectTransform* nested = Element(panel->gameObject(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {0, 0});
  nested->gameObject()->AddComponent<Canvas>()->overrideSorting = true;
  // This text sits on the nested canvas's own object, whose rectangle still comes from the panel
  // outside it.
  nested->gameObject()->AddComponent<Text>()->text = "c";
  Element(nested->gameObject(), {0.25f, 0}, {1, 0.5f}, {1, 1}, {0, 0}, {4, 4})
      ->gameObject()
      ->AddComponent<Text>()
      ->text = "d";
  Canvas::ForceUpdateCanvases();
  int graphics = 0;
  for (const Canvas::Batch& batch : Canvas::OverlayBatches())
    for (const Canvas::Item& item : batch.items) {
      Rect want = item.graphic->rectTransform()->rect();
      // Compared without a tolerance, since the collected rectangle must be the same one rect()
      // gives. The cast in the message holds because Text is the only graphic added here.
      EXPECT_TRUE(item.rect.x == want.x && item.rect.y == want.y && item.rect.width == want.width &&
                  item.rect.height == want.height)
          << static_cast<Text*>(item.graphic)->text;
      ++graphics;
    }
  // Without the count, the loop would also pass if nothing had been collected.
  EXPECT_EQ(graphics, 4);
}

}  // namespace
