// The real game binary draws offscreen in a headless scripted run and saves
// what the scene shows.
#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

#include "app/GameProcess.h"

namespace fs = std::filesystem;

namespace {

TEST(Screenshot, AHeadlessScriptedRunSavesTheDrawnScene) {
  fs::path dir = fs::temp_directory_path() / ("purrvale-shot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path shot = dir / "garden.png";
  std::ofstream(dir / "script.txt") << "wait 0.5\nscreenshot " << shot.string() << "\n";
  ASSERT_TRUE(WriteTutorialDone(dir / "data"));  // the garden without the guide's dimming
  std::string cmd = std::string(PURRVALE_GAME_BINARY) + " --headless --script " + (dir / "script.txt").string() +
                    " --data-dir " + (dir / "data").string() + " --seed 1 --clock \"2026-12-23 10:00:00\" >" +
                    (dir / "out.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_TRUE(loaded) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 1170);
  auto at = [&](int x, int y) {
    const auto* p = static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // The new garden at the default view: lawn in the corners, water in the
  // middle of the lake at (0.5, -6.4); a black or never-drawn frame fails here.
  auto lawn = [](std::array<int, 3> p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; };
  auto water = [](std::array<int, 3> p) { return p[2] > p[0] + 60 && p[2] > p[1]; };
  for (auto [x, y] : {std::pair{10, 10}, {530, 1160}}) {
    auto p = at(x, y);
    EXPECT_TRUE(lawn(p)) << x << "," << y << ": " << p[0] << " " << p[1] << " " << p[2];
  }
  auto lake = at(291, 852);
  EXPECT_TRUE(water(lake)) << lake[0] << " " << lake[1] << " " << lake[2];
  // The top bar's four counters: light panels along the top of the screen.
  int light = 0;
  for (int y = 20; y < 70; ++y)
    for (int x = 0; x < 540; ++x) {
      auto p = at(x, y);
      light += p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
  EXPECT_GT(light, 4000) << "the counters' panels";
  SDL_FreeSurface(s);
  fs::remove_all(dir);
}

}  // namespace
