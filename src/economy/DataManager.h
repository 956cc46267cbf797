#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "economy/SaveCodec.h"
#include "economy/UserRecords.h"
#include "platform/FileStore.h"
#include "platform/OrderedMap.h"
#include "startup/Singleton.h"
#include "startup/TableRecords.h"

class FileWriter;

// The player's whole state: one list per kind of record (the lists are the
// truth), dictionaries by id rebuilt from them after every save, and the
// eleven save files they are read from at start and written to on every change.
//
// Saving replaces a file whole and durably on a writer thread, keeping the
// previous version as NAME.bak. A file that cannot be read is kept aside under
// a new name and its backup loaded; only when neither reads does that kind
// start afresh.
class DataManager : public Manager<DataManager> {
 public:
  static constexpr const char* kItemFile = "UDataItem.bin";
  static constexpr const char* kCatFile = "UDataCat.bin";
  static constexpr const char* kBuildingFile = "UDataBuilding.bin";
  static constexpr const char* kObjectFile = "UDataObject.bin";
  static constexpr const char* kInstallFile = "UDataInstall.bin";
  static constexpr const char* kFishingSkillFile = "UDataFishingSkill.bin";
  static constexpr const char* kBobberFile = "UDataBobber.bin";
  static constexpr const char* kBuffFile = "UDataBuff.bin";
  static constexpr const char* kTutorialFile = "UDataTutorial.bin";
  static constexpr const char* kAchivementFile = "UDataAchivement.bin";
  static constexpr const char* kDailyQuestFile = "UDataDailyQuest.bin";

  // The currency names by eItem value, for messages.
  static constexpr std::array<std::string_view, 5> strItems = {"Fish", "Gold", "Heart", "Dia", "Cash"};

  DotNetList<UserItemData> uItemData;
  DotNetList<UserCatData> uCatData;
  DotNetList<UserBuildingData> uBuildingData;
  DotNetList<UserOwnObjectData> uObjectData;
  DotNetList<UserInstalledObjectData> uInstallObjectData;
  DotNetList<UserFishingSkillData> uFishingSkillData;
  DotNetList<UserBobberData> uBobberData;
  DotNetList<UserBuffData> uBuffData;
  DotNetList<UserAchivementData> uAchivement;
  std::shared_ptr<UserTutorialData> uTutorialData = std::make_shared<UserTutorialData>();
  std::shared_ptr<UserDailyQuest> uDailyQuest;

  // The same record objects as the lists, by id.
  static inline OrderedMap<int, std::shared_ptr<UserItemData>> duItemData;
  static inline OrderedMap<int, std::shared_ptr<UserCatData>> duCatData;
  static inline OrderedMap<int, std::shared_ptr<UserBuildingData>> duBuildingData;
  static inline OrderedMap<int, std::shared_ptr<UserOwnObjectData>> duObjectData;
  static inline OrderedMap<int, std::shared_ptr<UserInstalledObjectData>> duInstallObjectData;
  static inline OrderedMap<int, std::shared_ptr<UserFishingSkillData>> duFishingSkillData;
  static inline OrderedMap<int, std::shared_ptr<UserBuffData>> duBuffData;
  static inline OrderedMap<int, std::shared_ptr<UserAchivementData>> duAchivementData;
  // Each owned cat's produce waiting to be collected.
  static inline OrderedMap<int, double> dCatProduct;
  // The text table in use.
  static inline const OrderedMap<int, LanguageData>* dSelectedLanguage = nullptr;

  // Install id of the decoration created last.
  int justCreatedObjID = 0;
  // Ids of the last draw.
  std::vector<int> gachaCatArr = std::vector<int>(10);

  // The save files' paths: the data folder, "/", the name.
  std::string itemPath, catPath, buildingPath, objectPath, installPath, fishingSkillPath, bobberPath, buffPath,
      tutorialPath, achivementPath, dailyQuestPath;

  // The disk the files are on; a test may put another in before waking.
  static inline FileSystem* fileSystem = nullptr;

  // Points the save files into a folder (waking does it with the device's).
  void BuildFilePaths(const std::string& folder);
  std::vector<std::string> AllFilePaths() const;

  // Reads every kind in its fixed order, creating the starting state of any
  // kind without a file, then selects the text table.
  void LoadAllUserData();
  void LoadAchivementData();
  void LoadItemDatainBinary();
  void LoadCatDatainBinary();
  void LoadBuildingDatainBinary();
  void LoadObjectDatainBinary();
  void LoadInstallDatainBinary();
  void LoadFishingSkillDatainBinary();
  void LoadBobberData();
  void LoadTutorialData();
  void LoadBuffData();
  void LoadDailyQuestDatainBinary();
  void CheckLanguage();

  // Each writes its file, then rebuilds its dictionary where it has one.
  void SaveItems();
  void SaveCatData();
  void SaveBuildingData();
  void SaveObjectData();
  void SaveInstallData();
  void SaveFishingSkillData();
  void SaveBobberData();
  void SaveBuffData();
  void SaveTutorialData();
  void SaveAchivementData();
  void SaveDailyQuestData();
  void SaveAllData();
  // Deletes every save file and its backup (damaged files kept aside stay),
  // then quits; nothing is saved after it in this run.
  void ClearBinaryData();
  // Waits until every save so far is on the disk.
  void FlushSaves();

  template <class T>
  void BinarySerialize(const T& t, const std::string& filepath);

  // A save file as it was read.
  template <class T>
  struct ReadFile {
    enum class Status { Missing, Damaged, Ok } status = Status::Missing;
    std::optional<T> value;
    std::string text;   // the file's whole text
    std::string error;  // what is wrong with it
  };
  template <class T>
  ReadFile<T> BinaryDeserialize(const std::string& path);

  void InitDicItemData();
  void InitDicCatData();
  void InitDicBuildingData();
  void InitDicObjectData();
  void InitDicInstallData();
  void InitDicFishingSkillData();
  void InitDicBuffData();
  void InitDicAchivementData();

  void CreateItemData(int id);
  void CreateCatData(int id);
  void CreateBuildingData(int id);
  void CreateObjectData(int id);
  void CreateFishingSkillData(int id);
  void CreateBobberData(int id);
  void CreateBuffData(int id);
  void CreateAchivementData(int id);
  void CreateDailyQuestData();
  void CreateInstallObjectData(int objectID);

  // Sets an amount and saves the items; no refresh, no achievement.
  void SetItemValue(int id, double value);
  // Adds a signed amount, saves the items, refreshes the top bar, and counts a
  // gain into the lifetime total.
  void AddItemValue(int id, double value);
  void AddAchivementValue(int id, double value);

  // One cat's produce per 5-second step at its level and grade.
  double CalCatProductValue(int id) const;
  // A cat's produce waiting since timeStamp: one step per 5 s, at most 300.
  double CalCatProductValue(int id, double timeStamp) const;

 protected:
  void Wake() override;
  void Destroyed() override;

 private:
  // Reads a save file at start: logs whether it exists, and if it is damaged
  // keeps it aside and falls back on its backup. Nothing means: start afresh.
  template <class T>
  std::optional<T> LoadSaveFile(const std::string& path);
  FileWriter& Writer();

  FileStore store_;
  std::shared_ptr<FileWriter> writer_;
  // Files that could not be kept aside: never written over in this run.
  std::set<std::string> untouchable_;
  bool savesClosed_ = false;
};
