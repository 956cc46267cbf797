// The tiles a frame changes, and the rectangles they come back as.
#include <gtest/gtest.h>
#include <vector>

#include "platform/sdl/ChangedTiles.h"

namespace {

constexpr int T = ChangedTiles::kTile;
constexpr int kW = 10 * T - 5, kH = 8 * T;  // the last column is cut short

// Where something is drawn, and its look (which covers its place too).
struct Drawn {
  SDL_Rect box;
  uint64_t look;
};

void Frame(ChangedTiles& tiles, const std::vector<Drawn>& drawn, uint64_t base = 1) {
  tiles.Begin(kW, kH, base);
  for (const Drawn& d : drawn) tiles.Add(d.box, d.look);
  tiles.Finish();
}

// Which tiles the rectangles cover, each at most once, or -1 where two overlap.
std::vector<int> Covered(const ChangedTiles& tiles) {
  std::vector<int> covered(10 * 8, 0);
  for (const SDL_Rect& r : tiles.rects()) {
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= kW && r.y + r.h <= kH) << "inside the window";
    for (int ty = r.y / T; ty < (r.y + r.h + T - 1) / T; ++ty)
      for (int tx = r.x / T; tx < (r.x + r.w + T - 1) / T; ++tx) {
        int& tile = covered[size_t(ty * 10 + tx)];
        tile = tile ? -1 : 1;
      }
  }
  return covered;
}

TEST(ChangedTiles, ChangedTilesComeBackAsRectanglesCoveringEachOnce) {
  // On tiles 0-1 of rows 0-1, tiles 1-3 of rows 0-3 (meeting the first on
  // tiles 1 and 11) and tile 9 of row 6.
  const std::vector<Drawn> before = {{{T / 4, T / 4, T + T / 2, T + T / 4}, 1},
                                     {{T + T / 4, T / 2, 2 * T + T / 2, 3 * T + T / 4}, 2},
                                     {{9 * T + 2, 6 * T + 2, T / 2, T / 2}, 3}};
  const struct {
    const char* what;
    std::vector<Drawn> after;
    std::vector<int> tiles;  // changed, as row * 10 + column
    size_t rects;            // tiles that changed together come back as one
  } cases[] = {
      {"nothing changed", before, {}, 0},
      {"one moved a pixel", {{{T / 4 + 1, T / 4, T + T / 2, T + T / 4}, 6}, before[1], before[2]}, {0, 1, 10, 11}, 1},
      {"two swapped where they overlap", {before[1], before[0], before[2]}, {1, 11}, 1},
      {"one gone", {before[0], before[1]}, {69}, 1},
      {"one new at the cut edge",
       {before[0], before[1], before[2], {{kW - 3, 0, 10, 2 * T + T / 4}, 4}},
       {9, 19, 29},
       1},
      {"one changed its look",
       {before[0], {before[1].box, 5}, before[2]},
       {1, 2, 3, 11, 12, 13, 21, 22, 23, 31, 32, 33},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChangedTiles tiles;
    Frame(tiles, before);
    EXPECT_TRUE(tiles.everything()) << "the first frame draws all";
    Frame(tiles, c.after);
    EXPECT_FALSE(tiles.everything());
    std::vector<int> want(10 * 8, 0);
    for (int t : c.tiles) want[size_t(t)] = 1;
    EXPECT_EQ(Covered(tiles), want);
    EXPECT_FLOAT_EQ(tiles.changedShare(), float(c.tiles.size()) / 80.0f);
    EXPECT_EQ(tiles.rects().size(), c.rects);
  }
}

// What changes wholly under a solid cover changes nothing there; a tile the
// cover only partly hides still changes.
TEST(ChangedTiles, WhatChangesUnderASolidCoverChangesOnlyTheTilesItShowsIn) {
  // The cover: tiles 1-4 of rows 1-3 wholly, and half of each tile around them.
  const SDL_Rect lid{T / 2, T / 2, 5 * T, 4 * T - T / 2};
  auto frame = [](ChangedTiles& tiles, const SDL_Rect& under, uint64_t look, const SDL_Rect& cover) {
    tiles.Begin(kW, kH, 1);
    tiles.Add(under, look);
    tiles.Add(cover, 9, cover);
    tiles.Finish();
  };
  const struct {
    const char* what;
    SDL_Rect before, after, cover;
    std::vector<int> tiles;
    bool hidden;  // where it is after
  } cases[] = {
      {"moved under it", {T + 2, T + 2, T, T}, {2 * T + 5, T + 9, T, T}, lid, {}, true},
      {"moved out from under it", {T + 2, T + 2, T, T}, {T + 2, 3 * T + 8, T, 2 * T}, lid, {41, 42, 51, 52}, false},
      {"changed where the cover is half a tile", {0, 0, T, T}, {0, 0, T + 1, T}, lid, {0, 1}, false},
      {"under a cover at the window's cut edge",
       {kW - 20, 0, 10, 10},
       {kW - 14, 2, 10, 10},
       {8 * T, 0, kW - 8 * T, T},
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChangedTiles tiles;
    frame(tiles, c.before, 1, c.cover);
    frame(tiles, c.after, 2, c.cover);
    std::vector<int> want(10 * 8, 0);
    for (int t : c.tiles) want[size_t(t)] = 1;
    EXPECT_EQ(Covered(tiles), want);
    // The first thing is hidden where no tile of it shows; the cover itself never is.
    EXPECT_EQ(tiles.Hidden(c.after, 0), c.hidden);
    EXPECT_FALSE(tiles.Hidden(c.cover, 1));
  }
}

TEST(ChangedTiles, ANewSizeBaseOrForgettingChangesEverything) {
  const std::vector<Drawn> drawn = {{{10, 10, 50, 40}, 1}};
  ChangedTiles tiles;
  Frame(tiles, drawn);
  Frame(tiles, drawn);
  ASSERT_TRUE(tiles.rects().empty());
  Frame(tiles, drawn, 2);
  EXPECT_TRUE(tiles.everything()) << "a new base";
  Frame(tiles, drawn, 2);
  EXPECT_TRUE(tiles.rects().empty());
  tiles.Forget();
  Frame(tiles, drawn, 2);
  EXPECT_TRUE(tiles.everything()) << "forgotten";
  tiles.Begin(kW + 1, kH, 2);
  tiles.Finish();
  EXPECT_TRUE(tiles.everything()) << "a new size";
  ASSERT_EQ(tiles.rects().size(), 1u);
  EXPECT_EQ(tiles.rects()[0].w, kW + 1);
}

TEST(ChangedTiles, ABoxMeetsTheRectanglesOfTheTilesItTouches) {
  ChangedTiles tiles;
  Frame(tiles, {});
  // Two changed places, far apart.
  Frame(tiles, {{{0, 0, T, T}, 1}, {{5 * T, 5 * T, T, T}, 2}});
  ASSERT_EQ(tiles.rects().size(), 2u);
  std::vector<int> meeting;
  tiles.RectsMeeting({0, 0, kW, kH}, meeting);
  EXPECT_EQ(meeting.size(), 2u);
  tiles.RectsMeeting({T / 2, T / 2, 2 * T, 2 * T}, meeting);
  EXPECT_EQ(meeting, std::vector<int>{0});
  tiles.RectsMeeting({2 * T, 2 * T, T, T}, meeting);
  EXPECT_TRUE(meeting.empty());
  tiles.RectsMeeting({-50, -50, 10, 10}, meeting);
  EXPECT_TRUE(meeting.empty()) << "off the window";
}

}  // namespace
