/*
 * Loads the player's records from the save files at start, makes a starting state for a kind whose
 * file and backup give nothing, and writes a kind's file again when it changes. Reading runs from
 * LoadAllUserData through a loader per kind to LoadSaveFile and BinaryDeserialize. Writing runs
 * from a Create, Set or Add method to a Save method, on to BinarySerialize and the writer, and
 * CommitSaves closes the batch. The lists and the dictionaries share the same record objects, so a
 * change made through a dictionary is in the list when it is saved. BuildFilePaths has to run
 * before loading, as it sets the paths and the store.
 */
#include "economy/DataManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "economy/BuffManager.h"
#include "economy/DailyQuestManager.h"
#include "economy/NumberFormat.h"
#include "economy/TimeManager.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/io/FileWriter.h"
#include "startup/CSVLoader.h"

namespace {

// The eleven buildings of a new garden, not yet built.
struct StartBuilding {
  int id;
  float posX, posY;
  bool flip;
};
constexpr StartBuilding kStartBuildings[] = {
    {2000000, -10.24f, 4.22f, true},   {2000001, 13.312f, 5.84f, false},  {2000002, 7.168f, 9.08f, false},
    {2000003, -16.384f, -0.1f, false}, {2000004, 1.024f, 8.0f, true},     {2000005, 14.336f, -9.82f, true},
    {2000006, -5.12f, 9.08f, false},   {2000007, -1.024f, 3.68f, false},  {2000008, -5.12f, -11.44f, false},
    {2000009, 8.192f, -3.34f, true},   {2000010, -11.264f, -6.04f, true},
};

// The sixty-five decorations standing in a new garden, in install id order.
struct StartDecoration {
  int objectid;
  float posX, posY;
};
// A row's position becomes its install id, from 0 for the first row to 64 for the last, so a row
// put in the middle shifts the ids of those after it.
constexpr StartDecoration kStartDecorations[] = {
    {3101001, -17.4f, -12.5f}, {3101001, -18.4f, -9.8f},  {3101001, -18.4f, -13.1f}, {3101001, -18.4f, -12.0f},
    {3101001, -18.4f, -10.9f}, {3101001, -17.4f, -10.4f}, {3101002, -5.1f, 6.9f},    {3101002, 11.3f, -9.3f},
    {3101002, -4.1f, 7.5f},    {3101002, 2.0f, 8.5f},     {3101003, 10.2f, 5.3f},    {3101003, 11.3f, 5.8f},
    {3101003, 12.3f, 5.3f},    {3101003, 11.3f, 4.8f},    {3101003, 9.2f, 4.8f},     {3101004, -7.2f, 4.8f},
    {3101004, -6.1f, 4.2f},    {3101004, -5.1f, 3.7f},    {3101004, -4.1f, 3.1f},    {3101004, -5.1f, 2.6f},
    {3201001, -7.2f, -1.7f},   {3201004, -6.1f, 9.6f},    {3201004, 4.1f, -1.2f},    {3201006, 5.1f, -8.2f},
    {3201006, 10.2f, 7.5f},    {3201006, -14.3f, 10.7f},  {3201007, -15.4f, -8.2f},  {3201007, -8.2f, 6.4f},
    {3201008, 4.1f, 10.7f},    {3202001, 4.1f, 4.2f},     {3202001, 7.2f, -10.4f},   {3202003, 1.0f, -11.4f},
    {3202003, 2.0f, -8.7f},    {3202003, -13.3f, -7.1f},  {3202005, -16.4f, 3.1f},   {3202005, -4.1f, 5.3f},
    {3203001, -8.2f, -1.2f},   {3203001, -3.1f, -13.6f},  {3203001, -2.0f, 2.1f},    {3203001, -11.3f, 2.6f},
    {3203002, -12.3f, 8.5f},   {3203002, 14.3f, 4.2f},    {3203002, -7.2f, -11.4f},  {3204001, -1.0f, 11.2f},
    {3204002, 9.2f, -3.9f},    {3204002, 15.4f, -10.4f},  {3204002, 1.0f, 10.2f},    {3205001, -13.3f, 3.7f},
    {3205001, 12.3f, 1.0f},    {3205004, -8.2f, -5.5f},   {3205004, 13.3f, -10.4f},  {3206001, -17.4f, 6.9f},
    {3206001, 2.0f, 11.8f},    {3206001, -10.2f, -13.1f}, {3206002, 1.0f, 3.7f},     {3206003, -8.2f, 3.1f},
    {3303001, -17.4f, -11.4f}, {3303001, -12.3f, -14.1f}, {3303001, -15.4f, -12.5f}, {3303001, -16.4f, -12.0f},
    {3303001, 9.2f, 8.0f},     {3303001, 8.2f, 7.5f},     {3303001, 7.2f, 6.9f},     {3303001, 6.1f, 6.4f},
    {3307002, 8.2f, 6.4f},
};
static_assert(std::size(kStartDecorations) == 65);

// The dictionary is emptied and filled again with the list's shared pointers, so both sides see
// one record. An entry pointer from Find is therefore not used any more once a Save method has
// run.
template <class M, class L>
void FillDictionary(M& dictionary, const L& list) {
  dictionary.Clear();
  for (const auto& record : list) dictionary.Add(record->id, record);
}

}  // namespace

