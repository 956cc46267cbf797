#pragma once

#include <array>
#include <memory>
#include <utility>

#include "platform/io/nrbf/DotNetList.h"

// The player records. Each is plain data; field names and order are also
// their layout in the save files, so keep them as they are.

// An amount of a currency or a setting: 0 fish, 1 gold, 2 heart, 3 dia,
// 4 cash, 99 sound switch, 100 text language.
class UserItemData {
 public:
  int id = 0;
  double value = 0;

  UserItemData() = default;
  UserItemData(int id, double value) : id(id), value(value) {}
};

// An owned cat.
class UserCatData {
 public:
  int id = 0;
  int level = 0;
  int piece = 0;
  bool install = false;
  double timeStamp = 0;

  UserCatData() = default;
  UserCatData(int id, int level, int piece, bool install, double timeStamp)
      : id(id), level(level), piece(piece), install(install), timeStamp(timeStamp) {}
};

// A building of the garden, built (level 1 and up) or not yet (level 0).
class UserBuildingData {
 public:
  int id = 0;
  int level = 0;
  float posX = 0;
  float posY = 0;
  bool install = false;
  bool flip = false;
  double timeStamp = 0;
  double accumulateProduct = 0;

  UserBuildingData() = default;
  UserBuildingData(int id, int level, float posX, float posY, bool install, bool flip, double timeStamp,
                   double accumulateProduct)
      : id(id),
        level(level),
        posX(posX),
        posY(posY),
        install(install),
        flip(flip),
        timeStamp(timeStamp),
        accumulateProduct(accumulateProduct) {}
};

// How many of a decoration object the player owns.
class UserOwnObjectData {
 public:
  int id = 0;
  int count = 0;

  UserOwnObjectData() = default;
  UserOwnObjectData(int id, int count) : id(id), count(count) {}
};

// One decoration standing in the garden, under its own install id.
class UserInstalledObjectData {
 public:
  int id = 0;
  int objectid = 0;
  bool flip = false;
  float posX = 0;
  float posY = 0;

  UserInstalledObjectData() = default;
  UserInstalledObjectData(int id, int objectid, bool flip, float posX, float posY)
      : id(id), objectid(objectid), flip(flip), posX(posX), posY(posY) {}
};

// The level of one fishing skill (4000000 bobbers, 4000001 catch, 4000002 speed).
class UserFishingSkillData {
 public:
  int id = 0;
  int level = 0;

  UserFishingSkillData() = default;
  UserFishingSkillData(int id, int level) : id(id), level(level) {}
};

// A bobber slot and its time stamp.
class UserBobberData {
 public:
  int id = 0;
  double timsStamp = 0;

  UserBobberData() = default;
  UserBobberData(int id, double timsStamp) : id(id), timsStamp(timsStamp) {}
};

// A running boost or cool-down: its last timer tick and its end time.
class UserBuffData {
 public:
  int id = 0;
  double starttimeStamp = 0;
  double endtimeStamp = 0;

  UserBuffData() = default;
  UserBuffData(int id, double starttimeStamp, double endtimeStamp)
      : id(id), starttimeStamp(starttimeStamp), endtimeStamp(endtimeStamp) {}
};

// The tutorial step to resume at.
class UserTutorialData {
 public:
  int Count = 0;

  UserTutorialData() = default;
};

// The lifetime amount earned of a currency.
class UserAchivementData {
 public:
  int id = 0;
  double value = 0;

  UserAchivementData() = default;
  UserAchivementData(int id, double value) : id(id), value(value) {}
};

// The daily quest board: when it started, progress and claimed flag per quest.
class UserDailyQuest {
 public:
  double timeStamp = 0;
  std::array<int, 6> counts{};
  std::array<bool, 6> reward{};

  UserDailyQuest() = default;
  UserDailyQuest(double timeStamp, const std::array<int, 6>& counts, const std::array<bool, 6>& reward)
      : timeStamp(timeStamp), counts(counts), reward(reward) {}
};

// The whole player state in one object, for the cloud saved game.
class UserTotalData {
 public:
  std::shared_ptr<UserDailyQuest> dailyQuest;
  DotNetList<UserAchivementData> archivement;
  DotNetList<UserBobberData> bobber;
  DotNetList<UserBuffData> buff;
  DotNetList<UserBuildingData> building;
  DotNetList<UserCatData> cat;
  DotNetList<UserFishingSkillData> fishing;
  DotNetList<UserInstalledObjectData> installObj;
  DotNetList<UserItemData> item;
  DotNetList<UserOwnObjectData> ownObj;
  std::shared_ptr<UserTutorialData> tutorial;

  UserTotalData() = default;
  UserTotalData(DotNetList<UserAchivementData> archivement, DotNetList<UserBobberData> bobber,
                DotNetList<UserBuffData> buff, DotNetList<UserBuildingData> building, DotNetList<UserCatData> cat,
                DotNetList<UserFishingSkillData> fishing, DotNetList<UserInstalledObjectData> installObj,
                DotNetList<UserOwnObjectData> ownObj, DotNetList<UserItemData> item,
                std::shared_ptr<UserTutorialData> tutorial, std::shared_ptr<UserDailyQuest> dailyQuest)
      : dailyQuest(std::move(dailyQuest)),
        archivement(std::move(archivement)),
        bobber(std::move(bobber)),
        buff(std::move(buff)),
        building(std::move(building)),
        cat(std::move(cat)),
        fishing(std::move(fishing)),
        installObj(std::move(installObj)),
        item(std::move(item)),
        ownObj(std::move(ownObj)),
        tutorial(std::move(tutorial)) {}
};
