// Scripted runs of the real game that find things by name and dump the scene.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

#include "app/GameProcess.h"
#include "platform/io/Json.h"

namespace fs = std::filesystem;

namespace {

class ScriptedRun : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }
  // Plays the script in a new garden in folder `name` whose first-run guide
  // is over; returns the exit status.
  int Play(const std::string& name, const std::string& script) {
    fs::create_directories(dir_ / name);
    EXPECT_TRUE(WriteTutorialDone(dir_ / name / "data"));
    std::ofstream(dir_ / name / "script.txt") << script;
    return RunGame("--headless --seed 1 --clock \"2026-12-23 10:00:00\" --script " +
                       (dir_ / name / "script.txt").string() + " --data-dir " + (dir_ / name / "data").string(),
                   (dir_ / name / "out.txt").string());
  }
  // Writes a save file of folder `name` from a document, with every text
  // `from` in it replaced by `to`.
  void WriteSave(const std::string& name, const std::string& fixture, const std::string& file,
                 const std::string& from = "", const std::string& to = "") {
#ifdef PURRVALE_SAVETOOL_BINARY
    std::string text = ReadText(fs::path(PURRVALE_FIXTURE_DIR) / "play" / fixture);
    for (std::size_t at = 0; !from.empty() && (at = text.find(from, at)) != std::string::npos; at += to.size())
      text.replace(at, from.size(), to);
    fs::create_directories(dir_ / name / "data");
    fs::path json = dir_ / name / (file + ".json");
    std::ofstream(json) << text;
    std::string cmd = std::string(PURRVALE_SAVETOOL_BINARY) + " encode " + json.string() + " " +
                      (dir_ / name / "data" / file).string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
#else
    ADD_FAILURE() << "the save tool is not built";
#endif
  }
  // Every save file of folder `name`, by file name.
  std::map<std::string, std::string> SaveFiles(const std::string& name) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir_ / name / "data"))
      if (entry.path().extension() == ".bin") out[entry.path().filename().string()] = ReadText(entry.path());
    return out;
  }
  // The dump's objects whose own name is this.
  std::vector<Json> Named(const std::string& name, const std::string& dump, const std::string& object) {
    std::optional<Json> doc = Json::Parse(ReadText(dir_ / name / dump));
    EXPECT_TRUE(doc && doc->Find("objects")) << dump;
    std::vector<Json> out;
    if (doc && doc->Find("objects"))
      for (const Json& o : doc->Find("objects")->Items())
        if (o.Find("name")->Text() == object) out.push_back(o);
    return out;
  }
  // The amounts of UDataItem.bin, by item id, read with the save tool.
  std::map<int, long long> Items(const std::string& name) {
    std::map<int, long long> out;
#ifdef PURRVALE_SAVETOOL_BINARY
    fs::path json = dir_ / name / "items.json";
    std::string cmd = std::string(PURRVALE_SAVETOOL_BINARY) + " dump " +
                      (dir_ / name / "data" / "UDataItem.bin").string() + " >" + json.string();
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::optional<Json> doc = Json::Parse(ReadText(json));
    EXPECT_TRUE(doc && doc->Find("items"));
    if (doc && doc->Find("items"))
      for (const Json& item : doc->Find("items")->Items())
        out[std::stoi(item.Find("id")->Text())] = std::stoll(item.Find("value")->Text());
#else
    ADD_FAILURE() << "the save tool is not built";
#endif
    return out;
  }
  // The dump's objects that carry a component of this class.
  std::vector<Json> WithComponent(const std::string& name, const std::string& dump, const std::string& cls) {
    std::optional<Json> doc = Json::Parse(ReadText(dir_ / name / dump));
    EXPECT_TRUE(doc && doc->Find("objects")) << dump;
    std::vector<Json> out;
    if (!doc || !doc->Find("objects")) return out;
    for (const Json& o : doc->Find("objects")->Items())
      for (const Json& c : o.Find("components")->Items())
        if (c.Text() == cls) out.push_back(o);
    return out;
  }
  fs::path dir_ = TempDir("scripted");
};

