// Spending, pieces, owned objects and garden positions, on a new player.
#include <cmath>

#include "EconomyFixture.h"
#include "economy/GameTypes.h"
#include "platform/core/Log.h"
#include "startup/CSVLoader.h"

namespace {

using Currencies = EconomyTest;

TEST_F(Currencies, CheckEnoughItemPaysExactlyWhatIsThereAndNotAFishMore) {
  struct Case {
    int id;
    double stock, price;
    bool paid;
    double left;
    const char* message;
  };
  // A price equal to the stock is paid and leaves 0, and a price of 0 always goes through here.
  // NaN needs its own refusal, since every comparison with it is false and a plain test for too
  // little stock would let it pass.
  const Case cases[] = {
      {0, 900, 900, true, 0, nullptr},
      {0, 899, 900, false, 899, "not enough Fish"},
      {1, 2500, 2500.5, false, 2500, "not enough Gold"},
      {2, 10, 0, true, 10, nullptr},
      {3, 150, 100, true, 50, nullptr},
      {3, 150, -100, false, 150, "not a price"},
      {3, 150, std::nan(""), false, 150, "not a price"},
  };
  for (const Case& c : cases) {
    Data().SetItemValue(c.id, c.stock);
    // Read after the stock is set, so only the spending itself can make a difference.
    double before = Achievement(c.id);
    Log::StartCapture();
    EXPECT_EQ(Data().CheckEnoughItem(c.id, c.price), c.paid) << c.id << " " << c.price;
    EXPECT_EQ(Item(c.id), c.left) << c.id << " " << c.price;
    EXPECT_EQ(Achievement(c.id), before) << "spending is no gain";
    if (c.message) {
      EXPECT_TRUE(Log::Contains(c.message)) << c.message;
    }
  }
  Log::StartCapture();
  EXPECT_FALSE(Data().CheckEnoughItem(4, 1)) << "cash has no record";
  EXPECT_TRUE(Log::Contains("not enough Cash"));
}

TEST_F(Currencies, PiecesGoToOwnedCatsAndANewCatStartsAtLevelOne) {
  const int cat = 1000003;
  // The call for a cat not yet owned creates it and drops the 50 pieces; only the second call, for
  // an owned cat, adds its 2.
  Data().AddCatPiece(cat, 50);
  ASSERT_TRUE(DataManager::duCatData.ContainsKey(cat));
  EXPECT_EQ(DataManager::duCatData.At(cat)->level, 1);
  EXPECT_EQ(DataManager::duCatData.At(cat)->piece, 0) << "a new cat gets none of the pieces";
  EXPECT_EQ(DataManager::dCatProduct.At(cat), 0);
  Data().AddCatPiece(cat, 2);
  EXPECT_EQ(DataManager::duCatData.At(cat)->piece, 2);
  EXPECT_EQ(Data().uCatData.size(), 1);

  Log::StartCapture();
  EXPECT_FALSE(Data().CheckEnoughPiece(1000004)) << "a cat not owned has no pieces";
  EXPECT_TRUE(Log::Contains("not enough piece!"));
  // Level 1 needs one piece for level 2; level 2 needs two.
  Data().LevelUpCat(cat, 1);
  // Of the 2 pieces, one paid for level 2. The one left is short of the two that level 3 needs, so
  // the next call changes nothing.
  EXPECT_EQ(DataManager::duCatData.At(cat)->level, 2);
  EXPECT_EQ(DataManager::duCatData.At(cat)->piece, 1);
  Data().LevelUpCat(cat, 1);
  EXPECT_EQ(DataManager::duCatData.At(cat)->level, 2) << "one piece is not enough for level 3";
  EXPECT_EQ(DataManager::duCatData.At(cat)->piece, 1);

  // Plenty of pieces at the top level, so only the missing next level can stop the call, and it
  // must not take any pieces.
  DataManager::duCatData.At(cat)->level = 10;
  DataManager::duCatData.At(cat)->piece = 1000;
  Data().LevelUpCat(cat, 1);
  EXPECT_EQ(DataManager::duCatData.At(cat)->level, 10) << "there is no level 11";
  EXPECT_EQ(DataManager::duCatData.At(cat)->piece, 1000);
}

TEST_F(Currencies, OwnedObjectsCountUpOnlyWhenOwned) {
  // Adding to an object that is not owned creates no record. GetObject starts the count at 1, so
  // the same call afterwards gives 1 + 3 = 4.
  Data().AddObjectNumber(3101001, 3);
  EXPECT_FALSE(DataManager::duObjectData.ContainsKey(3101001));
  Data().GetObject(3101001);
  Data().AddObjectNumber(3101001, 3);
  EXPECT_EQ(DataManager::duObjectData.At(3101001)->count, 4);
}

TEST_F(Currencies, ARemovedDecorationLeavesAGapThatTheNextOneFills) {
  std::vector<int> removed;
  Data().hooks.installObjectRemoved = [&](int id) { removed.push_back(id); };
  Data().RemoveInstallObjectData(3);
  EXPECT_EQ(removed, std::vector<int>{3});
  EXPECT_FALSE(DataManager::duInstallObjectData.ContainsKey(3));
  // A new player has 65 decorations with the ids 0 to 64, so one removal leaves 64.
  EXPECT_EQ(Data().uInstallObjectData.size(), 64);
  Data().CreateInstallObjectData(3206001);
  EXPECT_EQ(Data().justCreatedObjID, 3);
  // The new record also stands at index 3 of the list, where the removed one was, so index and id
  // agree again.
  EXPECT_EQ(Data().uInstallObjectData[3]->objectid, 3206001);
  Data().CreateInstallObjectData(3206001);
  EXPECT_EQ(Data().justCreatedObjID, 65) << "with no gap the new id is the list's length";
}

TEST_F(Currencies, SetPositionStoresWhereTheEditedThingNowStands) {
  // The hook reads this variable by reference; changing it later switches which kind of thing
  // SetPosition looks the id up in.
  int editing = int(eInfoType::Building);
  Data().hooks.editType = [&] { return editing; };
  auto building = DataManager::duBuildingData.At(2000003);
  // Cleared first, so that the check below shows SetPosition itself marks the building as
  // installed.
  building->install = false;
  Data().SetPosition(2000003, 1.5f, -2.25f);
  EXPECT_TRUE(building->install);
  EXPECT_EQ(building->posX, 1.5f);
  EXPECT_EQ(building->posY, -2.25f);

  editing = int(eInfoType::Object);
  // Here 7 is the id of an installed decoration, not of a kind of object.
  Data().SetPosition(7, 4.0f, 5.0f);
  EXPECT_EQ(DataManager::duInstallObjectData.At(7)->posX, 4.0f);
  EXPECT_EQ(DataManager::duInstallObjectData.At(7)->posY, 5.0f);
  EXPECT_EQ(building->posX, 1.5f) << "the building is not touched";

  Data().FlushSaves();
  game->Restart();
  EXPECT_EQ(DataManager::duBuildingData.At(2000003)->posX, 1.5f);
  EXPECT_TRUE(DataManager::duBuildingData.At(2000003)->install);
  EXPECT_EQ(DataManager::duInstallObjectData.At(7)->posY, 5.0f);
}

}  // namespace
