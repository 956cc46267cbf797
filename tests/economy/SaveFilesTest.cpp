// The player's save files through the game's own start sequence: what a new
// player gets, what a later launch reads back, and what happens to damaged files.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>

#include "DyingDisk.h"
#include "EconomyHarness.h"
#include "SaveFixtures.h"
#include "economy/BuffManager.h"
#include "economy/DataManager.h"
#include "economy/SaveCodec.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/io/FileStore.h"
#include "platform/io/nrbf/Base64.h"
#include "platform/render/ui/Text.h"
#include "startup/CSVLoader.h"
#include "support/NativeOnly.h"

namespace fs = std::filesystem;

namespace {

// 1766000000 as a local time stamp: the moment the reference files were made.
const char* kFirstLaunch = "2025-12-17 19:33:20";

// The eleven files with a reference content of each kind (written by .NET).
struct Kind {
  const char* file;
  const char* fixture;
};
// The items use big_items rather than the starting amounts, so a loaded backup can be told from a
// fresh start.
const Kind kKinds[] = {
    {"UDataItem.bin", "big_items"},
    {"UDataCat.bin", "cats"},
    {"UDataBuilding.bin", "buildings"},
    {"UDataObject.bin", "ownobj"},
    {"UDataInstall.bin", "install_gap"},
    {"UDataFishingSkill.bin", "new_fishing"},
    {"UDataBobber.bin", "new_bobber"},
    {"UDataBuff.bin", "buffs"},
    {"UDataTutorial.bin", "tutorial"},
    {"UDataAchivement.bin", "new_achievements"},
    {"UDataDailyQuest.bin", "new_dailyquest"},
};

// The files a first launch writes, with the reference file each equals byte
// for byte (the install file's garden is checked against its own list).
const std::map<std::string, std::string> kFirstLaunchFiles = {
    {"UDataAchivement.bin", "new_achievements"},
    {"UDataItem.bin", "new_items"},
    {"UDataInstall.bin", ""},
    {"UDataFishingSkill.bin", "new_fishing"},
    {"UDataBobber.bin", "new_bobber"},
    {"UDataDailyQuest.bin", "new_dailyquest"},
};

std::string Read(const fs::path& path) { return savefixtures::ReadText(path.string()); }
// The stream is a temporary, so the file is flushed and closed at the end of the statement, before
// a boot can read it.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string Fixture(const std::string& name) { return Read(savefixtures::FixtureDir() + name + ".b64"); }
SaveRoot Dump(const std::string& path) { return savefixtures::ParseDump(Read(path)); }
SaveRoot StartDump(const std::string& name) {
  return Dump(std::string(PURRVALE_FIXTURE_DIR) + "/start/" + name + ".txt");
}

// Lists names only and does not go into folders. Backups, set-aside files and the log are
// included.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::set<std::string> SaveFilesIn(const fs::path& folder) {
  std::set<std::string> names;
  // Goes by the start of the name, so backups and damaged copies such as UDataItem.bin.bak count
  // as save files here too.
  for (const std::string& name : FilesIn(folder))
    if (name.rfind("UData", 0) == 0) names.insert(name);
  return names;
}

// What a kind of file holds in memory after loading.
SaveRoot Loaded(const DataManager& dm, const std::string& file) {
  if (file == "UDataItem.bin") return dm.uItemData;
  if (file == "UDataCat.bin") return dm.uCatData;
  if (file == "UDataBuilding.bin") return dm.uBuildingData;
  if (file == "UDataObject.bin") return dm.uObjectData;
  if (file == "UDataInstall.bin") return dm.uInstallObjectData;
  if (file == "UDataFishingSkill.bin") return dm.uFishingSkillData;
  if (file == "UDataBobber.bin") return dm.uBobberData;
  if (file == "UDataBuff.bin") return dm.uBuffData;
  if (file == "UDataTutorial.bin") return *dm.uTutorialData;
  if (file == "UDataAchivement.bin") return dm.uAchivement;
  // Reached for UDataDailyQuest.bin, but also for a name that matches none of the above.
  return *dm.uDailyQuest;
}

// Looks up the instance on each call, as a restart brings a new manager. A pointer kept from
// before has to be fetched again.
DataManager& Data() { return *DataManager::instance; }

Harness::Options NotBooted() {
  Harness::Options options;
  options.clock = kFirstLaunch;
  // Leaves the start to the test, which can first put files into the data folder and then call
  // Boot().
  options.boot = false;
  return options;
}

Harness::Options FirstLaunch() {
  Harness::Options options;
  options.clock = kFirstLaunch;
  return options;
}

