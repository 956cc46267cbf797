// Draws small scenes offscreen with the real renderer and reads pixels back.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/PngFixture.h"

namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
const Color kBackground = Color::FromRGBA8(10, 20, 30);

struct Pixel {
  int r, g, b;
};

class RenderTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    saved_ = Resources::SearchPath();
    // A folder of its own: sprites and manifests are cached by folder.
    res_ = std::make_unique<ResourceFixture>(std::string("render-") +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    res_->Solid("red", 96, 96, kRed);
    res_->Solid("blue", 96, 96, kBlue);
    res_->Solid("white", 96, 96, kWhite);
    // Left half red, right half green: shows mirroring.
    res_->Png("halves", 96, 96, [](int x, int) { return x < 48 ? kRed : kGreen; });
    // Opaque top half only: a water line.
    res_->Png("topHalf", 96, 96, [](int, int y) { return y < 48 ? kWhite : Color{0, 0, 0, 0}; });
    res_->Solid("panel", 20, 20, kGreen);
    Resources::SetSearchPath({res_->root().string()});
    std::string error;
    backend_ = SdlBackend::Create(540, 1170, true, error);
    ASSERT_TRUE(backend_) << error;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform.localPosition = {0, 0, -10};
    camera_ = cam->AddComponent<Camera>();
    camera_->orthographicSize = 5.0f;  // 117 pixels per unit at 1170 high
    camera_->backgroundColor = kBackground;
    Camera::main = camera_;
  }
  void TearDown() override {
    Camera::main = nullptr;
    backend_.reset();
    Resources::SetSearchPath(saved_);
    res_.reset();
    SceneTest::TearDown();
  }

  SpriteRenderer* Sprite(const std::string& path, Vector3 at, int order = 0, const std::string& layer = "Default") {
    GameObject* o = GameObject::Create(path);
    o->transform.localPosition = at;
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(path);
    r->sortingOrder = order;
    r->sortingLayerName = layer;
    return r;
  }

  // Draws one frame and reads it; points are from the top-left.
  void Draw() {
    Frame();
    backend_->DrawFrame();
    ASSERT_TRUE(backend_->ReadPixels(pixels_, w_, h_));
    if (const char* dump = std::getenv("PURRVALE_TEST_SCREENSHOTS")) {
      std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      backend_->SaveScreenshot(std::string(dump) + "/" + name + ".png");
    }
  }
  // Draws a frame, and the same frame whole on `whole`: the pixels are the same.
  void DrawBesideWhole(SdlBackend& whole) {
    Draw();
    whole.drawer().ForgetWindow();
    whole.DrawFrame();
    std::vector<unsigned char> drawnWhole;
    int w = 0, h = 0;
    ASSERT_TRUE(whole.ReadPixels(drawnWhole, w, h));
    ASSERT_EQ(pixels_.size(), drawnWhole.size());
    size_t wrong = 0;
    for (size_t i = 0; i < pixels_.size(); ++i) wrong += pixels_[i] != drawnWhole[i];
    EXPECT_EQ(wrong, 0u);
  }
  Pixel At(int x, int y) const {
    const unsigned char* p = pixels_.data() + (size_t(y) * size_t(w_) + size_t(x)) * 4;
    return {p[0], p[1], p[2]};
  }
  // The screen point of a world point.
  std::pair<int, int> Screen(Vector2 world) const {
    Vector3 s = camera_->WorldToScreenPoint(Vector3(world));
    return {int(s.x), h_ - 1 - int(s.y)};
  }
  void ExpectColor(Vector2 world, Color c, const char* what) const {
    auto [x, y] = Screen(world);
    Pixel p = At(x, y);
    EXPECT_NEAR(p.r, c.r * 255, 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.g, c.g * 255, 3) << what << " at " << x << "," << y;
    EXPECT_NEAR(p.b, c.b * 255, 3) << what << " at " << x << "," << y;
  }

  std::unique_ptr<ResourceFixture> res_;
  std::vector<std::string> saved_;
  std::unique_ptr<SdlBackend> backend_;
  Camera* camera_ = nullptr;
  std::vector<unsigned char> pixels_;
  int w_ = 0, h_ = 0;
};

