// The first frame's copies kept for the next start: read back as written,
// never taken from a damaged file or for a picture that changed.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/sdl/FirstCopies.h"

namespace fs = std::filesystem;

namespace {

// Clear, solid and translucent runs, one row clear.
SpanPicture TestPicture(Uint32 tint) {
  // A dot stands for a clear pixel, # for a solid one and t for a translucent one.
  const char* rows[] = {".##tt.#", "ttt####", ".......", "#.t.t.#"};
  std::vector<Uint32> argb;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) {
      // Neighbouring pixels get different colours: the one at x = 1, y = 0 is the tint plus 37.
      // The mask keeps the sum out of the top byte, which holds alpha.
      Uint32 rgb = (tint + Uint32(x * 37 + y * 11)) & 0xffffff;
      char k = rows[y][x];
      // A clear pixel keeps its colour under alpha 0. Translucent alpha grows with the column: t
      // stands in columns 0 to 4, so it runs from 60 to 140 and never reaches 0 or 255, which
      // would turn the pixel clear or solid.
      argb.push_back(k == '.' ? rgb : k == '#' ? 0xff000000u | rgb : Uint32(60 + x * 20) << 24 | rgb);
    }
  return SpanPicture(argb.data(), 7, 4);
}

class FirstCopiesTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run at once apart. Removing the directory
  // first lets a test call this again halfway through to get fresh files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("purrvale-first-copies-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The contents are plain text, as the pixels come from TestPicture. Each stream is a temporary
    // that closes at the end of its statement, so the file is complete before a test uses it.
    for (const char* name : {"a.png", "b.png"}) std::ofstream(dir_ / name) << "picture " << name;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string File(const char* name) const { return (dir_ / name).string(); }

  // Copies of a.png both ways round and of b.png.
  FirstCopies Kept() const {
    FirstCopies kept;
    // The two outlines differ in every field, so a value that ends up in the wrong entry shows.
    kept.SetOutlines({{File("a.png"), {0, 0, 7, 4}, {3.5f, 0}, 96, 0.25f, 12, {{0, 0}, {1, 0}, {0.5f, 1}}},
                      {File("b.png"), {1, 2, 3, 2}, {1, 1}, 48, 0.5f, 8, {{-1, 0}, {1, 0}, {0, 2}, {-1, 1}}}});
    // The flags are flipX and flipY. Each copy has its own tint, so a lookup that confuses files
    // or directions returns visibly wrong pixels.
    kept.Add({File("a.png"), false, false, std::make_shared<SpanPicture>(TestPicture(0x102030))});
    kept.Add({File("a.png"), true, false, std::make_shared<SpanPicture>(TestPicture(0x405060))});
    kept.Add({File("b.png"), false, true, std::make_shared<SpanPicture>(TestPicture(0x708090))});
    return kept;
  }
  fs::path dir_;
};

TEST_F(FirstCopiesTest, CopiesReadBackAsWrittenAndAreFoundByFileSizeAndWayRound) {
  FirstCopies read;
  std::string why;
  ASSERT_TRUE(Kept().Write(File("kept"), why)) << why;
  ASSERT_TRUE(read.Read(File("kept"), why)) << why;
  EXPECT_EQ(read.size(), 3u);
  // The expected outlines come from a second Kept(), built from the same constants. They are
  // compared by index, so their order must survive too.
  const std::vector<SpriteOutline::Known> outlines = read.TakeOutlines(), written = Kept().TakeOutlines();
  ASSERT_EQ(outlines.size(), written.size());
  for (size_t i = 0; i < outlines.size(); ++i) {
    const SpriteOutline::Known &got = outlines[i], &want = written[i];
    EXPECT_EQ(got.file, want.file);
    EXPECT_TRUE(got.rect == want.rect && got.pivot == want.pivot && got.pixelsPerUnit == want.pixelsPerUnit &&
                got.alphaCutoff == want.alphaCutoff && got.maxPoints == want.maxPoints)
        << "outline " << i;
    EXPECT_EQ(got.points, want.points) << "outline " << i;
  }
  struct Case {
    const char* file;
    int w, h;
    bool flipX, flipY;
    Uint32 tint;  // 0: none
  } cases[] = {
      {"a.png", 7, 4, false, false, 0x102030}, {"a.png", 7, 4, true, false, 0x405060},
      {"b.png", 7, 4, false, true, 0x708090},  {"a.png", 7, 4, false, true, 0},
      {"a.png", 8, 4, false, false, 0},        {"c.png", 7, 4, false, false, 0},
  };
  for (const Case& c : cases) {
    // The last three cases must miss, each for one reason: a.png was kept flipped in x but not in
    // y, its width is 7 and not 8, and c.png was never added.
    auto found = read.Find(File(c.file), c.w, c.h, c.flipX, c.flipY);
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.w) + (c.flipX ? " flipped" : "") +
                 (c.flipY ? " upside down" : ""));
    if (!c.tint) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_TRUE(*found == TestPicture(c.tint));
  }
}