// ---- The game binary --------------------------------------------------------

int RunGame(const fs::path& folder, const char* clock) {
  // The clock text contains a space and so needs its quotes. The output is thrown away, as the
  // test reads the log file in the data folder.
  std::string cmd = std::string(PURRVALE_GAME_BINARY) + " --headless --data-dir " + folder.string() +
                    " --frames 5 --clock \"" + clock + "\" >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  // A run ended by a signal has no exit status and gives -1, which cannot pass for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SaveFiles, TheGameWritesANewPlayersFilesOnceAndASecondRunChangesNone) {
  PURRVALE_NATIVE_ONLY("it runs the game binary");
  // The process id keeps test runs at the same time apart. A folder left by an earlier process
  // with the same id is removed, or the first launch would not be one.
  fs::path folder = fs::temp_directory_path() / ("purrvale-first-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  ASSERT_EQ(RunGame(folder, kFirstLaunch), 0);

  std::set<std::string> expected;
  for (const auto& [name, fixture] : kFirstLaunchFiles) expected.insert(name);
  EXPECT_EQ(SaveFilesIn(folder), expected) << "exactly these files, and no backups of half-made ones";
  for (const auto& [name, fixture] : kFirstLaunchFiles) {
    SCOPED_TRACE(name);
    std::string text = Read(folder / name);
    if (!fixture.empty()) {
      EXPECT_EQ(text, Fixture(fixture)) << "the same bytes as the reference file of a new player";
    } else {
      // The install file has no reference bytes, so it is decoded and compared with the dump of
      // the starting garden.
      DecodeResult install = DecodeSaveFile(text);
      ASSERT_TRUE(install) << install.error;
      EXPECT_TRUE(savefixtures::SameRoot(StartDump("install"), *install.root));
    }
  }

  std::map<std::string, std::pair<std::string, long long>> before;
  for (const std::string& name : expected) {
    struct stat st {};
    ::stat((folder / name).c_str(), &st);
    // The time is kept in nanoseconds: a rewrite with the same bytes in the same second still
    // shows.
    before[name] = {Read(folder / name), (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  }
  std::size_t firstLog = Read(folder / "purrvale.log").size();
  ASSERT_EQ(RunGame(folder, "2025-12-17 21:00:00"), 0);
  // The second run adds to the same log, so the first run's part is cut off. Otherwise its lines
  // could satisfy the checks below.
  std::string log = Read(folder / "purrvale.log").substr(firstLog);
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    EXPECT_NE(log.find("data exist : " + (folder / name).string()), std::string::npos);
    struct stat st {};
    ::stat((folder / name).c_str(), &st);
    EXPECT_EQ(before[name].first, Read(folder / name));
    EXPECT_EQ(before[name].second, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec)
        << "not even rewritten";
  }
  for (const char* name :
       {"UDataCat.bin", "UDataBuilding.bin", "UDataObject.bin", "UDataTutorial.bin", "UDataBuff.bin"})
    EXPECT_NE(log.find("no data : " + (folder / name).string()), std::string::npos) << name;
  // The five kinds without a file are still without one: the second launch found nothing to read
  // and wrote nothing for them.
  EXPECT_EQ(SaveFilesIn(folder), expected);
  fs::remove_all(folder);
}

// ---- The start sequence -------------------------------------------------------

TEST(SaveFiles, ANewPlayerStartsWithTheStartingGarden) {
  EconomyHarness game(FirstLaunch());
  DataManager& dm = Data();
  for (const Kind& kind : kKinds) EXPECT_TRUE(Log::Contains("no data : " + game.DataFile(kind.file))) << kind.file;

  EXPECT_TRUE(savefixtures::SameRoot(Dump(savefixtures::FixtureDir() + "new_items.txt"), dm.uItemData));
  EXPECT_TRUE(savefixtures::SameRoot(Dump(savefixtures::FixtureDir() + "new_achievements.txt"), dm.uAchivement));
  // Buildings have no file after a first launch, so this state lives only in memory until
  // something saves them.
  EXPECT_TRUE(savefixtures::SameRoot(StartDump("buildings"), dm.uBuildingData)) << "kept, though not yet written";
  EXPECT_TRUE(savefixtures::SameRoot(StartDump("install"), dm.uInstallObjectData));
  EXPECT_EQ(dm.uFishingSkillData.size(), 3);
  EXPECT_EQ(dm.uBobberData.size(), 1);
  EXPECT_TRUE(dm.uCatData.empty());
  EXPECT_TRUE(dm.uObjectData.empty());
  EXPECT_TRUE(dm.uBuffData.empty());
  EXPECT_EQ(dm.uTutorialData->Count, 0);
  EXPECT_EQ(dm.uDailyQuest->timeStamp, game.Now());

  EXPECT_EQ(DataManager::duItemData.size(), 6u);
  EXPECT_EQ(DataManager::duBuildingData.size(), 11u);
  EXPECT_EQ(DataManager::duInstallObjectData.size(), 65u);
  // The starting gold counts as gained, so the lifetime total begins at 2500 and not at 0.
  EXPECT_EQ(DataManager::duAchivementData.At(1)->value, 2500);
  // Compares addresses: the selected language points at one of the loaded tables.
  EXPECT_EQ(DataManager::dSelectedLanguage, &CSVLoader::dLanguageKrData);
}

TEST(SaveFiles, ALaterLaunchReadsBackExactlyWhatWasSaved) {
  EconomyHarness game(FirstLaunch());
  DataManager* dm = &Data();
  const int cat = CSVLoader::dCatData.begin()->first;
  dm->AddItemValue(1, 37.5);
  dm->CreateCatData(cat);
  dm->CreateBuffData(2);
  dm->CreateObjectData(3101001);
  dm->CreateInstallObjectData(3101002);
  // The field is written directly, which is why SaveBuildingData is called explicitly below. The
  // tutorial and the daily quest are handled the same way.
  DataManager::duBuildingData.At(2000003)->level = 4;
  // Off the field, so that no production moves its time stamp after the restart.
  DataManager::duBuildingData.At(2000003)->install = false;
  dm->SaveBuildingData();
  dm->uTutorialData->Count = 7;
  dm->SaveTutorialData();
  dm->uDailyQuest->counts[2] = 5;
  dm->uDailyQuest->reward[2] = true;
  dm->SaveDailyQuestData();
  std::map<std::string, SaveRoot> saved;
  // Takes down what each kind holds before the restart, to compare with what the new manager reads
  // from the files.
  for (const Kind& kind : kKinds) saved.emplace(kind.file, Loaded(*dm, kind.file));

  game.AdvanceClock(600);
  game.Restart();
  // The restart replaced the manager, so the old pointer must not be used any more.
  dm = &Data();
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.file);
    EXPECT_TRUE(Log::Contains("data exist : " + game.DataFile(kind.file)));
    EXPECT_TRUE(savefixtures::SameRoot(saved.at(kind.file), Loaded(*dm, kind.file)));
  }
  // 2537.5 is the 2500 gold of a new player plus the 37.5 added above. The count of 1 checks that
  // a line is logged once, not merely that it appears.
  for (const char* line : {"UITEMDATA : 6", "UITEMDATA : 0", "UITEMDATA : 900", "UITEMDATA : 2537.5",
                           "UITEMDATA : 4500", "UITEMDATA : 150"})
    EXPECT_EQ(Log::Count(line), 1) << line;
  // Produce waiting is worked out from the cat's time stamp at loading: 600 s in steps of 5 s are
  // 120 steps.
  EXPECT_EQ(DataManager::dCatProduct.At(cat), 120 * dm->CalCatProductValue(cat)) << "ten minutes: 120 steps";
}