// ---- Files ----------------------------------------------------------------

void DataManager::Wake() {
  BuildFilePaths(Device::DataFolder());
  Scene::Current().AddSystem(&frameCommit_);
}

// The frame system goes first because it points back into this manager. The flush then waits for
// what is still queued, before the writer's counts are read.
void DataManager::Destroyed() {
  Scene::Current().RemoveSystem(&frameCommit_);
  FlushSaves();
  // A disk that has just filled may free up: a few more tries, a little apart.
  for (int wait = 100; writer_ && writer_->counts().lastFailed && wait <= 400; wait *= 2) {
    // The waits are 100, 200 and 400 ms, at most 700 ms in all besides the writing itself. The
    // loop ends early once the last write has succeeded.
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    FlushSaves();
  }
  if (!writer_) return;
  FileWriter::Counts counts = writer_->counts();
  if (counts.lastFailed)
    Log::Error(std::to_string(counts.waiting) + " save files of this run were never written: " + counts.lastError);
  else if (counts.failed > 0)
    Log::Warning("saves failed during this run (" + counts.lastError + "); all were written later");
  // A run whose saves failed for a while still ends with this status, even if a later try wrote
  // them. An exit code that is already set is kept.
  if ((counts.failed > 0 || !Device::dataFolderWritable) && Device::exitCode == 0) Device::exitCode = kSavesFailedExit;
}

// Pending saves are written to the old paths first, and the old writer is dropped because it was
// made for the old store. The next call of Writer makes one for the new store.
void DataManager::BuildFilePaths(const std::string& folder) {
  FlushSaves();
  writer_.reset();
  // A journal may name these files and no others.
  store_ = FileStore(fileSystem ? *fileSystem : FileSystem::Disk(), SaveFileNames());
  folder_ = folder;
  auto path = [&](const char* name) { return folder + "/" + name; };
  itemPath = path(kItemFile);
  catPath = path(kCatFile);
  buildingPath = path(kBuildingFile);
  objectPath = path(kObjectFile);
  installPath = path(kInstallFile);
  fishingSkillPath = path(kFishingSkillFile);
  bobberPath = path(kBobberFile);
  buffPath = path(kBuffFile);
  tutorialPath = path(kTutorialFile);
  achivementPath = path(kAchivementFile);
  dailyQuestPath = path(kDailyQuestFile);
}

std::vector<std::string> DataManager::AllFilePaths() const {
  return {itemPath,   catPath,  buildingPath, objectPath,     installPath,   fishingSkillPath,
          bobberPath, buffPath, tutorialPath, achivementPath, dailyQuestPath};
}

// The writer is made on first use. FlushSaves and CommitSaves test writer_ themselves instead of
// calling this, so they don't create one just to find nothing to write.
FileWriter& DataManager::Writer() {
  if (!writer_) writer_ = std::make_shared<FileWriter>(store_);
  return *writer_;
}

void DataManager::FlushSaves() {
  if (writer_) writer_->Flush();
  NoticeFailedSaves();
}

void DataManager::CommitSaves() {
  if (!writer_) return;
  writer_->Commit();
  NoticeFailedSaves();
}

void DataManager::NoticeFailedSaves() {
  // The player is told while saves fail, and again if they fail again after
  // landing; the log has every failure and why.
  const bool failing = !Device::dataFolderWritable || (writer_ && writer_->counts().lastFailed);
  // Only a change of state goes on from here: three failing commits in a row raise savesFailed
  // once, and the first good one after them raises savesLanded once.
  if (failing == failureShown_) return;
  if (failing && !hooks.savesFailed) return;  // told once the screen listens
  failureShown_ = failing;
  if (failing && hooks.savesFailed) hooks.savesFailed();
  if (!failing && hooks.savesLanded) hooks.savesLanded();
}