TEST_F(RenderTest, SpritesSortByLayerThenOrderThenAge) {
  // One unit squares (96 pixels at 96 per unit) overlapping by half.
  Sprite("blue", {0, 0, 0}, 5);
  Sprite("red", {0.5f, 0, 0}, 4);          // lower order: under blue
  Sprite("red", {0, 2, 0}, 100, "floor");  // floor: under everything of Default
  Sprite("blue", {0.5f, 2, 0}, -100);
  Sprite("red", {0, -2, 0}, 0);  // same order: the later one is on top
  Sprite("blue", {0.5f, -2, 0}, 0);
  Draw();
  ExpectColor({0.25f, 0}, kBlue, "higher order on top");
  ExpectColor({0.75f, 0}, kRed, "lower order where uncovered");
  ExpectColor({0.25f, 2}, kBlue, "Default above floor");
  ExpectColor({0.25f, -2}, kBlue, "later of equal order on top");
  ExpectColor({-2, 0}, kBackground, "camera background");
}

// The ground is drawn once per view into a layer; what shows is the same as
// drawing it every frame, and a new view or a changed ground draws it again.
TEST_F(RenderTest, TheGroundLayerShowsWhatDrawingItEachFrameShows) {
  SpriteRenderer* ground = Sprite("white", {0, 0, 0}, -10, "floor");
  ground->transform().localScale = {3, 3, 1};
  SpriteRenderer* patch = Sprite("white", {1, 1, 0}, -9, "floor");
  patch->color = kRed;
  Sprite("blue", {0.5f, 0.5f, 0}, 0);  // drawn over the ground every frame
  const struct {
    const char* what;
    Vector3 camera;
  } views[] = {{"first view", {0, 0, -10}}, {"panned", {1.2f, -0.7f, -10}}, {"back again", {0, 0, -10}}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.what);
    camera_->transform().SetPosition(view.camera);
    ground->ground = patch->ground = false;
    Draw();
    std::vector<unsigned char> everyFrame = pixels_;
    ground->ground = patch->ground = true;
    Draw();  // the layer is drawn
    EXPECT_EQ(pixels_, everyFrame);
    Draw();  // the layer is copied
    EXPECT_EQ(pixels_, everyFrame);
    ExpectColor({0.5f, 0.5f}, kBlue, "a picture over the ground");
    ExpectColor({-1.0f, -1.0f}, kWhite, "the ground");
    ExpectColor({1.3f, 1.3f}, kRed, "a patch of the ground");
    ExpectColor({2.0f, -3.0f}, kBackground, "the background beside it");
  }
  patch->color = kGreen;  // the ground changed in the same view
  Draw();
  ExpectColor({1.3f, 1.3f}, kGreen, "the changed ground");
}