TEST(SaveFiles, ARecordChangedThroughItsDictionaryIsWhatTheNextSaveWrites) {
  EconomyHarness game(FirstLaunch());
  // The dictionary and the list hold the same record, so no copying back is needed before saving.
  // If the dictionary held copies, the file would still show the old amount.
  DataManager::duItemData.At(2)->value = 12345;
  Data().SaveItems();
  // The file is read right after this, so the save has to be on disk by then.
  Data().FlushSaves();
  auto items = DecodeSaveFileAs<DotNetList<UserItemData>>(Read(game.DataFile("UDataItem.bin")));
  ASSERT_TRUE(items) << items.error;
  EXPECT_EQ(items.value->at(2)->value, 12345);
  EXPECT_EQ(Data().uItemData[2]->value, 12345);
}

TEST(SaveFiles, EverySaveKeepsThePreviousVersionAsABackup) {
  EconomyHarness game(FirstLaunch());
  const std::string file = game.DataFile("UDataItem.bin");
  Data().FlushSaves();
  std::string first = Read(file);
  Data().AddItemValue(0, 1);
  Data().FlushSaves();
  std::string second = Read(file);
  EXPECT_NE(first, second);
  EXPECT_EQ(Read(FileStore::BackupPath(file)), first);
  Data().AddItemValue(0, 1);
  Data().FlushSaves();
  // Only one version is kept: after the third save the backup holds the second, and the first is
  // gone.
  EXPECT_EQ(Read(FileStore::BackupPath(file)), second);
}

