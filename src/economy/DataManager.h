#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/CatGacha.h"
#include "economy/SaveCodec.h"
#include "economy/SaveFiles.h"
#include "economy/UserRecords.h"
#include "platform/core/Math.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Scene.h"
#include "platform/io/FileStore.h"
#include "startup/Singleton.h"
#include "startup/TableRecords.h"

class FileWriter;

// The player's whole state: one list per kind of record (the lists are the
// truth), dictionaries by id rebuilt from them after every save, and the
// eleven save files they are read from at start and written to on every change.
//
// Saving replaces a file whole and durably on a writer thread, keeping the
// previous version as NAME.bak; the files saved in one frame are replaced
// together, all or none. A file that cannot be read is kept aside under
// a new name and its backup loaded; only when neither reads does that kind
// start afresh.
class DataManager : public Manager<DataManager> {
 public:
  static constexpr const char* kItemFile = kSaveFiles[0].name;
  static constexpr const char* kCatFile = kSaveFiles[1].name;
  static constexpr const char* kBuildingFile = kSaveFiles[2].name;
  static constexpr const char* kObjectFile = kSaveFiles[3].name;
  static constexpr const char* kInstallFile = kSaveFiles[4].name;
  static constexpr const char* kFishingSkillFile = kSaveFiles[5].name;
  static constexpr const char* kBobberFile = kSaveFiles[6].name;
  static constexpr const char* kBuffFile = kSaveFiles[7].name;
  static constexpr const char* kTutorialFile = kSaveFiles[8].name;
  static constexpr const char* kAchivementFile = kSaveFiles[9].name;
  static constexpr const char* kDailyQuestFile = kSaveFiles[10].name;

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
  // For each cat of the last draw: 1 if it was owned already and became a piece.
  std::vector<int> gachaPieceArr = std::vector<int>(10);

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
  // Whether the item file held the language (item 100) when it was read: a
  // first launch has none, and is asked for it.
  bool languageStored = false;
  // What the save files tell of the time since the player last played,
  // read at loading (before the garden catches up).
  struct AwayReport {
    // The latest time stamp the files held (a built building's last
    // catch-up, a cat, a bobber, a boost's last tick, the daily board), 0 if none.
    double lastSeen = 0;
    double seconds = 0;
    // Boosts 0 (auto fishing) and 2 (double catch) that ran out meanwhile.
    std::vector<int> endedBoosts;
    // The daily board is from another day: a new one starts when it opens.
    bool newDailyBoard = false;
  };
  AwayReport away;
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
  // True when the board came from its file.
  bool LoadDailyQuestDatainBinary();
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
  // Ends the batch of saves made since the last one: its files reach the disk
  // together or not at all. Runs at the end of every frame.
  void CommitSaves();
  // The exit status of a run in which saves failed (or could not be made:
  // a read-only data folder).
  static constexpr int kSavesFailedExit = 5;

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

  // ---- The economy: spending, formulas, draws, quests, cloud state ----
  // (defined in DataManagerSpending.cpp, DataManagerFormulas.cpp,
  // DataManagerGacha.cpp and DataManagerQuests.cpp)

  // The screens that show economy figures (see hooks.refresh).
  enum class Screen { Counters, Cats, CatCount, Buildings, FishingSkills, HeartPerMinute, Objects };

  // Notifications to the screen and the garden, wired by the scene; each does
  // nothing until wired.
  struct EconomyHooks {
    // A screen's figures changed.
    std::function<void(Screen)> refresh;
    // A new cat or building came to the player: it joins the garden.
    std::function<void(int catId)> catCreated;
    std::function<void(int buildingId)> buildingCreated;
    // The review prompt opens.
    std::function<void()> reviewPrompt;
    // A gain paid and shown on the field: with a pop-up where the player
    // looks, with a pop-up above pos, or with icons flying from pos.
    std::function<void(int item, double value)> gain;
    std::function<void(int item, double value, Vector3 pos)> gainAt;
    std::function<void(int item, double value, Vector3 pos)> gainFlying;
    // An advertisement of kind ad is shown; the mini-game's panel closes.
    std::function<void(int ad)> showAd;
    std::function<void()> miniGameClosed;
    // The game quits to start again on the state just loaded; unwired, it quits.
    std::function<void()> quit;
    // A cat's level changed (the info popup's cat page).
    std::function<void(int catId)> catLevelChanged;
    // A building's level changed (its sprite in the garden, the popup's page).
    std::function<void(int buildingId)> buildingLevelChanged;
    // The same, for the info popup's building page.
    std::function<void(int buildingId)> infoBuildingChanged;
    // An installed decoration was removed (its garden object lets go of its cells).
    std::function<void(int installId)> installObjectRemoved;
    // The cats of a draw, for the draw presentation.
    std::function<void(const std::vector<int>& ids)> gachaDrawn;
    // The kind being edited (an eInfoType, from the edit mode); Cat when unset.
    std::function<int()> editType;
    // Saves could not be written (raised when they begin to fail; the log
    // says why), and saves land again after failing.
    std::function<void()> savesFailed;
    std::function<void()> savesLanded;
    // A price the player tried to pay is more than they have: item is the
    // currency (eItem), or kPieceShortfall for a cat's level-up pieces.
    std::function<void(int item)> notEnough;
  };
  static constexpr int kPieceShortfall = -1;
  EconomyHooks hooks;
  // Raises one of the running data manager's hooks, if there is one and it is wired.
  template <class Hook, class... Args>
  static void Raise(Hook EconomyHooks::*hook, Args&&... args) {
    if (instance && instance->hooks.*hook) (instance->hooks.*hook)(std::forward<Args>(args)...);
  }