template <class T>
void DataManager::BinarySerialize(const T& t, const std::string& filepath) {
  // Set by ClearBinaryData: without this test a save made while the game quits would bring a
  // deleted file back.
  if (savesClosed_) return;
  if (untouchable_.count(filepath)) return;
  // The records are encoded here, before the writer gets them, so a change made afterwards is not
  // in this save and needs a Save call of its own.
  Writer().Write(filepath, EncodeSaveFile(SaveRoot(t)));
}

template <class T>
DataManager::ReadFile<T> DataManager::BinaryDeserialize(const std::string& path) {
  ReadFile<T> file;
  FileSystem::ReadResult read = store_.Read(path, kMaxSaveFileBytes);
  if (read.status == FileSystem::ReadStatus::Missing) return file;
  // Set ahead of the checks so that both early returns below carry it. A file that is there but
  // cannot be read must not count as missing, or LoadSaveFile could take its owner for a new
  // player.
  file.status = ReadFile<T>::Status::Damaged;
  if (read.status == FileSystem::ReadStatus::Failed) {
    file.error = read.error;
    return file;
  }
  Decoded<T> decoded = DecodeSaveFileAs<T>(read.data);
  if (!decoded) {
    file.error = decoded.error;
    return file;
  }
  file.status = ReadFile<T>::Status::Ok;
  file.value = std::move(decoded.value);
  // The text is kept beside the decoded value so that LoadSaveFile can put a backup back in place
  // as it was read, without encoding it again.
  file.text = std::move(read.data);
  return file;
}

template <class T>
std::optional<T> DataManager::LoadSaveFile(const std::string& path) {
  using Status = typename ReadFile<T>::Status;
  ReadFile<T> file = BinaryDeserialize<T>(path);
  const bool missing = file.status == Status::Missing;
  Log::Info((missing ? "no data : " : "data exist : ") + path);
  // A whole file is still passed over when PlanFallbacks has marked it, because it must match
  // another file that goes back to an older state.
  if (file.status == Status::Ok && !fallBack_.count(path)) return std::move(file.value);

  const std::string backupPath = FileStore::BackupPath(path);
  if (auto together = fallBack_.find(path); together != fallBack_.end()) {
    // The file is whole, but newer than the backup another file of its last
    // batch had to fall back on: it goes back with it.
    ReadFile<T> backup = BinaryDeserialize<T>(backupPath);
    Log::Warning("save file " + path + " goes back to " +
                 (backup.status == Status::Ok ? "its backup" : std::string("its starting state")) + " with " +
                 together->second + ", whose backup is from before the save they last had together");
    if (backup.status == Status::Ok) return std::move(backup.value);
    // With no readable backup the caller makes the starting state. That fits a file whose batch
    // entry has no earlier content (its old sum is "-").
    return std::nullopt;
  }
  // The file is damaged (or gone while its backup is there): keep it, and
  // try the backup.
  std::string line;
  if (!missing) {
    std::string error;
    if (std::optional<std::string> aside = store_.KeepAside(path, error)) {
      line = "damaged save file " + path + " (" + file.error + ") kept as " + *aside;
    } else {
      // From here on BinarySerialize skips this path, so the damaged content stays on the disk for
      // the rest of the run, and changes to this kind live in memory only.
      untouchable_.insert(path);
      line = "damaged save file " + path + " (" + file.error + ") could not be kept aside (" + error +
             "), so it is left alone and not saved over in this run";
    }
  }
  ReadFile<T> backup = BinaryDeserialize<T>(backupPath);
  if (backup.status == Status::Missing) {
    if (missing) return std::nullopt;  // a new player
    Log::Warning(line + "; no backup, starting afresh");
    return std::nullopt;
  }
  if (missing) line = "save file " + path + " is missing but its backup is there";
  if (backup.status == Status::Damaged) {
    std::string error;
    std::optional<std::string> aside = store_.KeepAside(backupPath, error);
    if (!aside) untouchable_.insert(backupPath);
    Log::Warning(line + "; its backup is damaged too (" + backup.error + ")" +
                 (aside ? ", kept as " + *aside : ", left alone") + "; starting afresh");
    return std::nullopt;
  }
  Log::Warning(line + "; loaded its backup");
  // Put the backup's content back in place, so the next launch reads it too.
  if (!untouchable_.count(path) && !savesClosed_) Writer().Write(path, backup.text);
  return std::move(backup.value);
}

// ---- Loading --------------------------------------------------------------