TEST(SaveFiles, ClearingDeletesFilesAndBackupsKeepsDamagedOnesAndQuits) {
  EconomyHarness game(NotBooted());
  // Planted before the boot so that the folder holds a set-aside file, which the reset below must
  // leave alone.
  WriteFile(game.DataFile("UDataCat.bin"), "not a save file");
  game.Boot();
  Data().FlushSaves();
  // The second save of the items is what creates their backup, so the reset has both a file and a
  // backup to delete.
  Data().AddItemValue(0, 5);
  Data().FlushSaves();
  ASSERT_TRUE(fs::exists(game.DataFile("UDataItem.bin.bak")));
  std::set<std::string> damaged;
  for (const std::string& name : FilesIn(game.DataFolder()))
    if (name.find(".damaged-") != std::string::npos) damaged.insert(name);
  ASSERT_EQ(damaged.size(), 1u);

  Data().ClearBinaryData();
  EXPECT_TRUE(game.QuitRequested());
  Data().AddItemValue(0, 5);  // a save after the reset, before the game is gone
  Data().FlushSaves();
  // Compares the whole folder: the late save must not bring any file back, or the next start would
  // not be a new player's.
  EXPECT_EQ(FilesIn(game.DataFolder()), damaged);

  game.Restart();
  for (const Kind& kind : kKinds) EXPECT_TRUE(Log::Contains("no data : " + game.DataFile(kind.file))) << kind.file;
  // 900 and not 905 or 910: neither gain made before the quit comes back.
  EXPECT_EQ(DataManager::duItemData.At(0)->value, 900);
}

// ---- Damaged files -------------------------------------------------------------

struct Damage {
  const char* name;
  std::string text;  // what the item file holds
};

std::vector<Damage> Damages() {
  // 200 characters are 50 whole Base64 groups, so that case decodes cleanly and fails only as a
  // stream that ends too soon. The cats file is entirely sound and wrong only in its place.
  std::string stream = Fixture("new_items");
  return {
      {"empty", ""},
      {"not Base64", "this is no save file at all"},
      {"no stream in it", base64::Encode(std::vector<std::uint8_t>(300, 0x42))},
      {"cut short", stream.substr(0, 200)},
      {"the wrong root type", Fixture("cats")},
  };
}

// Finds files by the name plus ".damaged-", whatever follows. Files set aside from the backup are
// not matched by the plain name, since ".bak" comes in between, so the two can be counted
// separately.
std::vector<std::string> KeptAside(const Harness& game, const std::string& file) {
  std::vector<std::string> out;
  for (const std::string& name : FilesIn(game.DataFolder()))
    if (name.rfind(file + ".damaged-", 0) == 0) out.push_back(game.DataFile(name));
  return out;
}

TEST(SaveFiles, ADamagedFileIsKeptAsideAndItsBackupLoaded) {
  // Differs from the starting items that some of the damaged texts are made from, so equality
  // below shows that the content came from the backup.
  const std::string backup = Fixture("big_items");
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    EconomyHarness game(NotBooted());
    const std::string file = game.DataFile("UDataItem.bin");
    WriteFile(file, damage.text);
    WriteFile(FileStore::BackupPath(file), backup);
    game.Boot();

    std::vector<std::string> aside = KeptAside(game, "UDataItem.bin");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read(aside[0]), damage.text) << "kept as it was";
    // A second line would mean that the same damage was handled or reported twice.
    EXPECT_EQ(Log::Count("damaged save file " + file), 1) << "one line says what happened";
    EXPECT_TRUE(Log::Contains(aside[0] + "; loaded its backup"));
    EXPECT_TRUE(savefixtures::SameRoot(Dump(savefixtures::FixtureDir() + "big_items.txt"), Data().uItemData));
    Data().FlushSaves();
    // The restored content is also written to the main file, so the next start does not depend on
    // the backup again.
    EXPECT_EQ(Read(file), backup) << "the backup is put back in place";
  }
}

TEST(SaveFiles, WhenTheBackupIsDamagedTooOrMissingTheKindStartsAfresh) {
  for (bool withBackup : {false, true}) {
    SCOPED_TRACE(withBackup ? "damaged backup" : "no backup");
    EconomyHarness game(NotBooted());
    const std::string file = game.DataFile("UDataItem.bin");
    WriteFile(file, "garbage");
    // An empty file counts as damaged, not as absent, so the backup is set aside as well.
    if (withBackup) WriteFile(FileStore::BackupPath(file), "");
    game.Boot();

    EXPECT_EQ(KeptAside(game, "UDataItem.bin").size(), 1u);
    EXPECT_EQ(KeptAside(game, "UDataItem.bin.bak").size(), withBackup ? 1u : 0u);
    // Still one line for the file when its backup is damaged too.
    EXPECT_EQ(Log::Count("damaged save file " + file), 1);
    EXPECT_TRUE(Log::Contains("starting afresh"));
    EXPECT_TRUE(savefixtures::SameRoot(Dump(savefixtures::FixtureDir() + "new_items.txt"), Data().uItemData));
    Data().FlushSaves();
    EXPECT_EQ(Read(file), Fixture("new_items"));
  }
}

