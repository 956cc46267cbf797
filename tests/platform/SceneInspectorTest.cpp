// Finding shown objects by name, the scene dump, and scripts that press
// named points, sweep strokes and wait for objects.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SceneInspector.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DevOverlay.h"

namespace {

// A game class of its own, to be found by its class name.
class Bobber : public Behaviour<Bobber> {};

// Every pointer event the frames saw, in input coordinates.
class PointerLog : public Behaviour<PointerLog> {
 public:
  std::vector<Input::PointerEvent> events;
  void Update() override {
    for (const auto& e : Input::FrameEvents()) events.push_back(e);
  }
};

// Shows its target once the game has run for `after` seconds.
class ShowLater : public Behaviour<ShowLater> {
 public:
  GameObject* target = nullptr;
  float after = 1.0f;
  void Update() override {
    if (Time::time >= after) target->SetActive(true);
  }
};

// The screen is 540 x 1170; the camera sees 5 units up and down (117 pixels
// a unit) around the origin, the window's centre (270, 585). The overlay
// canvas scales its 1080 x 2340 layout by a half.
class SceneInspectorTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Screen::SetSize(540, 1170);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform.localPosition = {0, 0, -10};
    Camera::main = cam->AddComponent<Camera>();
    Camera::main->orthographicSize = 5.0f;

    // A picture one unit square (117 pixels at 117 a unit), centred on its position.
    picture_ = Sprite::Create("square", SpriteImage::FromPixels(117, 117, std::vector<uint8_t>(117 * 117 * 4, 255)),
                              {0.5f, 0.5f}, 117.0f);
    garden_ = GameObject::Create("Garden");
    rock_ = Drawn("Rock", {1, 2});
    rock_->GetComponent<SpriteRenderer>()->sortingLayerName = "floor";
    rock_->GetComponent<SpriteRenderer>()->sortingOrder = -8;
    fish1_ = Drawn("Fish", {-1, 0});
    fish1_->AddComponent<Bobber>();
    hidden_ = Drawn("Fish", {-2, 0});
    hidden_->AddComponent<Bobber>();
    hidden_->SetActive(false);
    fish3_ = GameObject::Create("Fish", garden_);  // draws nothing
    fish3_->transform.localPosition = {0, -2, 0};
    fish3_->AddComponent<Bobber>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    dialog_ = Panel("DiaDraw", canvas, {0, 0}, {400, 400});
    button_ = Panel("BtnOne", dialog_, {0, 400}, {200, 100});
    button_->AddComponent<Image>();
    button_->AddComponent<Button>()->interactable = false;
    Text* label = Panel("Label", button_, {0, 0}, {200, 100})->AddComponent<Text>();
    label->text = "Buy";
    otherButton_ = Panel("BtnOne", Panel("Other", canvas, {0, -600}, {100, 100}), {0, 0}, {100, 100});
  }
  void TearDown() override {
    DevOverlay::showReadout = DevOverlay::showHighlighter = false;
    std::filesystem::remove_all(folder_);
    SceneTest::TearDown();
  }

  GameObject* Drawn(const char* name, Vector2 at) {
    GameObject* o = GameObject::Create(name, garden_);
    o->transform.localPosition = {at.x, at.y, 0};
    o->AddComponent<SpriteRenderer>()->sprite = picture_;
    return o;
  }
  static GameObject* Panel(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return o;
  }
  static std::optional<Rect> ScreenOf(GameObject* o) {
    for (const auto& s : SceneInspector::ShownObjects())
      if (s.object == o) return s.screen;
    ADD_FAILURE() << o->path() << " is not shown";
    return std::nullopt;
  }
  // Runs a script on a headless backend; returns its exit status.
  static int Run(const std::string& text) {
    std::string error;
    std::optional<Script> script = Script::Parse(text, error);
    EXPECT_TRUE(script.has_value()) << error;
    if (!script) return -1;
    Application app(std::make_unique<HeadlessBackend>());
    return app.RunScript(*script);
  }

  Sprite* picture_ = nullptr;
  GameObject *garden_, *rock_, *fish1_, *hidden_, *fish3_, *dialog_, *button_, *otherButton_;
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("purrvale-dump-" + std::to_string(::getpid()));
};

TEST_F(SceneInspectorTest, NamesFindShownObjectsByNameClassOrPathInDumpOrder) {
  struct Case {
    const char* name;
    int index;
    GameObject* expected;
  } cases[] = {
      {"Rock", 1, rock_},
      {"Fish", 1, fish1_},
      {"Fish", 2, fish3_},  // the hidden one between them never counts
      {"Fish", 3, nullptr},
      {"Bobber", 2, fish3_},
      {"BtnOne", 2, otherButton_},
      {"DiaDraw/BtnOne", 1, button_},
      {"Canvas/Other/BtnOne", 1, otherButton_},
      {"DiaDraw/BtnOne", 2, nullptr},
      {"iaDraw/BtnOne", 1, nullptr},   // a path ends at a whole name
      {"SpriteRenderer", 3, nullptr},  // Rock, Fish; the hidden one's is not shown
      {"Nothing", 1, nullptr},
  };
  for (const Case& c : cases) {
    GameObject* got = SceneInspector::Find(c.name, c.index);
    EXPECT_EQ(got, c.expected) << c.name << "#" << c.index << " found " << (got ? got->path() : "nothing");
  }
}