// The software window keeps the last frame and draws again only the tiles
// whose drawing changed: frame after frame it shows what drawing the whole
// window shows, whatever changed.
TEST_F(RenderTest, DrawingOnlyWhatChangedShowsWhatDrawingEverythingShows) {
  std::string error;
  std::unique_ptr<SdlBackend> whole = SdlBackend::Create(540, 1170, true, error);
  ASSERT_TRUE(whole) << error;
  SpriteRenderer* ground = Sprite("white", {0, 0, 0}, -10, "floor");
  ground->transform().localScale = {3, 3, 1};
  ground->ground = true;
  SpriteRenderer* cat = Sprite("halves", {0, 0, 0}, 0);
  SpriteRenderer* over = Sprite("blue", {0.6f, 0.3f, 0}, 1);
  SpriteRenderer* water = Sprite("topHalf", {-1, -1, 0}, 2);
  // Stretched past what copies enlarge to: SDL scales it as it draws.
  SpriteRenderer* stretched = Sprite("halves", {0.5f, -2.5f, 0}, 3);
  stretched->transform().localScale = {3.3f, 0.7f, 1};
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* label = GameObject::Create("Label", root);
  label->AddComponent<RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "12";
  text->fontSize = 120;

  const struct {
    const char* what;
    std::function<void()> change;
    bool drawsAll;  // drawn whole: the ground's view changed
  } steps[] = {
      {"the first frame", [] {}, true},
      {"nothing changed", [] {}, false},
      {"moved less than a pixel", [&] { cat->transform().localPosition.x += 0.001f; }, false},
      {"moved",
       [&] {
         cat->transform().localPosition = cat->transform().localPosition + Vector3{0.4f, 0.3f, 0};
       },
       false},
      {"now under what it was over", [&] { cat->sortingOrder = 5; }, false},
      {"faded",
       [&] {
         water->color = {1, 1, 1, 0.4f};
       },
       false},
      {"tinted", [&] { water->color = kRed; }, false},
      {"mirrored", [&] { cat->flipX = true; }, false},
      {"turned",
       [&] {
         over->transform().localEulerAngles = {0, 0, 30};
       },
       false},
      {"grown: a stand-in copy, then its own",
       [&] {
         cat->transform().localScale = {1.4f, 1.4f, 1};
       },
       false},
      {"hidden", [&] { over->gameObject()->SetActive(false); }, false},
      {"shown again", [&] { over->gameObject()->SetActive(true); }, false},
      {"a new text", [&] { text->text = "123,456"; }, false},
      {"moved across a stretched picture",
       [&] {
         over->transform().localPosition = {0.9f, -2.3f, 0};
       },
       false},
      {"the ground changed", [&] { ground->color = kGreen; }, true},
      {"the camera moved",
       [&] {
         camera_->transform().SetPosition({0.3f, 0.2f, -10});
       },
       true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // A few frames: a new size is made only once it held for some.
    for (int frame = 0; frame < 5; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      DrawBesideWhole(*whole);
      if (frame == 0) {
        float share = backend_->drawer().stats().drawnShare;
        if (step.drawsAll)
          EXPECT_EQ(share, 1.0f);
        else
          EXPECT_LT(share, 0.5f) << "only what changed is drawn";
      }
    }
    EXPECT_EQ(backend_->drawer().stats().drawnShare, 0.0f) << "nothing drawn once nothing changes";
  }
}

// What moves wholly under a solid picture or a solid fill is not drawn
// again; once it shows, it is, and the window still shows what drawing all of
// it shows.
TEST_F(RenderTest, WhatMovesUnderASolidCoverIsNotDrawnAgain) {
  std::string error;
  std::unique_ptr<SdlBackend> whole = SdlBackend::Create(540, 1170, true, error);
  ASSERT_TRUE(whole) << error;
  SpriteRenderer* cat = Sprite("halves", {-1, 2, 0}, 0);
  cat->transform().localScale = {0.5f, 0.5f, 1};
  // A solid picture enlarged 2.5 times over the top half, a solid fill over the bottom.
  SpriteRenderer* lid = Sprite("white", {-1, 2, 0}, 1);
  lid->transform().localScale = {2.5f, 2.5f, 1};
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* sheet = GameObject::Create("Sheet", root);
  sheet->AddComponent<RectTransform>()->Set({0.5f, 0}, {0.5f, 0}, {0, 0}, {2000, 600});
  sheet->AddComponent<Image>()->color = kBlue;
  const struct {
    const char* what;
    Vector3 at;
    bool drawn;
  } steps[] = {
      {"under the picture", {-1, 2, 0}, true},           {"moved under the picture", {-0.8f, 2.1f, 0}, false},
      {"moved out from under it", {1.5f, 2, 0}, true},   {"under the fill", {0, -4, 0}, true},
      {"moved under the fill", {0.3f, -4.1f, 0}, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    cat->transform().localPosition = step.at;
    DrawBesideWhole(*whole);
    float share = backend_->drawer().stats().drawnShare;
    if (step.drawn)
      EXPECT_GT(share, 0.0f);
    else
      EXPECT_EQ(share, 0.0f);
    for (int frame = 0; frame < 4; ++frame) DrawBesideWhole(*whole);
  }
}

// A best-fit text keeps the size it found while its text, box and sizes stay,
// and finds it again when one of them changes: each frame shows what a
// renderer that never drew it before shows.
TEST_F(RenderTest, ABestFitTextIsSizedAgainWhenWhatDecidesItChanges) {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* label = GameObject::Create("Label", root);
  auto* rect = label->AddComponent<RectTransform>();
  rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "12";
  text->fontSize = 150;
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 10;
  text->resizeTextMaxSize = 150;
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"first drawn", [] {}},
      {"the same again", [] {}},
      {"a longer text", [&] { text->text = "123,456,789"; }},
      {"a narrower box",
       [&] {
         rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
       }},
      {"a smaller largest size", [&] { text->resizeTextMaxSize = 30; }},
      {"no longer fitted", [&] { text->resizeTextForBestFit = false; }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    std::string error;
    std::unique_ptr<SdlBackend> fresh = SdlBackend::Create(540, 1170, true, error);
    ASSERT_TRUE(fresh) << error;
    DrawBesideWhole(*fresh);
  }
}

// A picture's stand-in copy can go in the middle of a frame, when another
// size of it is made for a sprite drawn later: the sprite drawn from it
// before still shows whole.
TEST_F(RenderTest, AStandInCopyThatGoesMidFrameStillDraws) {
  std::string error;
  std::unique_ptr<SdlBackend> whole = SdlBackend::Create(540, 1170, true, error);
  ASSERT_TRUE(whole) << error;
  SpriteRenderer* first = Sprite("halves", {-1, 0, 0}, 0);
  SpriteRenderer* second = Sprite("halves", {1, 0, 0}, 1);
  second->gameObject()->SetActive(false);
  DrawBesideWhole(*whole);  // the picture's first size
  second->gameObject()->SetActive(true);
  second->transform().localScale = {1.3f, 1.3f, 1};  // drawn from the first size meanwhile
  DrawBesideWhole(*whole);
  first->transform().localScale = {1.2f, 1.2f, 1};  // so is this, one frame behind
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    DrawBesideWhole(*whole);
  }
  EXPECT_EQ(backend_->drawer().stats().copiesMade, 3);
}