TEST(SaveFiles, ItemsStartedAfreshAfterDamageDoNotCountTheStartingAmountsAgain) {
  EconomyHarness game(FirstLaunch());
  Data().AddItemValue(1, 40);
  Data().FlushSaves();
  std::vector<double> totals;
  // Totals 0 to 3 go with items 0 to 3. The gold total is 2540 here: 2500 at the start and 40
  // gained.
  for (int id = 0; id <= 3; ++id) totals.push_back(DataManager::duAchivementData.At(id)->value);
  const std::string file = game.DataFile("UDataItem.bin");
  // The game is shut down first, so that no save of its own can replace the garbage written next.
  game.Shutdown();
  WriteFile(file, "garbage");
  // With a backup in place the game would load that and not start the items afresh.
  std::filesystem::remove(FileStore::BackupPath(file));
  game.Boot();

  ASSERT_TRUE(Log::Contains("no backup, starting afresh"));
  EXPECT_EQ(Data().uItemData[1]->value, 2500) << "the starting gold";
  // The gold goes back to 2500, but its total must stay 2540. Counting the starting amount as a
  // gain again would make it 5040.
  for (int id = 0; id <= 3; ++id) EXPECT_EQ(DataManager::duAchivementData.At(id)->value, totals[size_t(id)]) << id;
}

TEST(SaveFiles, EveryKindFallsBackOnItsBackup) {
  EconomyHarness game(NotBooted());
  // All kinds are damaged before a single boot, so falling back for one must not disturb another.
  for (const Kind& kind : kKinds) {
    WriteFile(game.DataFile(kind.file), "damaged");
    WriteFile(game.DataFile(std::string(kind.file) + ".bak"), Fixture(kind.fixture));
  }
  game.Boot();
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.file);
    EXPECT_EQ(KeptAside(game, kind.file).size(), 1u);
    SaveRoot expected = Dump(savefixtures::FixtureDir() + kind.fixture + ".txt");
    if (auto* buffs = std::get_if<DotNetList<UserBuffData>>(&expected)) {
      // The reference boosts end later than their durations from the first
      // launch; loading cuts them back to now plus their durations.
      for (const auto& buff : *buffs)
        if (double d = BuffManager::Duration(buff->id); d > 0)
          buff->endtimeStamp = std::min(buff->endtimeStamp, game.Now() + d);
    }
    EXPECT_TRUE(savefixtures::SameRoot(expected, Loaded(Data(), kind.file)));
  }
}

TEST(SaveFiles, AFileInPlaceOfASaveThatCannotBeReadIsLeftAloneToo) {
  EconomyHarness game(NotBooted());
  const std::string file = game.DataFile("UDataItem.bin");
  fs::create_directories(file);  // a folder where the file belongs: it cannot be read
  WriteFile(file + "/inside", "the player's");
  game.Boot();
  std::vector<std::string> aside = KeptAside(game, "UDataItem.bin");
  ASSERT_EQ(aside.size(), 1u);
  // The folder is moved whole, so what lies inside keeps its content.
  EXPECT_EQ(Read(aside[0] + "/inside"), "the player's");
  // With no backup beside it, the kind starts from the new player's amounts.
  EXPECT_EQ(DataManager::duItemData.At(1)->value, 2500);
}

// A stream whose root is a byte array of `length` bytes, as a save file.
std::string ByteArrayRoot(std::size_t length) {
  // The stream header: type 0, root id 1, header id -1, version 1.0.
  std::vector<std::uint8_t> bytes = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
  // An array record with id 1, its length lowest byte first, and the element type. Only three
  // bytes of the length are filled, so it must stay below 16777216; 600000 becomes c0 27 09.
  const std::uint8_t record[] = {
      15, 1, 0, 0, 0, std::uint8_t(length), std::uint8_t(length >> 8), std::uint8_t(length >> 16), 0, 2};
  bytes.insert(bytes.end(), std::begin(record), std::end(record));
  bytes.resize(bytes.size() + length, 7);
  // The end record, which makes the stream complete; only the kind of its root is wrong.
  bytes.push_back(11);
  return base64::Encode(bytes);
}