  // The draw's cumulative grade tables, by draw type.
  GachaProbTable gachaProb = MakeGachaProb();
  // Item record that remembers whether the review prompt is still to come
  // (missing or 1: yet to come; 0: shown). Kept apart from the sound switch.
  static constexpr int kReviewItem = 98;

  // The free grants' daily limits, in item records of their own (a stored
  // game without them has every grant left): when the free decoration copy
  // was last taken (a time stamp; once a day per garden), and the day (a time
  // stamp in it) with the number of mini-game rewards claimed doubled on it
  // (five a day).
  static constexpr int kFreeObjectItem = 101;
  static constexpr int kDoubleDayItem = 102;
  static constexpr int kDoubleCountItem = 103;
  static constexpr int kDoublesPerDay = 5;
  bool FreeObjectReady() const;
  // Books the day's free decoration; false (and nothing booked) when taken already.
  bool UseFreeObject();
  int DoublesLeft() const;
  // Books one doubled reward; false (and nothing booked) when none is left today.
  bool UseDouble();
  // When a grant used up today comes back: the next local midnight.
  static double NextDayTimeStamp();

  // Pays value of currency id if the player has that much; else logs
  // "not enough " and the currency name and changes nothing.
  bool CheckEnoughItem(int id, double value);
  // True if the cat has the pieces for its next level ("not enough piece!").
  bool CheckEnoughPiece(int id);
  // Adds pieces to an owned cat; a cat not owned yet is created instead.
  void AddCatPiece(int id, int value);
  // Adds to the count of an owned object; the caller saves.
  void AddObjectNumber(int id, int value);
  void GetCat(int id) { CreateCatData(id); }
  void GetBuilding(int id) { CreateBuildingData(id); }
  void GetObject(int id) { CreateObjectData(id); }
  // Removes an installed decoration; the caller saves the install file.
  void RemoveInstallObjectData(int id);
  // Stores the garden position of the building or decoration being edited.
  void SetPosition(int id, float posX, float posY);

  double CalCatProductMaxValue(int id) const;
  int CalCatRequirePiece(int id) const;
  double CalCatAllHeartPerMinute() const;
  void LevelUpCat(int id, int value);

  int CalBuildingProductValue(int id) const;
  int CalBuildingProductMaxValue(int id) const;
  double CalBuildingLevelUpCost(int id) const;
  void LevelUpBuilding(int id, int value);
  // A built building's whole minutes since its time stamp go into its pile;
  // the seconds left over count towards the next minute. In memory only.
  void AccumulateBuildingProduct(int id);
  // Empties a building's pile and returns what it pays: the pile up to the
  // cap of its level (the rest is lost). Saves the buildings.
  double TakeBuildingProduct(int id);
  double CalTouchCoin() const;
  // Shows the review prompt once, when more than 6 cats are owned.
  void ReviewCheck();

  // The fishing table's row at the player's level of fishing skill id; null
  // without the skill or the row.
  static const Table_Fishing* FishingSkillRow(int id);
  double CalFishigSkillCost(int id) const;
  // id is the skill's index 0 to 2.
  void LevelUpFishingSkill(int id, int value);

  // What one cat of the fish and the diamond draw costs.
  static constexpr double kFishDrawPrice = 600;
  static constexpr double kDiaDrawPrice = 100;
  void CatNormalGacha(int num);
  void CatDiaGacha(int num);
  void CatADNormalGacha(int num);
  void CatADDiaGacha(int num);
  void CatGacha(int tpye, int num);
  int CatGachaGetRandomID(int type);
  // The cat that a random value in [0, 1] draws; the pick within the grade
  // takes the next random integer.
  int CatGachaIDForValue(int type, float value);

  void AddDailyCount(int id, int num);
  // Replaces the whole state with a loaded one and saves every file.
  void TotalData(const UserTotalData& data);
  // The entry of the selected text table, or null.
  static const LanguageData* TextOf(int id);

 protected:
  void Wake() override;
  void Destroyed() override;

 private:
  // Reads a save file at start: logs whether it exists, and if it is damaged
  // keeps it aside and falls back on its backup. Nothing means: start afresh.
  template <class T>
  std::optional<T> LoadSaveFile(const std::string& path);
  FileWriter& Writer();
  void NoticeFailedSaves();
  // Finds the files of the last batch that must go back to their backups with
  // one that is damaged or gone, whose backup is from before that batch.
  void PlanFallbacks();
  // Saves the kind of kSaveFiles[index].
  void SaveKind(std::size_t index);

  // Commits the frame's saves after every other part of the frame has run.
  struct FrameCommit : FrameSystem {
    explicit FrameCommit(DataManager* _owner) : owner(_owner) {}
    void AfterUpdate() override { owner->CommitSaves(); }
    DataManager* owner;
  };
  FrameCommit frameCommit_{this};
  std::string folder_;
  bool failureShown_ = false;

  FileStore store_;
  std::shared_ptr<FileWriter> writer_;
  // Files that could not be kept aside: never written over in this run.
  std::set<std::string> untouchable_;
  // Files loaded from their backups (or afresh) with another file's fallback,
  // and the file they go back with.
  std::map<std::string, std::string> fallBack_;
  bool savesClosed_ = false;
  // The lifetime totals were read from their file (not a first launch).
  bool lifetimeTotalsKept_ = false;
  // A stamp a file held, towards away.lastSeen.
  void NoteSavedStamp(double stamp);
  void FinishAwayReport(bool dailyLoaded);
};