void DataManager::LoadAllUserData() {
  if (!Device::dataFolderWritable)
    Log::Error("the data folder " + folder_ + " cannot be written: nothing of this run will be saved");
  // A batch of saves cut off by a crash is made whole before anything is read.
  if (std::optional<std::string> line = store_.Recover(folder_)) Log::Warning(*line);
  // Comes after Recover, which may still change the files, and before the loaders, which look up
  // fallBack_ for their path.
  PlanFallbacks();
  // A new player's files are each written once, with their finished content.
  Writer().Hold();
  // Achievements first: creating the starting currencies raises them.
  away = {};
  // This loader also sets lifetimeTotalsKept_ and fills the achievement dictionary.
  // LoadItemDatainBinary relies on both when it hands out the starting amounts.
  LoadAchivementData();
  LoadItemDatainBinary();
  LoadCatDatainBinary();
  LoadBuildingDatainBinary();
  LoadObjectDatainBinary();
  LoadInstallDatainBinary();
  LoadFishingSkillDatainBinary();
  LoadBobberData();
  LoadTutorialData();
  LoadBuffData();
  const bool dailyLoaded = LoadDailyQuestDatainBinary();
  // Needs the stamps of the loaders above, so it follows the last of them. A board just created is
  // stamped with the present and tells nothing of the absence, hence the flag.
  FinishAwayReport(dailyLoaded);
  // Looks for item 100 in the item dictionary, so the items must be loaded by now.
  CheckLanguage();
  // What went back with another file is written so, to last past this run.
  for (std::size_t i = 0; i < kSaveFiles.size(); ++i)
    if (fallBack_.count(folder_ + "/" + kSaveFiles[i].name)) SaveKind(i);
  fallBack_.clear();
  Writer().Release();
}

// Keeps files that were saved together in step. Say a purchase saved the items and the cats in one
// batch and the cat file is now damaged: its backup is from before the purchase, so the item file
// goes back to its own backup too. Otherwise the price would be gone and the cat with it.
void DataManager::PlanFallbacks() {
  fallBack_.clear();
  const std::vector<FileStore::BatchEntry> batch = store_.LastBatch(folder_);
  // A batch of one file has no partner that could fall out of step with it.
  if (batch.size() < 2) return;
  auto pathOf = [&](const FileStore::BatchEntry& e) { return folder_ + "/" + e.name; };
  // A file that will load its backup (it is damaged or gone), where that
  // backup is its content from before the batch.
  std::vector<const FileStore::BatchEntry*> older;
  for (const FileStore::BatchEntry& e : batch) {
    const std::string path = pathOf(e);
    if (store_.SumOf(path) == e.newSum) continue;  // whole, as the batch left it
    const char* root = SaveFileRoot(e.name);
    // A sum that differs from the batch's can also mean a later, whole save, and such a file is
    // read as it is. So the file counts here only if it is gone or its content fails the check;
    // for a name without a known root, only if it is gone.
    const bool fallsBack = !store_.Exists(path) || (root && !SaveFileProblem(store_.fileSystem(), path, root).empty());
    // (Without a backup the kind starts afresh and the others stay.)
    if (fallsBack && e.oldSum != "-" && store_.SumOf(FileStore::BackupPath(path)) == e.oldSum) older.push_back(&e);
  }
  if (older.empty()) return;
  std::string olderNames;
  for (const FileStore::BatchEntry* e : older) olderNames += (olderNames.empty() ? "" : ", ") + e->name;
  for (const FileStore::BatchEntry& e : batch) {
    // Compares addresses: older points into batch, which is const and stays in place for the whole
    // method.
    if (std::find(older.begin(), older.end(), &e) != older.end()) continue;
    const std::string path = pathOf(e);
    // A file saved again since the batch holds newer progress, and its backup need not be from
    // before the batch. It stays as it is, and the log notes the possible mismatch.
    const bool asLeft = store_.SumOf(path) == e.newSum;
    if (asLeft && (e.oldSum == "-" || store_.SumOf(FileStore::BackupPath(path)) == e.oldSum))
      fallBack_[path] = olderNames;
    else
      Log::Warning("the backup of " + olderNames + " is older than " + e.name + ", which " +
                   (asLeft ? "has no backup from before their last save together"
                           : "was saved again after their last save together") +
                   ": the two may not match");
  }
}

// The cases follow the order of kSaveFiles, so a change of order there has to be made here too.
// Index 10, the daily quests, takes the default branch.
void DataManager::SaveKind(std::size_t index) {
  switch (index) {
    case 0: SaveItems(); break;
    case 1: SaveCatData(); break;
    case 2: SaveBuildingData(); break;
    case 3: SaveObjectData(); break;
    case 4: SaveInstallData(); break;
    case 5: SaveFishingSkillData(); break;
    case 6: SaveBobberData(); break;
    case 7: SaveBuffData(); break;
    case 8: SaveTutorialData(); break;
    case 9: SaveAchivementData(); break;
    default: SaveDailyQuestData(); break;
  }
}

