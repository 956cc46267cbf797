/*
 * Checks script parsing, the wall clock and the random source without building a scene. The parser
 * turns text into a list of commands, each holding its kind, points, numbers, text or key and
 * source line, or else returns nothing and puts the line at fault in the error string. The clock
 * and the random source keep global state, so those tests set it themselves before relying on it.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/runtime/Script.h"

namespace {

TEST(ScriptTest, ParsesEveryCommandAndSkipsComments) {
  std::string error;
  // Comments, a blank line and a Windows line ending are mixed in: none may add a command or spoil
  // an argument.
  auto s = Script::Parse(
      "# a walk\n"
      "wait 1.5\n"
      "tap 10 20   # the garden\n"
      "press 1 2\r\n"
      "release 1 2\n"
      "drag 0 0 100 50 0.5\n"
      "\n"
      "wheel -2\n"
      "key escape\n"
      "clock +3600\n"
      "screenshot out/a.png\n"
      "camera 19\n"
      "camera 9 -3 2.5\n"
      "quit\n",
      error);
  ASSERT_TRUE(s.has_value()) << error;
  ASSERT_EQ(s->commands().size(), 12u);
  EXPECT_EQ(s->commands()[0].kind, ScriptCommand::Wait);
  EXPECT_FLOAT_EQ(s->commands()[0].numbers[0], 1.5f);
  // Of the five numbers after drag, the first four pair up into two points and the last stays
  // behind as the time.
  ASSERT_EQ(s->commands()[4].points.size(), 2u);
  EXPECT_EQ(s->commands()[4].points[1].at, (Vector2{100, 50}));
  EXPECT_EQ(s->commands()[4].numbers, std::vector<float>{0.5f});
  EXPECT_FLOAT_EQ(s->commands()[5].numbers[0], -2.0f);
  // The plus sign is required in the script, as the bad lines below show, but the stored number is
  // plain seconds.
  EXPECT_FLOAT_EQ(s->commands()[7].numbers[0], 3600.0f);
  EXPECT_EQ(s->commands()[8].text, "out/a.png");
  EXPECT_EQ(s->commands()[8].line, 11);
  EXPECT_EQ(s->commands()[9].kind, ScriptCommand::Camera);
  EXPECT_EQ(s->commands()[9].numbers, std::vector<float>{19.0f});
  // A centre given as coordinates stays in numbers after the size; one given as a name goes into
  // points instead.
  EXPECT_EQ(s->commands()[10].numbers, (std::vector<float>{9.0f, -3.0f, 2.5f}));
}

TEST(ScriptTest, PointsAreScreenPixelsWorldUnitsOrNames) {
  std::string error;
  auto s = Script::Parse(
      "tap @AdBox\n"
      "tap @btnBuy#3 # a comment after the index\n"
      "press w:1.5,-3\n"
      "drag @DiaDraw/BtnOne 10 20 0\n"
      "stroke w:0,0 @Bobber 5 6 w:-1,2 0.75\n"
      "wait-for @ReadyDuty#2 4\n"
      "camera 9 @AdBox\n"
      "key F12\n"
      "dump out/scene.json\n",
      error);
  ASSERT_TRUE(s.has_value()) << error;
  const auto& c = s->commands();
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0].points[0].kind, ScriptPoint::Named);
  EXPECT_EQ(c[0].points[0].name, "AdBox");
  // A name without an index means the first match.
  EXPECT_EQ(c[0].points[0].index, 1);
  EXPECT_EQ(c[1].points[0].name, "btnBuy");
  // A hash joined to the name starts the index, while the one after the space starts a comment.
  EXPECT_EQ(c[1].points[0].index, 3);
  EXPECT_EQ(c[2].points[0].kind, ScriptPoint::World);
  EXPECT_EQ(c[2].points[0].at, (Vector2{1.5f, -3.0f}));
  EXPECT_EQ(c[3].points[0].name, "DiaDraw/BtnOne");
  EXPECT_EQ(c[3].points[1].kind, ScriptPoint::Screen);
  // A time of zero is accepted for a drag; negative times are not.
  EXPECT_EQ(c[3].numbers, std::vector<float>{0.0f});
  ASSERT_EQ(c[4].kind, ScriptCommand::Stroke);
  std::vector<std::string> described;
  for (const ScriptPoint& p : c[4].points) described.push_back(p.Describe());
  // Point forms may be mixed in one stroke and keep their order. Bare numbers are taken in pairs,
  // so "5 6" is one point and the lone 0.75 at the end is the time.
  EXPECT_EQ(described, (std::vector<std::string>{"w:0,0", "@Bobber", "5 6", "w:-1,2"}));
  EXPECT_EQ(c[4].numbers, std::vector<float>{0.75f});
  EXPECT_EQ(c[5].kind, ScriptCommand::WaitFor);
  EXPECT_EQ(c[5].points[0].Describe(), "@ReadyDuty#2");
  EXPECT_EQ(c[6].numbers, std::vector<float>{9.0f});
  EXPECT_EQ(c[6].points[0].name, "AdBox");
  // Key names are stored in lower case.
  EXPECT_EQ(c[7].text, "f12");
  EXPECT_EQ(c[8].kind, ScriptCommand::Dump);
  EXPECT_EQ(c[8].text, "out/scene.json");
}

// The keyboard's keys by their names, pressed for a frame or held.
TEST(ScriptTest, KeysAreNamedAsOnTheKeyboardAndMayBeHeld) {
  struct Case {
    const char* line;
    KeyCode key;
    // Empty when the line gives no time, which the parser keeps distinct from an explicit zero, as
    // in "key w 0".
    std::vector<float> held;
  };
  // Letters and arrows share one key code, the equals key counts as plus, and case makes no
  // difference.
  const Case cases[] = {
      {"key escape", KeyCode::Escape, {}}, {"key F11", KeyCode::F11, {}}, {"key left 0.5", KeyCode::Left, {0.5f}},
      {"key A 2", KeyCode::Left, {2.0f}},  {"key d", KeyCode::Right, {}}, {"key up", KeyCode::Up, {}},
      {"key w 0", KeyCode::Up, {0.0f}},    {"key s", KeyCode::Down, {}},  {"key DOWN", KeyCode::Down, {}},
      {"key plus", KeyCode::Plus, {}},     {"key +", KeyCode::Plus, {}},  {"key minus", KeyCode::Minus, {}},
      {"key =", KeyCode::Plus, {}},        {"key -", KeyCode::Minus, {}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto s = Script::Parse(std::string(c.line) + "\n", error);
    ASSERT_TRUE(s.has_value()) << c.line << ": " << error;
    EXPECT_EQ(s->commands()[0].key, c.key) << c.line;
    EXPECT_EQ(s->commands()[0].numbers, c.held) << c.line;
  }
}

TEST(ScriptTest, BadLinesAreNamed) {
  // Most rows are one wrong argument away from a valid line. "stroke 1 2 3 0.5" fails because
  // taking 0.5 as the time leaves 3 without a partner, and "camera 9 1" because it gives half a
  // centre.
  const std::pair<const char*, const char*> cases[] = {
      {"wait\n", "line 1"},
      {"wait 1\nwait x\n", "line 2"},
      {"tap 1\n", "line 1"},
      {"drag 1 2 3 4\n", "line 1"},
      {"key enter\n", "line 1"},
      {"clock 30\n", "line 1"},
      {"clock +\n", "line 1"},
      {"screenshot shot.jpg\n", "line 1"},
      {"wait 1\n\n# ok\nfly 1 2\n", "line 4"},
      {"wait -1\n", "line 1"},
      {"camera\n", "line 1"},
      {"camera 0\n", "line 1"},
      {"camera 9 1\n", "line 1"},
      {"camera 9 10\n", "line 1"},
      {"tap @\n", "line 1"},
      {"tap @btn#0\n", "line 1"},
      {"tap @btn#x\n", "line 1"},
      {"tap @a @b\n", "line 1"},
      {"tap w:1\n", "line 1"},
      {"tap w:1,y\n", "line 1"},
      {"drag @a 1\n", "line 1"},
      {"stroke @a 1\n", "line 1"},
      {"stroke 1 2 3 0.5\n", "line 1"},
      {"stroke @a @b -1\n", "line 1"},
      {"wait-for 10 20 3\n", "line 1"},
      {"wait-for @a\n", "line 1"},
      {"dump scene.txt\n", "line 1"},
      {"key F5\n", "line 1"},
      {"key\n", "line 1"},
      {"key left -1\n", "line 1"},
      {"key left x\n", "line 1"},
      {"key left 1 2\n", "line 1"},
      {"type\n", "line 1"},
  };
  for (auto [text, where] : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(text, error).has_value()) << text;
    // Just the line number is looked for, so the rest of the message can be reworded freely.
    EXPECT_NE(error.find(where), std::string::npos) << text << " -> " << error;
  }
}

TEST(WallClockTest, CalendarRoundTripsAndRejectsImpossibleDates) {
  // These include a leap day and the day after February 2100, a century year without one.
  const char* good[] = {"1970-01-01 00:00:00", "2024-02-29 23:59:59", "2026-12-23 13:45:07", "2100-03-01 12:00:00"};
  for (const char* text : good) {
    auto s = WallClock::Parse(text);
    ASSERT_TRUE(s.has_value()) << text;
    EXPECT_EQ(WallClock::Format(*s), text);
  }
  // Pins the count to the epoch: an equal shift in Parse and Format would cancel out in the round
  // trips above.
  EXPECT_EQ(*WallClock::Parse("1970-01-02 00:00:00"), 86400.0);
  // In turn: 29 February in a common year, month 13, hour 24, a missing time and no date at all.
  const char* bad[] = {"2026-02-29 00:00:00", "2026-13-01 00:00:00", "2026-01-01 24:00:00", "2026-01-01", "x"};
  for (const char* text : bad) EXPECT_FALSE(WallClock::Parse(text).has_value()) << text;
}

TEST(WallClockTest, FakeClockMovesOnlyWhenAdvanced) {
  WallClock::SetFake(*WallClock::Parse("2026-12-31 23:59:30"));
  WallClock::Advance(45);
  // 30 s reach midnight and the other 15 s fall in the new year, so every field from seconds to
  // year carries over.
  EXPECT_EQ(WallClock::Format(WallClock::NowSeconds()), "2027-01-01 00:00:15");
  EXPECT_EQ(WallClock::Now().year, 2027);
  // The clock is global and this test has no fixture to restore it, so a fake left here would leak
  // into later tests.
  WallClock::UseSystem();
  EXPECT_FALSE(WallClock::IsFake());
}

TEST(RandomTest, IntegerRangeExcludesTheTopAndFloatRangeIncludesBoth) {
  // A fixed seed makes the 2000 draws the same on each run, so the check that both ends turn up
  // cannot fail by chance.
  Random::InitState(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // Float arguments pick the other overload, whose upper bound may itself be drawn.
    float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    sawLow |= v == 0;
    sawHigh |= v == 2;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // With the top excluded this range is empty, yet it must yield its bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // The same seed replays the same draws.
  Random::InitState(42);
  int a = Random::Range(0, 1000000);
  Random::InitState(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