// The software renderer draws untinted pictures at their copy's size into
// the window itself, and everything else through its queue: the order
// between them stays the list's.
TEST_F(RenderTest, PicturesDrawnStraightIntoTheWindowKeepTheirOrderAmongQueuedOnes) {
  Sprite("red", {0, 0, 0}, 0);                               // straight in
  Sprite("blue", {0.5f, 0, 0}, 1)->color = {1, 1, 1, 0.5f};  // queued: tinted
  SpriteRenderer* top = Sprite("white", {0.75f, 0, 0}, 2);   // straight in, over the queued one
  top->transform().localScale = {0.25f, 0.25f, 1};
  Draw();
  ExpectColor({-0.25f, 0}, kRed, "the first picture");
  ExpectColor({0.25f, 0.25f}, {0.5f, 0, 0.5f, 1}, "half blue over red");
  ExpectColor({0.75f, 0}, kWhite, "the last picture on top");
  ExpectColor({0.9f, 0.3f}, {0.02f, 0.04f, 0.555f, 1}, "half blue over the background");
}

// The ground layer holds the leading run of ground pictures: a picture drawn
// between them ends it, one off the screen is left out and does not.
TEST_F(RenderTest, TheGroundRunEndsAtTheFirstOtherPictureOnTheScreen) {
  Sprite("white", {0, 0, 0}, -10, "floor")->ground = true;
  SpriteRenderer* between = Sprite("red", {0.5f, 0, 0}, -9, "floor");
  Sprite("blue", {1, 0, 0}, -8, "floor")->ground = true;
  const struct {
    const char* what;
    Vector3 at;
    int groundCount;
    size_t commands;
  } cases[] = {{"drawn between", {0.5f, 0, 0}, 1, 3}, {"off the screen between", {10, 0, 0}, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    between->transform().localPosition = c.at;
    Frame();
    DrawList list;
    SceneDrawer::Build(list, 540, 1170);
    EXPECT_EQ(list.groundCount, c.groundCount);
    EXPECT_EQ(list.commands.size(), c.commands);
  }
}

TEST_F(RenderTest, ColourMirroringAndMasks) {
  Sprite("halves", {-1.5f, 0, 0});
  Sprite("halves", {0, 0, 0})->flipX = true;
  auto* tinted = Sprite("white", {1.5f, 0, 0});
  tinted->color = {1, 1, 0, 1};
  // A float cut by a water line: only its upper half shows.
  auto* bobber = Sprite("white", {0, 2, 0});
  bobber->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  GameObject* maskObject = GameObject::Create("mask");
  maskObject->transform.localPosition = {0, 2, 0};
  maskObject->AddComponent<SpriteMask>()->sprite = Resources::LoadSprite("topHalf");
  auto* under = Sprite("white", {1.5f, 2, 0});
  under->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  Draw();
  ExpectColor({-1.75f, 0}, kRed, "plain: red on the left");
  ExpectColor({-1.25f, 0}, kGreen, "plain: green on the right");
  ExpectColor({-0.25f, 0}, kGreen, "mirrored: green on the left");
  ExpectColor({0.25f, 0}, kRed, "mirrored: red on the right");
  ExpectColor({1.5f, 0}, {1, 1, 0, 1}, "tinted");
  ExpectColor({0, 2.25f}, kWhite, "inside the mask");
  ExpectColor({0, 1.75f}, kBackground, "below the water line");
  ExpectColor({1.5f, 2.25f}, kWhite, "outside-mask sprite away from the mask");
}

TEST_F(RenderTest, OverlayCanvasScalesTheReferenceLayoutAndDrawsOverTheWorld) {
  Sprite("red", {0, 0, 0}, 1000);
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  // 200 x 200 reference units at the bottom-left: 100 x 100 pixels at 540 x 1170.
  GameObject* panel = GameObject::Create("Panel", root);
  auto* rt = panel->AddComponent<RectTransform>();
  rt->Set({0, 0}, {0, 0}, {0, 0}, {200, 200});
  panel->AddComponent<Image>()->sprite = Resources::LoadSprite("panel");
  // A filled gauge in the middle, a quarter from the top, clockwise.
  GameObject* gauge = GameObject::Create("Gauge", root);
  gauge->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* img = gauge->AddComponent<Image>();
  img->sprite = Resources::LoadSprite("white");
  img->type = Image::Type::Filled;
  img->fillOrigin = 2;
  img->fillAmount = 0.25f;
  // A label at the top.
  GameObject* label = GameObject::Create("Label", root);
  label->AddComponent<RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "고양이 Cats 123";
  text->fontSize = 120;
  text->color = kWhite;
  Draw();
  Pixel p = At(50, h_ - 50);
  EXPECT_EQ(p.g, 255) << "panel at the bottom-left";
  p = At(110, h_ - 50);
  EXPECT_EQ(p.g, 20) << "panel ends at 100 pixels";
  // The gauge covers 200 x 200 pixels around the centre; the top-right quarter is filled.
  p = At(270 + 50, 585 - 50);
  EXPECT_EQ(p.r, 255) << "filled quarter";
  p = At(270 - 80, 585 - 80);
  EXPECT_NE(p.r, 255) << "unfilled top-left";
  p = At(270, 585);
  EXPECT_EQ(p.r, 255) << "the world sprite under the canvas";
  int lit = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 20; x < 520; ++x) lit += At(x, y).r > 200 && At(x, y).g > 200;
  EXPECT_GT(lit, 500) << "the label's letters";
}