// Keeps the latest stamp, whatever order the loaders run in. A NaN or infinite stamp from a file
// is ignored, as an infinite one would otherwise win for good.
void DataManager::NoteSavedStamp(double stamp) {
  if (std::isfinite(stamp) && stamp > away.lastSeen) away.lastSeen = stamp;
}

void DataManager::FinishAwayReport(bool dailyLoaded) {
  // No stamp was found, as for a new player, so the report keeps its zeros and empty list.
  if (away.lastSeen <= 0) return;
  const double now = TimeManager::NowTimeTimeStamp();
  // If the clock now stands before the last stamp, the difference is negative and counts as no
  // time away.
  away.seconds = std::max(0.0, now - away.lastSeen);
  // A boost is reported if its end lies after the last stamp and not after now. With a last stamp
  // of 1000 and now at 4000, an end at 1500 is reported, while ends at 900 and 4200 are not.
  for (const auto& buff : uBuffData)
    if ((buff->id == 0 || buff->id == 2) && buff->endtimeStamp > away.lastSeen && buff->endtimeStamp <= now)
      away.endedBoosts.push_back(buff->id);
  away.newDailyBoard = dailyLoaded && uDailyQuest && TimeManager::IsOtherDay(uDailyQuest->timeStamp);
}

void DataManager::LoadAchivementData() {
  lifetimeTotalsKept_ = false;
  if (auto loaded = LoadSaveFile<DotNetList<UserAchivementData>>(achivementPath)) {
    uAchivement = std::move(*loaded);
    lifetimeTotalsKept_ = true;
  } else {
    uAchivement = {};
    for (int id = 0; id <= 4; ++id) CreateAchivementData(id);
  }
  InitDicAchivementData();
}

void DataManager::LoadItemDatainBinary() {
  // Set from the file's records only, so it stays false for a list started afresh, although item
  // 100 is created below.
  languageStored = false;
  if (auto loaded = LoadSaveFile<DotNetList<UserItemData>>(itemPath)) {
    uItemData = std::move(*loaded);
    for (const auto& item : uItemData) languageStored = languageStored || item->id == 100;
    Log::Info("UITEMDATA : " + std::to_string(uItemData.size()));
    if (!uItemData.empty()) Log::Info("UITEMDATA : " + std::to_string(uItemData[0]->id));
    for (int i = 0; i < 4 && i < uItemData.size(); ++i)
      Log::Info("UITEMDATA : " + NumberFormat::General(uItemData[std::size_t(i)]->value));
  } else {
    uItemData = {};
    // The records must exist before the amounts are set: SetItemValue and AddItemValue look them
    // up in the dictionary, which CreateItemData rebuilds by saving.
    for (int id = 0; id <= 3; ++id) CreateItemData(id);
    // Kept lifetime totals counted the starting amounts at the first launch:
    // items started afresh after damage get them without counting them again.
    const double starting[4] = {900, 2500, 4500, 150};
    // For a new player AddItemValue also raises the lifetime total, so item 0 and total 0 both
    // start at 900. With kept totals, SetItemValue changes the item alone.
    for (int id = 0; id <= 3; ++id) {
      if (lifetimeTotalsKept_)
        SetItemValue(id, starting[id]);
      else
        AddItemValue(id, starting[id]);
    }
    CreateItemData(99);
    SetItemValue(99, 1);
    CreateItemData(100);
    SetItemValue(100, 0);
  }
  InitDicItemData();
}

void DataManager::LoadCatDatainBinary() {
  if (auto loaded = LoadSaveFile<DotNetList<UserCatData>>(catPath)) {
    uCatData = std::move(*loaded);
    for (const auto& cat : uCatData) NoteSavedStamp(cat->timeStamp);
  } else
    uCatData = {};
  InitDicCatData();
}

void DataManager::LoadBuildingDatainBinary() {
  if (auto loaded = LoadSaveFile<DotNetList<UserBuildingData>>(buildingPath)) {
    uBuildingData = std::move(*loaded);
    // A building at level 0 may still carry the stamp of the garden's making, which is not a sign
    // of when the player last played.
    for (const auto& building : uBuildingData)
      if (building->level > 0) NoteSavedStamp(building->timeStamp);
  } else {
    // Written with the next building save.
    uBuildingData = {};
    double now = TimeManager::NowTimeTimeStamp();
    for (const StartBuilding& b : kStartBuildings)
      uBuildingData.Add(std::make_shared<UserBuildingData>(b.id, 0, b.posX, b.posY, true, b.flip, now, 0.0));
  }
  InitDicBuildingData();
}