TEST_F(SceneInspectorTest, ScreenRectanglesComeFromPicturesInterfaceRectsOrChildren) {
  // Rock: one unit square around (1, 2) -> x 270 + 117 = 387, y 585 - 234 = 351.
  EXPECT_EQ(ScreenOf(rock_), (Rect{328.5f, 292.5f, 117, 117}));
  // The garden draws nothing: the union of Rock and the shown Fish at (-1, 0).
  EXPECT_EQ(ScreenOf(garden_), (Rect{94.5f, 292.5f, 351, 351}));
  EXPECT_EQ(ScreenOf(fish3_), std::nullopt);
  // BtnOne: 200 x 100 layout units at (0, 400) in a dialog at the centre, halved.
  EXPECT_EQ(ScreenOf(button_), (Rect{220, 360, 100, 50}));
  // What draws nothing is pressed at its position through the camera.
  EXPECT_EQ(SceneInspector::ScreenPoint(*fish3_), (Vector2{270, 819}));
  EXPECT_EQ(SceneInspector::ScreenPoint(*button_), (Vector2{270, 385}));
  EXPECT_EQ(SceneInspector::WorldToWindow({-1, 1}), (Vector2{153, 468}));
}

TEST_F(SceneInspectorTest, TheDumpListsShownObjectsParentsFirstWithWhatTheyShow) {
  Time::timeAsDouble = 2.5;
  std::string text = SceneInspector::Dump().Write();
  std::optional<Json> doc = Json::Parse(text);
  ASSERT_TRUE(doc) << text;
  EXPECT_EQ(doc->Find("time")->Text(), "2.5");
  EXPECT_EQ(doc->Find("window")->Items()[1].Text(), "1170");
  EXPECT_EQ(doc->Find("camera")->Find("size")->Text(), "5");
  std::vector<std::string> paths;
  for (const Json& o : doc->Find("objects")->Items()) paths.push_back(o.Find("path")->Text());
  EXPECT_EQ(paths, (std::vector<std::string>{"Main Camera", "Garden", "Garden/Rock", "Garden/Fish", "Garden/Fish",
                                             "Canvas", "Canvas/DiaDraw", "Canvas/DiaDraw/BtnOne",
                                             "Canvas/DiaDraw/BtnOne/Label", "Canvas/Other", "Canvas/Other/BtnOne"}));
  auto entry = [&](size_t i) { return doc->Find("objects")->Items()[i]; };
  Json rock = entry(2);
  EXPECT_EQ(rock.Find("name")->Text(), "Rock");
  EXPECT_EQ(rock.Find("components")->Items()[0].Text(), "SpriteRenderer");
  EXPECT_EQ(rock.Find("world")->Write(), "[1, 2]\n");
  EXPECT_EQ(rock.Find("screen")->Write(), "[328.5, 292.5, 445.5, 409.5]\n");
  EXPECT_EQ(rock.Find("layer")->Text(), "floor");
  EXPECT_EQ(rock.Find("order")->Text(), "-8");
  EXPECT_EQ(entry(3).Find("components")->Items()[1].Text(), "Bobber");
  Json quiet = entry(4);  // draws nothing, so no picture fields either
  EXPECT_TRUE(quiet.Find("screen") && quiet.Find("screen")->IsNull());
  EXPECT_FALSE(quiet.Find("layer"));
  Json button = entry(7);
  ASSERT_TRUE(button.Find("interactable"));
  EXPECT_FALSE(button.Find("interactable")->AsBool());
  EXPECT_FALSE(button.Find("text"));
  EXPECT_EQ(entry(8).Find("text")->Text(), "Buy");
}

TEST_F(SceneInspectorTest, AStrokePressesOnceMovesThroughEveryPointAndReleasesOnce) {
  auto* log = GameObject::Create("Log")->AddComponent<PointerLog>();
  // From a screen point, through Rock's centre, to the world's origin.
  ASSERT_EQ(Run("stroke 10 20 @Rock w:0,0 0.5\n"), 0);
  const auto& e = log->events;
  ASSERT_GE(e.size(), 3u);
  int downs = 0, ups = 0;
  for (const auto& ev : e) downs += ev.kind == Input::PointerEvent::Down, ups += ev.kind == Input::PointerEvent::Up;
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(e.front().kind, Input::PointerEvent::Down);
  EXPECT_EQ(e.front().position, (Vector2{10, 1150}));
  EXPECT_EQ(e.back().kind, Input::PointerEvent::Up);
  EXPECT_EQ(e.back().position, (Vector2{270, 585}));
  bool passedRock = false;
  for (const auto& ev : e) passedRock |= ev.kind == Input::PointerEvent::Move && ev.position == Vector2{387, 819};
  EXPECT_TRUE(passedRock);
  // Half a second of moves at 60 frames a second.
  EXPECT_NEAR(double(e.size() - 2), 30.0, 2.0);
}

