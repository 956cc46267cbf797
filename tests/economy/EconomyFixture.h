/*
 * Boots a new game before each test and destroys it afterwards, with shorthands to read saved
 * values by id. The shorthands go through DataManager's static state, so use them only while game
 * is alive.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "economy/DataManager.h"
#include "harness/GameHarness.h"

// A booted game for economy tests: a new player at 2026-12-23 10:00:00.
class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override { game = std::make_unique<GameHarness>(Options()); }
  void TearDown() override { game.reset(); }
  // Override to boot with other options.
  virtual GameHarness::Options Options() { return {}; }

  static DataManager& Data() { return *DataManager::instance; }
  static double Item(int id) { return DataManager::duItemData.At(id)->value; }
  static double Achievement(int id) { return DataManager::duAchivementData.At(id)->value; }
  static int Quest(int id) { return Data().uDailyQuest->counts[std::size_t(id)]; }

  std::unique_ptr<GameHarness> game;
};