void DataManager::LoadObjectDatainBinary() {
  if (auto loaded = LoadSaveFile<DotNetList<UserOwnObjectData>>(objectPath))
    uObjectData = std::move(*loaded);
  else
    uObjectData = {};
  InitDicObjectData();
}

void DataManager::LoadInstallDatainBinary() {
  if (auto loaded = LoadSaveFile<DotNetList<UserInstalledObjectData>>(installPath)) {
    uInstallObjectData = std::move(*loaded);
    // Needed in this branch only, since SaveInstallData below rebuilds the dictionary itself.
    InitDicInstallData();
  } else {
    uInstallObjectData = {};
    int id = 0;
    for (const StartDecoration& d : kStartDecorations)
      uInstallObjectData.Add(std::make_shared<UserInstalledObjectData>(id++, d.objectid, true, d.posX, d.posY));
    SaveInstallData();
  }
}

void DataManager::LoadFishingSkillDatainBinary() {
  if (auto loaded = LoadSaveFile<DotNetList<UserFishingSkillData>>(fishingSkillPath)) {
    uFishingSkillData = std::move(*loaded);
  } else {
    uFishingSkillData = {};
    for (int id = 4000000; id <= 4000002; ++id) CreateFishingSkillData(id);
  }
  InitDicFishingSkillData();
}

void DataManager::LoadBobberData() {
  if (auto loaded = LoadSaveFile<DotNetList<UserBobberData>>(bobberPath)) {
    uBobberData = std::move(*loaded);
    for (const auto& bobber : uBobberData) NoteSavedStamp(bobber->timsStamp);
  } else {
    uBobberData = {};
    CreateBobberData(0);
  }
}

void DataManager::LoadTutorialData() {
  // Without a file the record keeps its step until the tutorial saves one.
  if (auto loaded = LoadSaveFile<UserTutorialData>(tutorialPath))
    uTutorialData = std::make_shared<UserTutorialData>(*loaded);
}

void DataManager::LoadBuffData() {
  if (auto loaded = LoadSaveFile<DotNetList<UserBuffData>>(buffPath)) {
    uBuffData = std::move(*loaded);
    // The end of a running boost lies in the future and would pass for the time last played, so
    // the earlier of the two stamps is taken.
    for (const auto& buff : uBuffData) NoteSavedStamp(std::min(buff->starttimeStamp, buff->endtimeStamp));
  } else
    uBuffData = {};
  // A boost started while the clock was ahead would run until that date.
  const double now = TimeManager::NowTimeTimeStamp();
  bool cut = false;
  // The call stands left of the || on purpose: the other way round, the first boost cut would stop
  // the rest from being checked.
  for (const auto& buff : uBuffData) cut = BuffManager::CutToDuration(*buff, now) || cut;
  if (cut) SaveBuffData();
  InitDicBuffData();
}

bool DataManager::LoadDailyQuestDatainBinary() {
  if (auto loaded = LoadSaveFile<UserDailyQuest>(dailyQuestPath)) {
    uDailyQuest = std::make_shared<UserDailyQuest>(*loaded);
    NoteSavedStamp(uDailyQuest->timeStamp);
    return true;
  }
  CreateDailyQuestData();
  return false;
}

void DataManager::CheckLanguage() {
  std::shared_ptr<UserItemData>* item = duItemData.Find(100);
  CSVLoader::LanguageSelection choice = CSVLoader::SelectLanguage(item != nullptr, item ? (*item)->value : 0.0);
  // SetItemValue changes existing items only, so the record is created first. That rebuilds the
  // dictionary, so item is not used after this point.
  if (choice.createItem) {
    CreateItemData(100);
    SetItemValue(100, choice.itemValue);
  }
  dSelectedLanguage = choice.table;
}

// ---- Saving ---------------------------------------------------------------

void DataManager::SaveItems() {
  BinarySerialize(uItemData, itemPath);
  InitDicItemData();
}

void DataManager::SaveCatData() {
  BinarySerialize(uCatData, catPath);
  // This also works out each cat's waiting produce anew from its stamp, so a changed stamp or
  // level shows in dCatProduct once the cats are saved.
  InitDicCatData();
}

void DataManager::SaveBuildingData() {
  BinarySerialize(uBuildingData, buildingPath);
  InitDicBuildingData();
}

void DataManager::SaveObjectData() {
  BinarySerialize(uObjectData, objectPath);
  InitDicObjectData();
}

void DataManager::SaveInstallData() {
  BinarySerialize(uInstallObjectData, installPath);
  InitDicInstallData();
}