TEST_F(ScriptedRun, TappingTheGiftBoxByNameGrantsItsFishAndGold) {
  // The same minute of a new garden with and without the tap on the box.
  const std::string before = "wait 1\ndump before.json\ncamera 14 @AdBox\n";
  const std::string after = "wait 1\ndump after.json\n";
  auto inFolder = [&](const std::string& name, std::string text) {
    std::string folder = (dir_ / name).string() + "/";
    for (size_t at = 0; (at = text.find("dump ", at)) != std::string::npos; at += 5) text.insert(at + 5, folder);
    return text;
  };
  ASSERT_EQ(Play("still", inFolder("still", before + "wait 0.033\n" + after)), 0)
      << ReadText(dir_ / "still" / "out.txt");
  ASSERT_EQ(Play("tapped", inFolder("tapped", before + "tap @AdBox\n" + after)), 0)
      << ReadText(dir_ / "tapped" / "out.txt");

  std::vector<Json> boxes = WithComponent("tapped", "before.json", "AdBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(boxes[0].Find("screen")->IsNull());
  EXPECT_TRUE(WithComponent("tapped", "after.json", "AdBox").empty());
  EXPECT_EQ(WithComponent("still", "after.json", "AdBox").size(), 1u);

  std::map<int, long long> still = Items("still"), tapped = Items("tapped");
  EXPECT_EQ(tapped[0] - still[0], 100) << "fish";
  EXPECT_EQ(tapped[1] - still[1], 1000) << "gold";
  EXPECT_EQ(tapped[2], still[2]) << "hearts";
}

// A request bubble out of view has its pointer; a tap on it brings the
// bubble into the window.
TEST_F(ScriptedRun, ARequestOutOfViewHasAPointerThatBringsItIntoTheWindow) {
  WriteSave("request", "ten_cats.json", "UDataCat.bin");
  const std::string folder = (dir_ / "request").string() + "/";
  // The first request comes 25 s in; the view then looks at the far corner.
  ASSERT_EQ(Play("request", "wait 1\ntap @BtnLater\nwait 26\ncamera 9 16 10\nwait 0.1\ndump " + folder +
                                "before.json\ntap @EdgePointer\nwait 1\ndump " + folder + "after.json\n"),
            0)
      << ReadText(dir_ / "request" / "out.txt");
  std::vector<Json> pointers = Named("request", "before.json", "EdgePointer");
  ASSERT_FALSE(pointers.empty());
  const Json& first = pointers.front();
  ASSERT_EQ(first.Find("kind")->Text(), "request");
  ASSERT_TRUE(first.Find("id") && first.Find("target"));
  const std::string target = first.Find("target")->Text();
  EXPECT_EQ(target.find("Garden/catObjsParent/" + first.Find("id")->Text() + "/"), 0u) << target;

  auto screenOf = [&](const std::string& dump) -> std::vector<double> {
    std::optional<Json> doc = Json::Parse(ReadText(dir_ / "request" / dump));
    for (const Json& o : doc->Find("objects")->Items())
      if (o.Find("path")->Text() == target) {
        std::vector<double> box;
        for (const Json& v : o.Find("screen")->Items()) box.push_back(std::stod(v.Text()));
        return box;
      }
    return {};
  };
  auto inWindow = [](const std::vector<double>& b) {
    return b.size() == 4 && b[0] >= 0 && b[1] >= 0 && b[2] <= 540 && b[3] <= 1170;
  };
  EXPECT_FALSE(inWindow(screenOf("before.json")));
  EXPECT_TRUE(inWindow(screenOf("after.json")));
  for (const Json& p : Named("request", "after.json", "EdgePointer")) EXPECT_NE(p.Find("target")->Text(), target);
}

// Back after eight hours with two buildings piled up: the welcome panel,
// whose Collect all leaves the files that tapping both bubbles leaves.
TEST_F(ScriptedRun, CollectAllAfterEightHoursLeavesTheFilesTappingBothBubblesLeaves) {
  const std::string folder = (dir_ / "all").string() + "/";
  // Stamps eight hours before the run's clock (2026-12-23 02:00:00).
  for (const char* name : {"all", "each"})
    WriteSave(name, "cafe_and_lighthouse.json", "UDataBuilding.bin", "\"timeStamp\": 0", "\"timeStamp\": 1797991200");
  ASSERT_EQ(Play("all", "wait 1\ndump " + folder + "panel.json\ntap @BtnCollectAll\nwait 2\n"), 0)
      << ReadText(dir_ / "all" / "out.txt");
  ASSERT_EQ(Play("each", "wait 1\ntap @BtnClose\ntap @ReadyItem#1\ntap @ReadyItem#1\nwait 2\n"), 0)
      << ReadText(dir_ / "each" / "out.txt");

  ASSERT_EQ(Named("all", "panel.json", "WelcomeBack").size(), 1u);
  ASSERT_EQ(Named("all", "panel.json", "BtnCollectAll").size(), 1u);
  std::vector<Json> away = Named("all", "panel.json", "txtAway");
  ASSERT_EQ(away.size(), 1u);
  EXPECT_NE(away[0].Find("text")->Text().find("8"), std::string::npos) << away[0].Find("text")->Text();
  EXPECT_EQ(Named("all", "panel.json", "ReadyBubble").size(), 2u) << "two bubbles up";

  std::map<std::string, std::string> all = SaveFiles("all"), each = SaveFiles("each");
  for (const char* file : {"UDataItem.bin", "UDataBuilding.bin", "UDataDailyQuest.bin", "UDataAchivement.bin"})
    EXPECT_EQ(all[file], each[file]) << file;
  std::map<int, long long> items = Items("all");
  EXPECT_GT(items[0], 900) << "the lighthouse's fish";
  EXPECT_GT(items[2], 4500) << "the cafe's hearts";
}

// A ten-draw the fish cannot pay says so, and no save file changes.
TEST_F(ScriptedRun, AFailedTenDrawSaysWhyAndChangesNoSaveFile) {
  const std::string folder = (dir_ / "refused").string() + "/";
  const std::string open = "wait 1\ntap @BtnDraw\nwait 0.5\n";
  ASSERT_EQ(Play("still", open + "wait 0.05\nwait 0.5\n"), 0);
  ASSERT_EQ(Play("refused", open + "tap @FishDraw/BtnTen\ndump " + folder + "line.json\nwait 0.5\n"), 0)
      << ReadText(dir_ / "refused" / "out.txt");
  std::vector<Json> line = Named("refused", "line.json", "txtNotEnough");
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].Find("text")->Text(), "물고기가 부족해요");
  std::map<std::string, std::string> still = SaveFiles("still"), refused = SaveFiles("refused");
  EXPECT_EQ(refused.size(), still.size());
  for (const auto& [file, text] : still) EXPECT_EQ(refused[file], text) << file;
}

