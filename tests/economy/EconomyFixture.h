#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "EconomyHarness.h"
#include "economy/DataManager.h"

// A new player at 2026-12-23 10:00:00, booted by harness H: the economy
// alone (EconomyTest), or the whole game for what the economy does on the
// screens and in the garden (EconomyTestOn<GameHarness>).
template <class H>
class EconomyTestOn : public ::testing::Test {
 protected:
  void SetUp() override { game = std::make_unique<H>(Options()); }
  void TearDown() override { game.reset(); }
  virtual Harness::Options Options() { return {}; }

  static DataManager& Data() { return *DataManager::instance; }
  static double Item(int id) { return DataManager::duItemData.At(id)->value; }
  static double Achievement(int id) { return DataManager::duAchivementData.At(id)->value; }
  static int Quest(int id) { return Data().uDailyQuest->counts[std::size_t(id)]; }

  std::unique_ptr<Harness> game;
};

using EconomyTest = EconomyTestOn<EconomyHarness>;