void DataManager::SaveFishingSkillData() {
  BinarySerialize(uFishingSkillData, fishingSkillPath);
  InitDicFishingSkillData();
}

void DataManager::SaveBobberData() { BinarySerialize(uBobberData, bobberPath); }

void DataManager::SaveBuffData() {
  BinarySerialize(uBuffData, buffPath);
  InitDicBuffData();
}

void DataManager::SaveTutorialData() { BinarySerialize(*uTutorialData, tutorialPath); }

void DataManager::SaveAchivementData() {
  BinarySerialize(uAchivement, achivementPath);
  InitDicAchivementData();
}

void DataManager::SaveDailyQuestData() {
  // The board is null until it is loaded or created, and then there is nothing to write.
  if (uDailyQuest) BinarySerialize(*uDailyQuest, dailyQuestPath);
}

void DataManager::SaveAllData() {
  SaveItems();
  SaveCatData();
  SaveBuildingData();
  SaveObjectData();
  SaveInstallData();
  SaveFishingSkillData();
  SaveBobberData();
  SaveBuffData();
  SaveAchivementData();
  SaveTutorialData();
  SaveDailyQuestData();
}

void DataManager::ClearBinaryData() {
  // Lets queued writes finish first, or one of them could create a file again after its removal.
  FlushSaves();
  std::string error;
  // The journal goes before the files it names, so that the next start does not work from a batch
  // of deleted files. A failure is logged and the deleting goes on.
  if (!store_.ForgetBatches(folder_, error)) Log::Error("could not delete the save journal: " + error);
  for (const std::string& path : AllFilePaths()) {
    if (!store_.RemoveWithBackup(path, error)) Log::Error("could not delete " + path + ": " + error);
  }
  savesClosed_ = true;
  Device::Quit();
}

// ---- Dictionaries ---------------------------------------------------------

void DataManager::InitDicItemData() { FillDictionary(duItemData, uItemData); }

void DataManager::InitDicCatData() {
  FillDictionary(duCatData, uCatData);
  dCatProduct.Clear();
  // CalCatProductValue finds the cat's level through duCatData, so the dictionary must be filled
  // before this loop.
  for (const auto& cat : uCatData) dCatProduct[cat->id] = CalCatProductValue(cat->id, cat->timeStamp);
}

void DataManager::InitDicBuildingData() { FillDictionary(duBuildingData, uBuildingData); }
void DataManager::InitDicObjectData() { FillDictionary(duObjectData, uObjectData); }
void DataManager::InitDicInstallData() { FillDictionary(duInstallObjectData, uInstallObjectData); }
void DataManager::InitDicFishingSkillData() { FillDictionary(duFishingSkillData, uFishingSkillData); }
void DataManager::InitDicBuffData() { FillDictionary(duBuffData, uBuffData); }
void DataManager::InitDicAchivementData() { FillDictionary(duAchivementData, uAchivement); }

// ---- Creating records -----------------------------------------------------

void DataManager::CreateItemData(int id) {
  uItemData.Add(std::make_shared<UserItemData>(id, 0.0));
  SaveItems();
}

void DataManager::CreateCatData(int id) {
  uCatData.Add(std::make_shared<UserCatData>(id, 1, 0, true, TimeManager::NowTimeTimeStamp()));
  dCatProduct[id] = 0;
  SaveCatData();
  // Raised after the save, when the new cat is in the dictionary and the listener can look it up.
  if (hooks.catCreated) hooks.catCreated(id);
}

void DataManager::CreateBuildingData(int id) {
  uBuildingData.Add(
      std::make_shared<UserBuildingData>(id, 1, 0.0f, -0.08f, false, false, TimeManager::NowTimeTimeStamp(), 0.0));
  SaveBuildingData();
  if (hooks.buildingCreated) hooks.buildingCreated(id);
}

void DataManager::CreateObjectData(int id) {
  uObjectData.Add(std::make_shared<UserOwnObjectData>(id, 1));
  SaveObjectData();
}

void DataManager::CreateFishingSkillData(int id) {
  uFishingSkillData.Add(std::make_shared<UserFishingSkillData>(id, 1));
  SaveFishingSkillData();
}

void DataManager::CreateBobberData(int id) {
  uBobberData.Add(std::make_shared<UserBobberData>(id, TimeManager::NowTimeTimeStamp()));
  SaveBobberData();
}

void DataManager::CreateBuffData(int id) {
  // One reading of the clock serves as start and as base of the end, so the boost lasts exactly
  // 600 seconds.
  double now = TimeManager::NowTimeTimeStamp();
  uBuffData.Add(std::make_shared<UserBuffData>(id, now, TimeManager::AddTimeStampSeconds(now, 600)));
  SaveBuffData();
}

