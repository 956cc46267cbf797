#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "startup/CsvReader.h"

// The rows of the game tables. Each class lists its fields once in Fields(),
// in declaration order: the table reader fills a field from the column that
// carries the field's name.

// What a kind of cat is: its rarity grade, what it produces and which draws
// can give it. The id also keys its texts and sprites.
class CatData {
 public:
  int ID = 0;
  int Grade = 0;        // 0 to 4; indexes Table_Cat.HeartPerMinute
  int CostType = 0;     // read by nothing
  int ProductType = 0;  // the eItem the cat drops
  int GachaGroupA = 0;  // 1: in the fish draw's pool
  int GachaGroupB = 0;  // 1: in the diamond draw's pool

  CatData() = default;
  CatData(int _ID, int _Grade, int _CostType, int _ProductType, int _GachaGroupA, int _GachaGroupB)
      : ID(_ID),
        Grade(_Grade),
        CostType(_CostType),
        ProductType(_ProductType),
        GachaGroupA(_GachaGroupA),
        GachaGroupB(_GachaGroupB) {}

  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &CatData::ID},
                      CsvField{"Grade", &CatData::Grade},
                      CsvField{"CostType", &CatData::CostType},
                      CsvField{"ProductType", &CatData::ProductType},
                      CsvField{"GachaGroupA", &CatData::GachaGroupA},
                      CsvField{"GachaGroupB", &CatData::GachaGroupB}};
  }
};

// A building of the garden: its footprint, what it produces and what its
// level-ups are paid in.
class BuildingData {
 public:
  int ID = 0;
  int CostType = 0;     // eItem paid for level-ups
  int Cost = 0;         // price of a new building, in hearts
  int ProductType = 0;  // 0 fish, 1 gold, 2 heart
  int SizeX = 0;
  int SizeY = 0;

  BuildingData() = default;
  BuildingData(int _ID, int _CostType, int _Cost, int _ProductType, int _SizeX, int _SizeY)
      : ID(_ID), CostType(_CostType), Cost(_Cost), ProductType(_ProductType), SizeX(_SizeX), SizeY(_SizeY) {}

  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &BuildingData::ID},       CsvField{"CostType", &BuildingData::CostType},
                      CsvField{"Cost", &BuildingData::Cost},   CsvField{"ProductType", &BuildingData::ProductType},
                      CsvField{"SizeX", &BuildingData::SizeX}, CsvField{"SizeY", &BuildingData::SizeY}};
  }
};

// A kind of decoration: its footprint and its price in hearts. Ids up to
// 3199999 are floor pieces.
class ObjectData {
 public:
  int ID = 0;
  int CostType = 0;  // eItem shown as the price icon
  int SizeX = 0;
  int SizeY = 0;
  double Cost = 0;

  ObjectData() = default;
  ObjectData(int _ID, int _CostType, int _SizeX, int _SizeY, double _Cost)
      : ID(_ID), CostType(_CostType), SizeX(_SizeX), SizeY(_SizeY), Cost(_Cost) {}

  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &ObjectData::ID}, CsvField{"CostType", &ObjectData::CostType},
                      CsvField{"SizeX", &ObjectData::SizeX}, CsvField{"SizeY", &ObjectData::SizeY},
                      CsvField{"Cost", &ObjectData::Cost}};
  }
};

// A fishing skill (4000000 bobbers, 4000001 fish per catch, 4000002 bite
// speed) and the currency its level-ups cost.
class SkillData {
 public:
  int ID = 0;
  int CostType = 0;

  SkillData() = default;
  SkillData(int _ID, int _CostType) : ID(_ID), CostType(_CostType) {}

  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &SkillData::ID}, CsvField{"CostType", &SkillData::CostType}};
  }
};

// One entry of a text table: the name and description of the cat, building,
// object or skill with the same id, or an interface text.
class LanguageData {
 public:
  int ID = 0;
  std::string Name;
  std::string Description;

  LanguageData() = default;
  LanguageData(int _ID, std::string _Name, std::string _Description)
      : ID(_ID), Name(std::move(_Name)), Description(std::move(_Description)) {}

  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &LanguageData::ID}, CsvField{"Name", &LanguageData::Name},
                      CsvField{"Description", &LanguageData::Description}};
  }
};