TEST_F(RenderTest, APictureDrawnAtSeveralSizesEveryFrameKeepsACopyOfEach) {
  // The same picture at two sizes, as the pieces of a sliced panel are: once
  // both sizes are made, drawing makes nothing more, and each shows whole.
  Sprite("halves", {-1, 0, 0})->transform().localScale = {0.5f, 0.5f, 1};
  Sprite("halves", {1, 0, 0})->transform().localScale = {0.8f, 0.8f, 1};
  for (int i = 0; i < 5; ++i) Draw();
  long made = backend_->drawer().stats().copiesMade;
  EXPECT_EQ(made, 2);
  for (int i = 0; i < 10; ++i) Draw();
  EXPECT_EQ(backend_->drawer().stats().copiesMade, made) << "no copy is made again";
  for (auto [x, half] : {std::pair{-1.0f, 0.25f}, std::pair{1.0f, 0.4f}}) {
    ExpectColor({x - half * 0.8f, 0}, kRed, "left edge");
    ExpectColor({x + half * 0.8f, 0}, kGreen, "right edge");
    ExpectColor({x + half * 1.2f, 0}, kBackground, "beyond the picture");
  }
}

TEST_F(RenderTest, AZoomMakesOneCopyOnceItHoldsAndDropsTheSizeLeftBehind) {
  Sprite("halves", {0, 0, 0});
  Draw();
  EXPECT_EQ(backend_->drawer().stats().copiesMade, 1);
  // Zooming: a new size each frame, drawn from the nearest copy meanwhile.
  for (int i = 1; i <= 6; ++i) {
    camera_->orthographicSize = 5.0f + 0.2f * float(i);
    Draw();
    ExpectColor({-0.25f, 0}, kRed, "while zooming");
  }
  EXPECT_EQ(backend_->drawer().stats().copiesMade, 1) << "nothing made while the size moves";
  for (int i = 0; i < 4; ++i) Draw();
  EXPECT_EQ(backend_->drawer().stats().copiesMade, 2) << "made once the size held";
  EXPECT_EQ(backend_->drawer().stats().images, 1) << "the old size went";
  ExpectColor({-0.45f, 0}, kRed, "after the zoom");
  ExpectColor({0.45f, 0}, kGreen, "after the zoom");
}