TEST_F(ScriptedRun, ANameThatMatchesNothingStopsWithStatusThreeAndKeepsTheSaves) {
  ASSERT_EQ(Play("lost", "wait 0.5\n\ntap @NoSuchThing#2\nscreenshot " + (dir_ / "lost" / "shot.png").string() + "\n"),
            3);
  std::string out = ReadText(dir_ / "lost" / "out.txt");
  EXPECT_NE(out.find("script line 3: nothing shown matches @NoSuchThing#2"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir_ / "lost" / "shot.png"));
  EXPECT_TRUE(fs::exists(dir_ / "lost" / "data" / "UDataItem.bin"));
}

// A scripted key goes where the keyboard's does: held arrows or WASD pan a
// view's height in a second and a half, + and - zoom a notch, the bounds hold.
TEST_F(ScriptedRun, ScriptedKeysPanAndZoomTheCamera) {
  struct Step {
    const char* keys;
    float size, x, y;
  };
  // The garden opens at size 14 looking at 0 0: 18.67 units a second.
  const Step steps[] = {
      {"key d 0.3", 14, 5.6f, 0},
      {"key s 0.15", 14, 5.6f, -2.8f},
      {"key left 0.15", 14, 2.8f, -2.8f},
      {"key plus", 13, 2.8f, -2.8f},
      {"key minus\nkey -", 15, 2.8f, -2.8f},
      {"key up 3", 15, 2.8f, 4.0f},  // the top bound at size 15
  };
  std::string script = "wait 0.2\n";
  for (size_t i = 0; i < std::size(steps); ++i)
    script += std::string(steps[i].keys) + "\ndump " +
              (dir_ / "keys" / ("step" + std::to_string(i) + ".json")).string() + "\n";
  ASSERT_EQ(Play("keys", script), 0) << ReadText(dir_ / "keys" / "out.txt");
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].keys);
    std::optional<Json> doc = Json::Parse(ReadText(dir_ / "keys" / ("step" + std::to_string(i) + ".json")));
    ASSERT_TRUE(doc && doc->Find("camera"));
    const Json& camera = *doc->Find("camera");
    EXPECT_NEAR(std::stod(camera.Find("size")->Text()), steps[i].size, 1e-4);
    EXPECT_NEAR(std::stod(camera.Find("x")->Text()), steps[i].x, 1e-3);
    EXPECT_NEAR(std::stod(camera.Find("y")->Text()), steps[i].y, 1e-3);
  }
}

TEST_F(ScriptedRun, F12SavesAScreenshotIntoTheDataFolder) {
  ASSERT_EQ(Play("shots", "wait 0.2\nkey F12\nkey F12\n"), 0);
  fs::path folder = dir_ / "shots" / "data" / "screenshots";
  // Two in the same second of the clock: the second one is numbered.
  for (const char* name : {"purrvale-20261223-100000.png", "purrvale-20261223-100000-2.png"}) {
    EXPECT_GT(fs::file_size(folder / name), 1000u) << name;
    EXPECT_NE(ReadText(dir_ / "shots" / "out.txt").find((folder / name).string()), std::string::npos)
        << "the log names it";
  }
}

}  // namespace
