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
  UserItemData(int _id, double _value) : id(_id), value(_value) {}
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
  UserCatData(int _id, int _level, int _piece, bool _install, double _timeStamp)
      : id(_id), level(_level), piece(_piece), install(_install), timeStamp(_timeStamp) {}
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
  UserBuildingData(int _id, int _level, float _posX, float _posY, bool _install, bool _flip, double _timeStamp,
                   double _accumulateProduct)
      : id(_id),
        level(_level),
        posX(_posX),
        posY(_posY),
        install(_install),
        flip(_flip),
        timeStamp(_timeStamp),
        accumulateProduct(_accumulateProduct) {}
};

// How many of a decoration object the player owns.
class UserOwnObjectData {
 public:
  int id = 0;
  int count = 0;

  UserOwnObjectData() = default;
  UserOwnObjectData(int _id, int _count) : id(_id), count(_count) {}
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
  UserInstalledObjectData(int _id, int _objectid, bool _flip, float _posX, float _posY)
      : id(_id), objectid(_objectid), flip(_flip), posX(_posX), posY(_posY) {}
};

// The level of one fishing skill (4000000 bobbers, 4000001 catch, 4000002 speed).
class UserFishingSkillData {
 public:
  int id = 0;
  int level = 0;

  UserFishingSkillData() = default;
  UserFishingSkillData(int _id, int _level) : id(_id), level(_level) {}
};

// A bobber slot and its time stamp.
class UserBobberData {
 public:
  int id = 0;
  double timsStamp = 0;

  UserBobberData() = default;
  UserBobberData(int _id, double _timsStamp) : id(_id), timsStamp(_timsStamp) {}
};

// A running boost or cool-down: its last timer tick and its end time.
class UserBuffData {
 public:
  int id = 0;
  double starttimeStamp = 0;
  double endtimeStamp = 0;

  UserBuffData() = default;
  UserBuffData(int _id, double _starttimeStamp, double _endtimeStamp)
      : id(_id), starttimeStamp(_starttimeStamp), endtimeStamp(_endtimeStamp) {}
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
  UserAchivementData(int _id, double _value) : id(_id), value(_value) {}
};

// The daily quest board: when it started, progress and claimed flag per quest.
class UserDailyQuest {
 public:
  double timeStamp = 0;
  std::array<int, 6> counts{};
  std::array<bool, 6> reward{};

  UserDailyQuest() = default;
  UserDailyQuest(double _timeStamp, const std::array<int, 6>& _counts, const std::array<bool, 6>& _reward)
      : timeStamp(_timeStamp), counts(_counts), reward(_reward) {}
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
  UserTotalData(DotNetList<UserAchivementData> _archivement, DotNetList<UserBobberData> _bobber,
                DotNetList<UserBuffData> _buff, DotNetList<UserBuildingData> _building, DotNetList<UserCatData> _cat,
                DotNetList<UserFishingSkillData> _fishing, DotNetList<UserInstalledObjectData> _installObj,
                DotNetList<UserOwnObjectData> _ownObj, DotNetList<UserItemData> _item,
                std::shared_ptr<UserTutorialData> _tutorial, std::shared_ptr<UserDailyQuest> _dailyQuest)
      : dailyQuest(std::move(_dailyQuest)),
        archivement(std::move(_archivement)),
        bobber(std::move(_bobber)),
        buff(std::move(_buff)),
        building(std::move(_building)),
        cat(std::move(_cat)),
        fishing(std::move(_fishing)),
        installObj(std::move(_installObj)),
        item(std::move(_item)),
        ownObj(std::move(_ownObj)),
        tutorial(std::move(_tutorial)) {}
};