TEST_F(RenderTest, APictureDrawnLargerGetsACopyEnlargedUpToTwiceItsSize) {
  // A picture one unit wide, 96 pixels: the camera size sets how much larger it is drawn.
  // Drawn larger still, the largest copy is scaled from its runs as it is
  // drawn: no texture of it is made beside them.
  struct Case {
    float cameraSize;
    int copySide;
    int held;
  };
  const Case cases[] = {{5.0f, 117, 1}, {3.4f, 172, 1}, {2.0f, 192, 1}};
  Sprite("halves", {0, 0, 0});
  for (const Case& c : cases) {
    camera_->orthographicSize = c.cameraSize;
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(backend_->drawer().stats().textureBytes, size_t(c.copySide) * size_t(c.copySide) * 4 * size_t(c.held))
        << c.cameraSize;
    ExpectColor({-0.45f, 0}, kRed, "left edge");
    ExpectColor({0.45f, 0}, kGreen, "right edge");
    ExpectColor({0.55f, 0.55f}, kBackground, "beyond the corner");
  }
}

// The copies are kept within a budget of a few windows' pixels: past it, the
// pictures drawn longest ago go, and one drawn again is made again alike.
TEST_F(RenderTest, CopiesStayWithinTheirBudgetAndAPictureLetGoDrawsAlikeAgain) {
  // A small window, so that a few enlarged copies (192 x 192) fill the budget.
  std::string error;
  std::unique_ptr<SdlBackend> small = SdlBackend::Create(160, 160, true, error);
  ASSERT_TRUE(small) << error;
  camera_->orthographicSize = 0.25f;  // each 96-pixel picture drawn at twice its size, and more
  std::vector<SpriteRenderer*> shown;
  for (int i = 0; i < 8; ++i) {
    std::string name = "budget/" + std::to_string(i);
    res_->Png(name, 96, 96, [i](int x, int y) { return (x + y) % 8 == i ? kRed : kBlue; });
    shown.push_back(Sprite(name, {0, 0, 0}));
  }
  std::vector<unsigned char> pixels;
  int w = 0, h = 0;
  auto drawOnly = [&](size_t k) {
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->gameObject()->SetActive(i == k);
    Frame();
    small->DrawFrame();
    EXPECT_TRUE(small->ReadPixels(pixels, w, h));
    return pixels;
  };
  std::vector<unsigned char> first = drawOnly(0);
  const size_t budget = SdlRenderer::kCopiesBudgetWindows * size_t(w) * size_t(h) * 4;
  ASSERT_LT(budget, shown.size() * 192 * 192 * 4) << "the pictures do not all fit";
  for (size_t k = 1; k < shown.size(); ++k) {
    drawOnly(k);
    EXPECT_LE(small->drawer().stats().textureBytes, budget) << k;
  }
  long made = small->drawer().stats().copiesMade;
  EXPECT_EQ(drawOnly(0), first);
  EXPECT_EQ(small->drawer().stats().copiesMade, made + 1) << "the first picture's copy went, and was made again";
}