// A cat level (ID holds the level): pieces to reach the next one and what one
// cat drops at this level, by grade.
class Table_Cat {
 public:
  int ID = 0;
  int Level = 0;  // read by nothing
  int Piece = 0;
  std::vector<double> HeartPerMinute;  // 5 values, by Grade

  Table_Cat() = default;
  Table_Cat(int _ID, int _Level, int _Piece, std::vector<double> _HeartPerMinute)
      : ID(_ID), Level(_Level), Piece(_Piece), HeartPerMinute(std::move(_HeartPerMinute)) {}

  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &Table_Cat::ID}, CsvField{"Level", &Table_Cat::Level},
                      CsvField{"Piece", &Table_Cat::Piece}, CsvField{"HeartPerMinute", &Table_Cat::HeartPerMinute}};
  }
};

// A building level (ID holds the level; 0 is a ruin not yet built):
// production per minute and caps by currency, gold per tap, and the price of
// the next level.
class Table_Building {
 public:
  int ID = 0;
  int Level = 0;  // read by nothing
  int CoinPerMinute = 0;
  int MaxCoin = 0;
  int FishPerMinute = 0;
  int MaxFish = 0;
  int HeartPerMinute = 0;
  int MaxHeart = 0;
  int DiaTime = 0;  // read by nothing
  int MaxDia = 0;   // read by nothing
  float TouchCoin = 0;
  double Cost = 0;

  Table_Building() = default;
  Table_Building(int _ID, int _Level, int _CoinPerMinute, int _MaxCoin, int _FishPerMinute, int _MaxFish,
                 int _HeartPerMinute, int _MaxHeart, int _DiaTime, int _MaxDia, float _TouchCoin, double _Cost)
      : ID(_ID),
        Level(_Level),
        CoinPerMinute(_CoinPerMinute),
        MaxCoin(_MaxCoin),
        FishPerMinute(_FishPerMinute),
        MaxFish(_MaxFish),
        HeartPerMinute(_HeartPerMinute),
        MaxHeart(_MaxHeart),
        DiaTime(_DiaTime),
        MaxDia(_MaxDia),
        TouchCoin(_TouchCoin),
        Cost(_Cost) {}

  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &Table_Building::ID},
                      CsvField{"Level", &Table_Building::Level},
                      CsvField{"CoinPerMinute", &Table_Building::CoinPerMinute},
                      CsvField{"MaxCoin", &Table_Building::MaxCoin},
                      CsvField{"FishPerMinute", &Table_Building::FishPerMinute},
                      CsvField{"MaxFish", &Table_Building::MaxFish},
                      CsvField{"HeartPerMinute", &Table_Building::HeartPerMinute},
                      CsvField{"MaxHeart", &Table_Building::MaxHeart},
                      CsvField{"DiaTime", &Table_Building::DiaTime},
                      CsvField{"MaxDia", &Table_Building::MaxDia},
                      CsvField{"TouchCoin", &Table_Building::TouchCoin},
                      CsvField{"Cost", &Table_Building::Cost}};
  }
};

// A fishing skill level (ID holds the level): what each of the three skills
// gives at this level and what its next level costs.
class Table_Fishing {
 public:
  int ID = 0;
  int Level = 0;  // read by nothing
  int BobberMax = 0;
  int FishGet = 0;
  float SpeedValue = 0;  // seconds until a bite
  double BobberCost = 0;
  double FishCost = 0;
  double SpeedCost = 0;

  Table_Fishing() = default;
  Table_Fishing(int _ID, int _Level, int _BobberMax, int _FishGet, float _SpeedValue, double _BobberCost,
                double _FishCost, double _SpeedCost)
      : ID(_ID),
        Level(_Level),
        BobberMax(_BobberMax),
        FishGet(_FishGet),
        SpeedValue(_SpeedValue),
        BobberCost(_BobberCost),
        FishCost(_FishCost),
        SpeedCost(_SpeedCost) {}

  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &Table_Fishing::ID},
                      CsvField{"Level", &Table_Fishing::Level},
                      CsvField{"BobberMax", &Table_Fishing::BobberMax},
                      CsvField{"FishGet", &Table_Fishing::FishGet},
                      CsvField{"SpeedValue", &Table_Fishing::SpeedValue},
                      CsvField{"BobberCost", &Table_Fishing::BobberCost},
                      CsvField{"FishCost", &Table_Fishing::FishCost},
                      CsvField{"SpeedCost", &Table_Fishing::SpeedCost}};
  }
};
