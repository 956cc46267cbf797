#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "economy/DataManager.h"
#include "field/Building.h"
#include "field/Object.h"
#include "field/PlayManager.h"
#include "field/edit/EditManager.h"
#include "harness/GameHarness.h"
#include "platform/core/GameObject.h"

// A booted game with a new player's garden: eleven ruins, sixty-five
// decorations, no cats.
class GardenTest : public ::testing::Test {
 protected:
  void SetUp() override { game = std::make_unique<GameHarness>(Options()); }
  void TearDown() override { game.reset(); }
  virtual GameHarness::Options Options() { return {}; }

  static PlayManager& Play() { return *PlayManager::instance; }
  static DataManager& Data() { return *DataManager::instance; }
  static EditManager& Edit() { return *EditManager::instance; }
  static Building& BuildingOf(int id) { return *Play().dObjBuilding.At(id)->GetComponent<Building>(); }
  static Object& ObjectOf(int installId) { return *Play().dObjObject.At(installId)->GetComponent<Object>(); }
  static UserBuildingData& BuildingRecord(int id) { return *DataManager::duBuildingData.At(id); }
  static double Item(int id) { return DataManager::duItemData.At(id)->value; }

  // Hides and shows a field object, which restarts its routines at once.
  static void Reshow(GameObject* object) {
    object->SetActive(false);
    object->SetActive(true);
  }

  std::unique_ptr<GameHarness> game;
};
