// A disk that fills for a moment while the player spends: whatever the moment,
// once the disk frees and the game exits, every payment in the files comes
// with what it paid for, and the exit status says that saves failed.
#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "economy/DataManager.h"
#include "economy/SaveCodec.h"
#include "harness/GameHarness.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "startup/CSVLoader.h"
#include "ui/ShopManager.h"

namespace {

// The real disk, whose changes (writes, links, renames, removals, flushes)
// from the `from`-th one after Fill fail, `count` of them, as on a disk that
// is full. Flushes are counted but skipped: this is about failures, not power.
class FillingDisk : public PosixFileSystem {
 public:
  FillingDisk() { DataManager::fileSystem = this; }
  ~FillingDisk() override { DataManager::fileSystem = nullptr; }
  void Fill(int from, int count) {
    changes_ = 0;
    from_ = from;
    count_ = count;
  }
  void Free() { count_ = 0; }
  int changes() const { return changes_; }

  bool Write(const std::string& p, std::string_view d, std::string& e) override {
    return Room(e) && PosixFileSystem::Write(p, d, e);
  }
  bool Flush(const std::string&, std::string& e) override { return Room(e); }
  bool Link(const std::string& f, const std::string& t, std::string& e) override {
    return Room(e) && PosixFileSystem::Link(f, t, e);
  }
  bool Rename(const std::string& f, const std::string& t, std::string& e) override {
    return Room(e) && PosixFileSystem::Rename(f, t, e);
  }
  bool FlushFolder(const std::string&, std::string& e) override { return Room(e); }
  bool Remove(const std::string& p, std::string& e) override { return Room(e) && PosixFileSystem::Remove(p, e); }