TEST_F(SceneInspectorTest, WaitForReturnsOnceShownAndStopsTheScriptWhenTimeRunsOut) {
  GameObject* late = GameObject::Create("Late");
  late->SetActive(false);
  auto* shower = GameObject::Create("Shower")->AddComponent<ShowLater>();
  shower->target = late;
  auto* log = GameObject::Create("Log")->AddComponent<PointerLog>();

  EXPECT_EQ(Run("wait-for @Late 3\n"), 0);
  EXPECT_NEAR(Time::time, 1.0, 0.05);

  Log::StartCapture();
  float before = Time::time;
  EXPECT_EQ(Run("wait 0.1\nwait-for @Never 0.5\ntap 10 10\n"), 3);
  EXPECT_NEAR(Time::time - before, 0.6, 0.05);
  EXPECT_TRUE(log->events.empty()) << "the tap after it ran";
  EXPECT_EQ(Log::Count("script line 2: nothing shown matches @Never"), 1);
}

TEST_F(SceneInspectorTest, ANameThatMatchesNothingStopsTheScriptWithStatusThree) {
  auto* log = GameObject::Create("Log")->AddComponent<PointerLog>();
  std::filesystem::create_directories(folder_);
  std::string dump = (folder_ / "scene.json").string();
  Log::StartCapture();
  const std::pair<std::string, std::string> cases[] = {
      {"tap @Fish#3\n", "line 1: nothing shown matches @Fish#3"},
      {"wait 0.1\npress @Fish#2\nrelease @Nothing\n", "line 3: nothing shown matches @Nothing"},
      {"camera 4 @Ghost\n", "line 1: nothing shown matches @Ghost"},
  };
  for (const auto& [text, line] : cases) {
    EXPECT_EQ(Run(text + "dump " + dump + "\n"), 3) << text;
    EXPECT_TRUE(Log::Contains(line)) << text;
    EXPECT_FALSE(std::filesystem::exists(dump)) << "the script went on after " << text;
  }
  // The press at Fish#2 (it draws nothing: its position) ran before the stop.
  ASSERT_EQ(log->events.size(), 1u);
  EXPECT_EQ(log->events[0].position, (Vector2{270, 351}));
  EXPECT_EQ(Run("dump " + dump + "\n"), 0);
  EXPECT_TRUE(std::filesystem::exists(dump));
}

TEST_F(SceneInspectorTest, TheAidsKeysToggleTheReadoutAndTheHighlighter) {
  ASSERT_EQ(Run("key F3\nkey F4\n"), 0);
  EXPECT_TRUE(DevOverlay::showReadout);
  EXPECT_TRUE(DevOverlay::showHighlighter);
  ASSERT_EQ(Run("key f3\n"), 0);
  EXPECT_FALSE(DevOverlay::showReadout);
  EXPECT_TRUE(DevOverlay::showHighlighter);

  for (int i = 0; i < 40; ++i) DevOverlay::RecordFrame(0.02, 0.00125, 0.003);
  EXPECT_EQ(DevOverlay::ReadoutText(), "50 fps  logic 1.2 ms  draw 3.0 ms");
}

TEST_F(SceneInspectorTest, TheHighlighterOutlinesWhatThePointerIsOverAndNamesIt) {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Frame();
  DrawList list;
  DevOverlay::AddTo(list, 540, 1170);
  EXPECT_TRUE(list.commands.empty()) << "the aids start off";

  DevOverlay::showHighlighter = true;
  Input::PointerMove(0, {270, 1170 - 385});  // BtnOne's centre
  Canvas::ForceUpdateCanvases();             // as drawing the frame does first
  ASSERT_EQ(DevOverlay::Highlighted(), button_);
  DevOverlay::AddTo(list, 540, 1170);
  std::vector<Rect> fills;
  const Text* label = nullptr;
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawCommand::Kind::Fill)
      fills.push_back({c.transform.tx, c.transform.ty, c.transform.a, c.transform.d});
    if (c.kind == DrawCommand::Kind::Text) label = c.text;
  }
  // Two pixels around BtnOne's rectangle (220, 360, 100 x 50), then the label's panel.
  ASSERT_EQ(fills.size(), 5u);
  EXPECT_EQ(fills[0], (Rect{218, 358, 104, 2}));
  EXPECT_EQ(fills[1], (Rect{218, 410, 104, 2}));
  EXPECT_EQ(fills[2], (Rect{218, 360, 2, 50}));
  EXPECT_EQ(fills[3], (Rect{320, 360, 2, 50}));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "Canvas/DiaDraw/BtnOne: RectTransform, Image, Button");
}

}  // namespace
