/*
 * Boots a whole game, runs it and restarts it, checking that its folder, clock and GameManager
 * follow the life of the harness object.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "economy/GameManager.h"
#include "harness/GameHarness.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

namespace {

TEST(GameHarness, BootsTheStartSequenceInItsOwnFolderAndRestarts) {
  std::string folder;
  {
    GameHarness game;
    folder = game.DataFolder();
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_TRUE(GameManager::instance->started);
    EXPECT_EQ(Device::DataFolder(), folder);
    EXPECT_TRUE(Log::Contains("Start Scripts here"));
    EXPECT_EQ(game.Now(), *WallClock::Parse("2026-12-23 10:00:00"));

    game.RunFor(2.0);
    EXPECT_NEAR(game.Now(), *WallClock::Parse("2026-12-23 10:00:02"), 1.0);
    game.AdvanceClock(3600);
    game.Restart();
    EXPECT_TRUE(GameManager::instance->started);
    // Two seconds of play and 3600 of clock advance turn 10:00:00 into 11:00:02, and the restart
    // must keep that time.
    EXPECT_NEAR(game.Now(), *WallClock::Parse("2026-12-23 11:00:02"), 1.0);
  }
  EXPECT_EQ(GameManager::instance, nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