 private:
  bool Room(std::string& error) {
    const int n = ++changes_;
    if (from_ > 0 && n >= from_ && n < from_ + count_) {
      error = "no space left on device";
      return false;
    }
    return true;
  }
  std::atomic<int> changes_ = 0;
  std::atomic<int> from_ = 0, count_ = 0;
};

template <class T>
T FileOf(const GameHarness& game, const char* name) {
  const std::string path = game.DataFile(name);
  if (!std::filesystem::exists(path)) return T{};
  auto decoded = DecodeSaveFileAs<T>(FileSystem::Disk().Read(path, FileSystem::kNoLimit).data);
  EXPECT_TRUE(decoded) << name << ": " << decoded.error;
  return decoded ? *decoded.value : T{};
}

double CurrencyInFiles(const GameHarness& game, int id) {
  for (const auto& item : FileOf<DotNetList<UserItemData>>(game, "UDataItem.bin"))
    if (item->id == id) return item->value;
  return 0;
}

// One way of spending: what it pays with, and what it buys as a number the
// files hold; doing it once pays `price` for one more of that number.
struct Spending {
  const char* name;
  int currency;
  std::function<double()> price;  // of the next one, before it is bought
  std::function<void()> buy;
  std::function<double(const GameHarness&)> bought;
};

std::vector<Spending> Spendings() {
  DataManager* (*data)() = [] { return DataManager::instance; };
  const int decoration = 3101001;
  // The building of the lowest level (the first such): levelled up next.
  int (*nextRuin)() = [] {
    std::shared_ptr<UserBuildingData> lowest;
    for (const auto& b : DataManager::instance->uBuildingData)
      if (!lowest || b->level < lowest->level) lowest = b;
    return lowest->id;
  };
  return {
      {"a draw", 0, [] { return DataManager::kFishDrawPrice; }, [=] { data()->CatNormalGacha(1); },
       [](const GameHarness& game) {
         // Each cat drawn is a new cat or a piece of one.
         double cats = 0;
         for (const auto& cat : FileOf<DotNetList<UserCatData>>(game, "UDataCat.bin")) cats += 1 + cat->piece;
         return cats;
       }},
      {"a level-up", 2, [=] { return data()->CalBuildingLevelUpCost(nextRuin()); },
       [=] { data()->LevelUpBuilding(nextRuin(), 1); },
       [](const GameHarness& game) {
         double levels = 0;
         for (const auto& b : FileOf<DotNetList<UserBuildingData>>(game, "UDataBuilding.bin")) levels += b->level;
         return levels;
       }},
      {"a purchase", 2, [=] { return double(CSVLoader::dObjectData.At(decoration).Cost); },
       [=] {
         // As the info popup's buy button does it.
         if (!data()->CheckEnoughItem(2, CSVLoader::dObjectData.At(decoration).Cost)) return;
         if (DataManager::duObjectData.ContainsKey(decoration))
           data()->AddObjectNumber(decoration, 1);
         else
           data()->CreateObjectData(decoration);
         data()->SaveObjectData();
       },
       [=](const GameHarness& game) {
         for (const auto& o : FileOf<DotNetList<UserOwnObjectData>>(game, "UDataObject.bin"))
           if (o->id == decoration) return double(o->count);
         return 0.0;
       }},
      {"an exchange", 3, [] { return ShopManager::kExchanges[0].dia; }, [] { ShopManager::instance->BtnBuyElixir(0); },
       [](const GameHarness& game) { return CurrencyInFiles(game, 1) / ShopManager::kExchanges[0].gold; }},
  };
}

// For each way of spending, and each change K of the disk that it makes: the
// disk fails from change K for M changes (or until it is freed), the game
// tries again on its own, the disk frees. After every purchase the files hold
// the payment exactly when they hold what it paid for; after the game exits,
// its status says whether any save failed, and the next start reads the same.
TEST(DiskFull, APaymentIsNeverOnTheDiskWithoutItsGain) {
  FillingDisk disk;  // outlives the game
  for (const Spending& spending : Spendings()) {
    for (int span : {1, 6, 1 << 20}) {
      GameHarness game;
      for (int id = 0; id <= 3; ++id) DataManager::instance->SetItemValue(id, 1e9);
      DataManager::instance->FlushSaves();
      // How many changes one purchase makes on a disk with room.
      disk.Fill(0, 0);
      spending.buy();
      game.Frame();
      DataManager::instance->FlushSaves();
      const int changes = disk.changes();
      ASSERT_GT(changes, 3);
      Log::StartCapture();
      int failedRuns = 0;
      for (int from = 1; from <= changes + 1; ++from) {
        SCOPED_TRACE(std::string(spending.name) + ", the disk full from its change " + std::to_string(from) + " for " +
                     (span > changes ? std::string("as long as it takes") : std::to_string(span)));
        const double paidBefore = CurrencyInFiles(game, spending.currency);
        const double boughtBefore = spending.bought(game);
        const double price = spending.price();
        const int failuresBefore = Log::Count("could not save");
        disk.Fill(from, span);
        spending.buy();
        game.Frame();
        for (int i = 0; i < 3; ++i) {
          DataManager::instance->FlushSaves();  // a try made now, as the back-off's would be
          game.Frames(2);
        }
        disk.Free();
        game.Frames(2);
        DataManager::instance->FlushSaves();
        const double paid = paidBefore - CurrencyInFiles(game, spending.currency);
        const double bought = spending.bought(game) - boughtBefore;
        EXPECT_EQ(bought, 1) << "the disk freed, so the purchase is saved";
        EXPECT_EQ(paid, price * bought) << "paid " << paid << " for " << bought;
        failedRuns += Log::Count("could not save") > failuresBefore;
      }
      const bool anyFailed = Log::Contains("could not save");
      EXPECT_TRUE(anyFailed) << "some moments make a save fail";
      game.Shutdown();
      EXPECT_EQ(Device::exitCode, anyFailed ? DataManager::kSavesFailedExit : 0);
      EXPECT_TRUE(Log::Contains("all were written later"));
      Device::exitCode = 0;
      Log::StopCapture();

      const double paidAtExit = CurrencyInFiles(game, spending.currency);
      const double boughtAtExit = spending.bought(game);
      game.Boot();
      DataManager::instance->FlushSaves();
      EXPECT_EQ(CurrencyInFiles(game, spending.currency), paidAtExit) << "the next start keeps what was saved";
      EXPECT_EQ(spending.bought(game), boughtAtExit);
      EXPECT_GT(failedRuns, 0);
    }
  }
}

}  // namespace