void DataManager::CreateAchivementData(int id) {
  uAchivement.Add(std::make_shared<UserAchivementData>(id, 0.0));
  SaveAchivementData();
}

void DataManager::CreateDailyQuestData() {
  uDailyQuest =
      std::make_shared<UserDailyQuest>(TimeManager::NowTimeTimeStamp(), std::array<int, 6>{}, std::array<bool, 6>{});
  SaveDailyQuestData();
  DailyQuestManager::Raise(&DailyQuestManager::QuestHooks::changed);
}

void DataManager::CreateInstallObjectData(int objectID) {
  // The smallest free install id: the list is kept in id order.
  justCreatedObjID = uInstallObjectData.size();
  // Ids run upwards, so the first position whose id differs marks a gap. With ids 0, 1, 3,
  // position 2 holds 3: the new record gets id 2 and goes in at position 2, giving 0, 1, 2, 3.
  // Without a gap the size is the new id, which is 0 for an empty list.
  for (int p = 0; p < uInstallObjectData.size(); ++p) {
    if (uInstallObjectData[std::size_t(p)]->id != p) {
      justCreatedObjID = p;
      break;
    }
  }
  Log::Info("jcID : " + std::to_string(justCreatedObjID));
  uInstallObjectData.Insert(justCreatedObjID,
                            std::make_shared<UserInstalledObjectData>(justCreatedObjID, objectID, false, 0.0f, 0.0f));
  InitDicInstallData();
  SaveInstallData();
}

// ---- Currencies -----------------------------------------------------------

void DataManager::SetItemValue(int id, double value) {
  std::shared_ptr<UserItemData>* item = duItemData.Find(id);
  if (!item) {
    Log::Warning("no item " + std::to_string(id));
    return;
  }
  (*item)->value = value;
  SaveItems();
}

void DataManager::AddItemValue(int id, double value) {
  std::shared_ptr<UserItemData>* item = duItemData.Find(id);
  if (!item) {
    Log::Warning("no item " + std::to_string(id));
    return;
  }
  // A NaN or infinite amount would stick, since no later addition could bring the item back to a
  // normal number.
  if (!std::isfinite(value)) {
    Log::Warning("not adding " + NumberFormat::General(value) + " to item " + std::to_string(id));
    return;
  }
  (*item)->value += value;
  SaveItems();
  if (hooks.refresh) hooks.refresh(Screen::Counters);
  // Spending does not lower the lifetime total: adding 50 and then -20 leaves the item 30 higher
  // and its total 50 higher.
  if (value > 0) AddAchivementValue(id, value);
}

void DataManager::AddAchivementValue(int id, double value) {
  // Only the currencies have a lifetime total.
  std::shared_ptr<UserAchivementData>* achivement = duAchivementData.Find(id);
  // Totals are created for ids 0 to 4, so a gain on a settings item such as 100 ends here without
  // a warning.
  if (!achivement) return;
  (*achivement)->value += value;
  SaveAchivementData();
}

// ---- Cat production -------------------------------------------------------

double DataManager::CalCatProductValue(int id) const {
  const std::shared_ptr<UserCatData>* cat = duCatData.Find(id);
  const CatData* kind = CSVLoader::dCatData.Find(id);
  if (!cat || !kind) return 0;
  const Table_Cat* level = CSVLoader::dTableCat.Find((*cat)->level);
  // The negative test comes before the cast, which would turn -1 into a huge index. A cat, kind,
  // level or grade without table data produces 0.
  if (!level || kind->Grade < 0 || std::size_t(kind->Grade) >= level->HeartPerMinute.size()) return 0;
  return level->HeartPerMinute[std::size_t(kind->Grade)];
}

double DataManager::CalCatProductValue(int id, double timeStamp) const {
  // Half a step goes to the even neighbour. A clock set back gives no steps,
  // never a negative amount.
  double steps = std::nearbyint(TimeManager::RemainTimeStamp(timeStamp) / 5.0);
  // Written as a negated comparison so that a NaN also becomes 0. As for the rounding above, 12.5
  // s are 2.5 steps and give 2, while 17.5 s are 3.5 steps and give 4.
  if (!(steps > 0)) steps = 0;
  double v = CalCatProductValue(id);
  // 300 steps are 1500 s, or 25 minutes. At 2 per step, 2000 s make 400 steps and 800, which is
  // cut to 600; 1000 s make 200 steps and pay the full 400.
  if (steps * v >= v * 300) return v * 300;
  return steps * v;
}