// Things in place of a save file that are not one to read: each is moved
// aside like a damaged file, without waiting on it or reading it whole, and
// the game starts. A hang fails the test through the alarm.
TEST(SaveFiles, WhatIsNoSaveFileIsKeptAsideWithoutBeingRead) {
  PURRVALE_NATIVE_ONLY("node makes no pipes or devices");
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* says;
  };
  // Opening a pipe for reading waits for a writer, and /dev/zero has no end, so neither may be
  // read to find out what it is. The byte array makes 600028 bytes, or 800040 characters of
  // Base64. That is under the limit of 1048576, so it is refused for its root and not for its
  // size.
  const Case cases[] = {
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"a file over 1 MB",
       [](const std::string& p) { WriteFile(p, Fixture("big_items") + std::string(kMaxSaveFileBytes, 'A')); },
       "more than 1048576"},
      {"a byte array for a root", [](const std::string& p) { WriteFile(p, ByteArrayRoot(600000)); },
       "the root is an array, not a record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::alarm(60);
    EconomyHarness game(NotBooted());
    // Made after the harness, which knows the path, and before the boot that meets it.
    c.make(game.DataFile("UDataItem.bin"));
    game.Boot();
    ::alarm(0);
    EXPECT_TRUE(Log::Contains(c.says));
    EXPECT_EQ(KeptAside(game, "UDataItem.bin").size(), 1u);
    EXPECT_EQ(DataManager::duItemData.At(1)->value, 2500) << "a new player's gold";
  }
}

// The real disk, except that one file cannot be moved.
class StuckFile : public PosixFileSystem {
 public:
  // Puts itself in as the manager's file system and takes itself out again at the end, so the
  // object must be made before the game and destroyed after it.
  StuckFile() { DataManager::fileSystem = this; }
  ~StuckFile() override { DataManager::fileSystem = nullptr; }
  bool Rename(const std::string& from, const std::string& to, std::string& error) override {
    // Only a move away from `path` fails; a move onto it still goes through. While `path` is
    // empty, ordinary files move as usual.
    if (from != path) return PosixFileSystem::Rename(from, to, error);
    error = "operation not permitted";
    return false;
  }
  std::string path;
};

TEST(SaveFiles, ADamagedFileThatCannotBeKeptAsideIsNeverSavedOver) {
  StuckFile disk;  // outlives the game
  EconomyHarness game(NotBooted());
  const std::string file = game.DataFile("UDataItem.bin");
  WriteFile(file, "damaged");
  // Set only now, because the file's place is known once the harness exists.
  disk.path = file;
  game.Boot();
  EXPECT_TRUE(Log::Contains("could not be kept aside (operation not permitted)"));
  EXPECT_EQ(DataManager::duItemData.At(0)->value, 900) << "the game still runs, from the starting state";
  Data().AddItemValue(0, 10);
  Data().FlushSaves();
  // The damaged file could not be copied out of the way, so it is the player's only copy; the new
  // amounts stay in memory and are not written over it.
  EXPECT_EQ(Read(file), "damaged");
  EXPECT_TRUE(fs::exists(game.DataFile("UDataAchivement.bin"))) << "other kinds still save";
}

// A paid draw saves the currencies, the cats and the daily quests in one
// frame. The disk gives out after the first of them is in place: the player
// hears of it once, the run ends with a failure status, and the next start
// finishes the batch, so the payment and the cat are both kept.
TEST(SaveFiles, ADrawCutOffBetweenItsFilesIsWhollyThereAtTheNextStart) {
  // Declared before the game so that it is destroyed after it, as with the stuck file above.
  DyingDisk disk;
  EconomyHarness game(FirstLaunch());
  int notices = 0;
  Data().hooks.savesFailed = [&] { ++notices; };
  const double fish = DataManager::duItemData.At(0)->value;
  // Puts the first launch's files on disk before the failure is armed, so that the batch that gets
  // cut off is the draw's.
  Data().FlushSaves();
  disk.dies = true;
  Data().CatNormalGacha(1);
  const int cat = Data().gachaCatArr[0];
  game.Frame();
  Data().FlushSaves();
  // Makes sure the disk did fail; otherwise the checks below would pass or fail for another
  // reason.
  ASSERT_TRUE(disk.dead);
  // Asks for one more save on the dead disk, which must not bring a second notice.
  Data().AddItemValue(1, 5);
  game.Frames(3);
  Data().FlushSaves();
  EXPECT_EQ(notices, 1) << "one notice, not one a save";
  EXPECT_TRUE(Log::Contains("could not save")) << "the log says why";
  game.Shutdown();
  EXPECT_EQ(Device::exitCode, DataManager::kSavesFailedExit);
  // The journal has to survive the failed run: the next start finishes the batch from it.
  EXPECT_TRUE(fs::exists(game.DataFile(FileStore::kJournalName)));

  // The disk works again for the second start.
  disk.dead = disk.dies = false;
  game.Boot();
  EXPECT_EQ(Log::Count("finished an interrupted save batch of "), 1);
  // The draw costs 600 fish. If only the files that got through counted, the payment could be kept
  // without the cat, or the other way round.
  EXPECT_EQ(DataManager::duItemData.At(0)->value, fish - 600) << "the payment";
  EXPECT_TRUE(DataManager::duCatData.Find(cat)) << "and the cat it paid for";
  EXPECT_EQ(Data().uDailyQuest->counts[4], 1);
  // Removed once the batch is finished, so a later start does not apply it again over newer saves.
  EXPECT_FALSE(fs::exists(game.DataFile(FileStore::kJournalName)));
}