TEST_F(FirstCopiesTest, ADamagedFileOrAnotherFormatIsNotTaken) {
  const std::string bytes = Kept().Encode();
  // The damage covers both content and length. The changed byte and the changed format keep the
  // size, so a length check alone would not catch them; the others lose 9 bytes, one byte or
  // everything.
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"one byte of a picture changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
      {"cut short", [](std::string& b) { b.resize(b.size() - 9); }},
      {"the last byte gone", [](std::string& b) { b.pop_back(); }},
      {"another format", [](std::string& b) { b[8] ^= 1; }},
      {"not such a file at all", [](std::string& b) { b.assign("PNG and so on"); }},
      {"empty", [](std::string& b) { b.clear(); }},
  };
  for (const Case& c : cases) {
    std::string damaged = bytes;
    c.damage(damaged);
    // A new object for each case, so a size of 0 shows that the refused bytes left no copies
    // behind, not even those decoded before the damage.
    FirstCopies read;
    std::string why;
    EXPECT_FALSE(read.Decode(damaged, why)) << c.what;
    EXPECT_EQ(read.size(), 0u) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST_F(FirstCopiesTest, TheCopiesOfAChangedPictureAreLeftOut) {
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"longer", [&] { std::ofstream(File("a.png"), std::ios::app) << "!"; }},
      {"touched",
       [&] { fs::last_write_time(File("a.png"), fs::last_write_time(File("a.png")) + std::chrono::seconds(2)); }},
      {"gone", [&] { fs::remove(File("a.png")); }},
  };
  for (const Case& c : cases) {
    // The case before has altered or removed a.png, so the files are made anew; the framework
    // itself calls SetUp just once per test.
    SetUp();
    // Encoding has to come before the change, so that the bytes describe a.png as it was.
    const std::string before = Kept().Encode();
    c.change();
    FirstCopies read;
    std::string why;
    ASSERT_TRUE(read.Decode(before, why)) << c.what << ": " << why;
    // A changed picture is no error: Decode succeeds and drops just what belongs to it. Of three
    // copies the two of a.png go, and of two outlines one.
    EXPECT_EQ(read.size(), 1u) << c.what;
    EXPECT_FALSE(read.Find(File("a.png"), 7, 4, false, false)) << c.what;
    EXPECT_TRUE(read.Find(File("b.png"), 7, 4, false, true)) << c.what;
    const std::vector<SpriteOutline::Known> outlines = read.TakeOutlines();
    ASSERT_EQ(outlines.size(), 1u) << c.what;
    EXPECT_EQ(outlines[0].file, File("b.png")) << c.what;
  }
}

// Bytes that name no picture the constructor would cut are refused, so a
// kept copy cannot draw otherwise than a copy made afresh.
TEST(SpanPictureRead, TakesOnlyPicturesTheConstructorMakes) {
  const SpanPicture picture = TestPicture(0x203040);
  std::string written;
  picture.Write(written);
  {
    // Read moves the view past what it used, so an empty view afterwards means that the whole text
    // was consumed.
    std::string_view in = written;
    auto read = SpanPicture::Read(in);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == picture);
    EXPECT_TRUE(in.empty());
  }
  // Layout: w, h, runs, pixels (4 bytes each), 5 row starts, then runs of 5 bytes, then pixels.
  const size_t runsAt = 16 + 5 * 4;
  // The run count is the third four-byte number, at offset 8. The five row starts, one more than
  // the four rows, end at 36, where the runs begin.
  uint32_t runs = 0;
  std::memcpy(&runs, written.data() + 8, 4);
  // Adding 3 before the division rounds up: 9 runs, for example, would end at 36 + 45 = 81, and
  // the pixels would start at 84.
  const size_t pixelsAt = (runsAt + runs * 5 + 3) / 4 * 4;  // four-byte aligned
  // The offsets follow the layout above. In a pixel, byte 3 is alpha; in a run, byte 2 is the
  // length and bit 0 of byte 4 marks it translucent. Offset 20 is the second row start, set here
  // beyond the last run. The width 7 fits in byte 0, so clearing that byte makes it 0.
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
  } cases[] = {
      {"a solid pixel made clear", [&](std::string& b) { b[pixelsAt + 3] = 0; }},
      {"a solid pixel made translucent", [&](std::string& b) { b[pixelsAt + 3] = char(128); }},
      {"a run made longer", [&](std::string& b) { ++b[runsAt + 2]; }},
      {"a run marked translucent over solid pixels", [&](std::string& b) { b[runsAt + 4] ^= 1; }},
      {"a run made shorter", [&](std::string& b) { --b[runsAt + 2]; }},
      {"a row's runs out of order", [&](std::string& b) { b[16 + 4] = char(runs + 1); }},
      {"cut short", [&](std::string& b) { b.resize(b.size() - 1); }},
      {"no width", [&](std::string& b) { b[0] = 0; }},
  };
  for (const Case& c : cases) {
    std::string changed = written;
    c.change(changed);
    std::string_view in = changed;
    EXPECT_FALSE(SpanPicture::Read(in)) << c.what;
  }
}

}  // namespace