TEST_F(RenderTest, TilesOfOnePictureMeetWithoutGapsAtAnyZoom) {
  // A 2 x 2 picture of uneven tiles around a shared origin, as the island is
  // cut, small in the world so that most zooms draw it shrunk.
  const float ppu = 480.0f;
  const int widths[2] = {37, 41}, heights[2] = {23, 30};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      std::string name = "tiles/" + std::to_string(r * 2 + c);
      res_->Solid(name, widths[c], heights[r], kRed);
      float px = c == 0 ? 1.0f : 0.0f, py = r == 0 ? 0.0f : 1.0f;  // the origin: the inner corner
      res_->Manifest(name + "\t" + std::to_string(px) + "\t" + std::to_string(py) + "\t480\t0\t0\t0\t0");
    }
  const Vector2 at{0.001f, 0.0013f};
  for (int i = 0; i < 4; ++i) Sprite("tiles/" + std::to_string(i), {at.x, at.y, 0});
  for (float size : {0.2f, 0.237f, 0.29f, 0.33f, 0.351f, 0.43f, 0.5f, 0.61f}) {
    camera_->orthographicSize = size;
    for (int frame = 0; frame < 4; ++frame) {
      Draw();
      // Scan across and down through the middle of each tile.
      auto [left, top] = Screen({at.x - 30.0f / ppu, at.y + 20.0f / ppu});
      auto [right, bottom] = Screen({at.x + 35.0f / ppu, at.y - 18.0f / ppu});
      for (int y : {top, bottom})
        for (int x = left; x <= right; ++x)
          ASSERT_EQ(At(x, y).r, 255) << "gap at " << x << "," << y << ", size " << size;
      for (int x : {left, right})
        for (int y = top; y <= bottom; ++y)
          ASSERT_EQ(At(x, y).r, 255) << "gap at " << x << "," << y << ", size " << size;
    }
  }
}

TEST_F(RenderTest, AFirstFrameOfManyLargePicturesShowsEachOneRight) {
  // Enough new pixels that the first copies are made on several threads,
  // one picture drawn both ways round and at two sizes among them.
  camera_->orthographicSize = 8.0f;
  for (int i = 0; i < 6; ++i)
    res_->Png("big/" + std::to_string(i), 240, 180, [i](int x, int) {
      return x < 120 ? kRed : i % 2 ? kBlue : kGreen;
    });
  auto place = [](int i) { return Vector2{-1.5f + 3.0f * float(i % 2), 5.0f - 2.5f * float(i / 2)}; };
  for (int i = 0; i < 6; ++i) Sprite("big/" + std::to_string(i), {place(i).x, place(i).y, 0});
  Sprite("big/0", {-1.5f, -2.5f, 0})->flipX = true;
  Sprite("big/0", {1.5f, -2.5f, 0})->transform().localScale = {0.5f, 0.5f, 1};
  Draw();
  // One copy per picture and way round; the second size comes once it holds.
  EXPECT_EQ(backend_->drawer().stats().copiesMade, 7);
  for (int i = 0; i < 6; ++i) {
    ExpectColor(place(i) - Vector2{0.6f, 0}, kRed, "left half");
    ExpectColor(place(i) + Vector2{0.6f, 0}, i % 2 ? kBlue : kGreen, "right half");
  }
  ExpectColor({-2.1f, -2.5f}, kGreen, "mirrored: green on the left");
  ExpectColor({-0.9f, -2.5f}, kRed, "mirrored: red on the right");
  ExpectColor({1.2f, -2.5f}, kRed, "half size: red on the left");
  ExpectColor({1.5f, -3.1f}, kBackground, "half size: below it");
  for (int i = 0; i < 3; ++i) Draw();
  EXPECT_EQ(backend_->drawer().stats().copiesMade, 8);
  ExpectColor({1.2f, -2.5f}, kRed, "half size from its own copy");
}

// What is read ahead of the first frame: the sprites in the camera's view and
// the shown images of the canvases, each picture once.
TEST_F(RenderTest, ShownPicturesAreThoseInViewAndOnShownCanvases) {
  Sprite("red", {0, 0, 0});
  Sprite("red", {1, 1, 0});
  Sprite("blue", {0, 40, 0});  // far above the view
  Sprite("white", {1, 0, 0})->gameObject()->SetActive(false);
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* shown = GameObject::Create("Shown", root);
  shown->AddComponent<RectTransform>();
  shown->AddComponent<Image>()->sprite = Resources::LoadSprite("panel");
  GameObject* hidden = GameObject::Create("Hidden", root);
  hidden->AddComponent<RectTransform>();
  hidden->AddComponent<Image>()->sprite = Resources::LoadSprite("halves");
  hidden->SetActive(false);
  std::vector<SpriteImage*> pictures = SceneDrawer::ShownPictures(540, 1170);
  std::vector<std::string> names;
  for (SpriteImage* p : pictures) names.push_back(std::filesystem::path(p->file()).stem().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"panel", "red"}));
}

}  // namespace