// A paid draw saves the items, the cats and the quests together. When the
// item file is later damaged, its backup is from before the draw: the cats
// and quests go back with it (the cats file, new in the draw, to no cats),
// so the fish paid and the cat are both gone, not only the payment. Where the
// cats were saved again since, they cannot go back, and the log says so.
TEST(SaveFiles, ABackupFromBeforeABatchTakesTheRestOfTheBatchBackWithIt) {
  struct Case {
    const char* name;
    bool catsSavedSince;
  };
  for (const Case c : {Case{"nothing saved since", false}, Case{"the cats saved since", true}}) {
    SCOPED_TRACE(c.name);
    EconomyHarness game(FirstLaunch());
    // This save becomes the item file's backup when the draw is saved, so the backup holds the
    // fish from before the payment.
    Data().FlushSaves();
    const double fish = DataManager::duItemData.At(0)->value;
    Data().CatNormalGacha(1);
    const int cat = Data().gachaCatArr[0];
    game.Frame();
    Data().FlushSaves();
    if (c.catsSavedSince) {
      // A change after the draw, saved on its own. The cats file is now newer than the draw's
      // batch and going back would lose this change.
      DataManager::duCatData.At(cat)->install = false;
      Data().SaveCatData();
      game.Frame();
      Data().FlushSaves();
    }
    game.Shutdown();
    // Written after the shutdown, so the game's last save cannot replace it.
    WriteFile(game.DataFile("UDataItem.bin"), "damaged");
    game.Boot();
    EXPECT_EQ(DataManager::duItemData.At(0)->value, fish) << "the item file's backup, from before the draw";
    if (!c.catsSavedSince) {
      EXPECT_FALSE(DataManager::duCatData.Find(cat)) << "the cat goes back with the fish";
      EXPECT_EQ(Data().uDailyQuest->counts[4], 0) << "and the draw's quest count";
      EXPECT_TRUE(Log::Contains("goes back to its starting state with UDataItem.bin"));
      // Writes the state that went back and starts again, to show that no later start brings the
      // cat or the payment back from an older file.
      Data().FlushSaves();
      game.Restart();
      EXPECT_EQ(DataManager::duItemData.At(0)->value, fish) << "and so they stay";
      EXPECT_FALSE(DataManager::duCatData.Find(cat));
    } else {
      // Here the player keeps the cat and has the fish back as well, since later changes to the
      // cats count for more than undoing the draw.
      EXPECT_TRUE(DataManager::duCatData.Find(cat));
      EXPECT_TRUE(Log::Contains("the backup of UDataItem.bin is older than UDataCat.bin, which was saved again"));
    }
  }
}

// ---- Records and the clock ------------------------------------------------------

TEST(SaveFiles, CatProduceCountsFiveSecondStepsAndNeverGoesBelowZero) {
  EconomyHarness game(FirstLaunch());
  DataManager& dm = Data();
  const int cat = CSVLoader::dCatData.begin()->first;
  dm.CreateCatData(cat);
  EXPECT_EQ(DataManager::dCatProduct.At(cat), 0) << "a new cat has nothing waiting";
  const double v = dm.CalCatProductValue(cat);
  ASSERT_GT(v, 0);
  struct Case {
    double elapsed;
    double steps;
  };
  // The steps are elapsed / 5, rounded to the nearest whole, with halves going to the even number:
  // 12 s is 2.4 and gives 2, 13 s is 2.6 and gives 3, 12.5 s is 2.5 and gives 2, 17.5 s is 3.5 and
  // gives 4. From 1500 s on, 300 steps are the most. A stamp ahead of the clock, as after the
  // clock is set back, gives 0.
  const Case cases[] = {{12, 2}, {13, 3}, {12.5, 2}, {17.5, 4}, {1500, 300}, {7200, 300}, {-3600, 0}, {-2, 0}};
  for (const Case& c : cases) {
    DataManager::duCatData.At(cat)->timeStamp = game.Now() - c.elapsed;
    // Works the produce out anew from the stamp just set, as loading does.
    dm.InitDicCatData();
    EXPECT_EQ(DataManager::dCatProduct.At(cat), c.steps * v) << c.elapsed << " s elapsed";
  }
}

