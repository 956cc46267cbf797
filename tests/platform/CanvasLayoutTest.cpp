// Canvas scaling, rectangles with anchors and pivots, and the vertical layout.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/SceneFixture.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/ContentSizeFitter.h"
#include "platform/render/ui/LayoutElement.h"
#include "platform/render/ui/LayoutRebuilder.h"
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
    Screen::SetSize(540, 1170);
    SceneTest::TearDown();
  }
  RectTransform* Element(GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
    auto* r = GameObject::Create("e", parent)->AddComponent<RectTransform>();
    r->anchorMin = anchorMin, r->anchorMax = anchorMax, r->pivot = pivot, r->anchoredPosition = pos, r->sizeDelta = size;
    return r;
  }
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
  struct Case {
    int w, h;
    Rect safe;
    float scale;
  } cases[] = {
      {540, 1170, {0, 0, 540, 1170}, 0.5f},           // the reference shape at half size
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
    EXPECT_NEAR(b.xMax(), c.safe.xMax() - 20 * c.scale, 1e-3);
    EXPECT_NEAR(b.yMax(), c.safe.yMax() - 20 * c.scale, 1e-3);
    EXPECT_NEAR(b.width, 100 * c.scale, 1e-3);
    Rect r = ScreenRect(bar);
    EXPECT_NEAR(r.x, c.safe.x, 1e-3);
    EXPECT_NEAR(r.width, c.safe.width, 1e-2);
    EXPECT_NEAR(r.y, c.safe.y, 1e-3);
    EXPECT_NEAR(r.height, 200 * c.scale, 1e-3);
  }
  EXPECT_NEAR(Canvas::ScaleFactorFor({1080, 1080}, {1080, 2340}, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.0f), 1.0f, 1e-6);
  EXPECT_NEAR(Canvas::ScaleFactorFor({1080, 1080}, {1080, 2340}, Canvas::ScreenMatchMode::Shrink, 0.0f), 1.0f, 1e-6);
}

TEST_F(CanvasLayoutTest, MovingATransformMovesTheAnchoredPosition) {
  Screen::SetSize(540, 1170);
  RectTransform* r = Element(root_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 100});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(r->transform().position(), Vector3(270 + 5, 585 + 10, 0));
  r->transform().SetPosition({300, 600, 0});  // screen pixels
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
  list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  for (float h : {100.0f, 50.0f, 70.0f}) {
    RectTransform* row = Element(list->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = h;
    rows.push_back(row);
  }
  rows[1]->gameObject()->SetActive(false);  // hidden rows take no room
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 100 + 8 + 70 + 5);
  // Rows are widened to the inner width and placed from the top down.
  EXPECT_FLOAT_EQ(rows[0]->rect().width, 380);
  EXPECT_FLOAT_EQ(rows[0]->rect().height, 100);
  float top0 = rows[0]->transform().localPosition.y + rows[0]->rect().yMax();
  float top2 = rows[2]->transform().localPosition.y + rows[2]->rect().yMax();
  EXPECT_FLOAT_EQ(top0, -20);
  EXPECT_FLOAT_EQ(top2, -20 - 100 - 8);
  EXPECT_FLOAT_EQ(rows[2]->transform().localPosition.x, 10 + 190);
  rows[1]->gameObject()->SetActive(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 100 + 8 + 50 + 8 + 70 + 5);
}

}  // namespace