TEST(SaveFiles, GainsRaiseTheLifetimeTotalAndSpendingDoesNot) {
  EconomyHarness game(FirstLaunch());
  DataManager& dm = Data();
  // The item starts at 150, and so does its total. Spending 100 leaves 50 but keeps the total;
  // gaining 100 then makes 150 and 250, so the total is not the current amount.
  dm.AddItemValue(3, -100);
  EXPECT_EQ(DataManager::duItemData.At(3)->value, 50);
  EXPECT_EQ(DataManager::duAchivementData.At(3)->value, 150);
  dm.AddItemValue(3, 100);
  EXPECT_EQ(DataManager::duItemData.At(3)->value, 150);
  EXPECT_EQ(DataManager::duAchivementData.At(3)->value, 250);
  dm.SetItemValue(3, 1000);
  EXPECT_EQ(DataManager::duAchivementData.At(3)->value, 250) << "setting is no gain";
  // NaN compares false with all numbers and would spread through each later sum, so it must be
  // dropped before it reaches the amount or the total.
  dm.AddItemValue(3, std::nan(""));
  EXPECT_EQ(DataManager::duItemData.At(3)->value, 1000) << "a value that is no number changes nothing";
  dm.FlushSaves();
  auto saved = DecodeSaveFileAs<DotNetList<UserAchivementData>>(Read(game.DataFile("UDataAchivement.bin")));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved.value->at(3)->value, 250);
}

TEST(SaveFiles, ANewDecorationTakesTheSmallestFreeInstallId) {
  EconomyHarness game(FirstLaunch());
  DataManager& dm = Data();
  dm.uInstallObjectData.RemoveAt(2);
  // The record was taken out of the list directly, so the dictionary has to be rebuilt before it
  // shows id 2 as free.
  dm.InitDicInstallData();
  dm.CreateInstallObjectData(3206002);
  EXPECT_EQ(dm.justCreatedObjID, 2);
  // The new record also sits at position 2 in the list, in the gap, and not at the end.
  EXPECT_EQ(dm.uInstallObjectData[2]->id, 2);
  EXPECT_EQ(dm.uInstallObjectData[2]->objectid, 3206002);
  dm.CreateInstallObjectData(3206003);
  // The ids 0 to 64 are all taken again, so the next free one is 65.
  EXPECT_EQ(dm.justCreatedObjID, 65);
  EXPECT_TRUE(Log::Contains("jcID : 65"));
  dm.FlushSaves();
  auto saved = DecodeSaveFileAs<DotNetList<UserInstalledObjectData>>(Read(game.DataFile("UDataInstall.bin")));
  ASSERT_TRUE(saved);
  // 65 records, less the one removed, plus the two created.
  EXPECT_EQ(saved.value->size(), 66);
}

TEST(SaveFiles, AStoredItemListWithoutALanguageGetsOneFromTheDevice) {
  Harness::Options options = NotBooted();
  options.language = "English";
  EconomyHarness game(options);
  DotNetList<UserItemData> items;
  // Record 100, which holds the language, is left out on purpose; 99 is there, so the list is not
  // simply cut after the currencies.
  for (int id : {0, 1, 2, 3, 99}) items.Add(std::make_shared<UserItemData>(id, 10.0));
  WriteFile(game.DataFile("UDataItem.bin"), EncodeSaveFile(items));
  game.Boot();
  EXPECT_EQ(DataManager::duItemData.At(100)->value, 1);
  EXPECT_EQ(DataManager::dSelectedLanguage, &CSVLoader::dLanguageEnData);
  Data().FlushSaves();
  auto saved = DecodeSaveFileAs<DotNetList<UserItemData>>(Read(game.DataFile("UDataItem.bin")));
  ASSERT_TRUE(saved);
  // The five stored records and the added language: the choice is saved, not only held in memory.
  EXPECT_EQ(saved.value->size(), 6);
}

}  // namespace
