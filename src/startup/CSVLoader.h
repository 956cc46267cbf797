#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "startup/Singleton.h"
#include "startup/TableRecords.h"

// The game's static tables, read once at start from the nine table assets
// and kept for the whole run: per table the records in row order and a
// dictionary by ID that enumerates in the same order. Nothing changes them
// after loading.
class CSVLoader : public Manager<CSVLoader> {
 public:
  // The text table a player's language setting (item 100) selects, and
  // whether the setting has to be made first. See SelectLanguage.
  struct LanguageSelection {
    const OrderedMap<int, LanguageData>* table = nullptr;  // &dLanguageKrData or &dLanguageEnData
    bool createItem = false;                               // item 100 is missing: create it...
    double itemValue = 0;                                  // ...and set it to this (0 Korean, 1 English)
  };

  std::vector<CatData> catDatas;
  std::vector<BuildingData> buildingDatas;
  std::vector<ObjectData> objectDatas;
  std::vector<SkillData> skillDatas;
  std::vector<Table_Cat> tableCatDatas;
  std::vector<Table_Building> tableBuildingDatas;
  std::vector<Table_Fishing> tableFishingDatas;
  std::vector<LanguageData> languageKrDatas;
  std::vector<LanguageData> languageEnDatas;

  static inline OrderedMap<int, CatData> dCatData;
  static inline OrderedMap<int, BuildingData> dBuildingData;
  static inline OrderedMap<int, ObjectData> dObjectData;
  static inline OrderedMap<int, SkillData> dSkillData;
  static inline OrderedMap<int, Table_Cat> dTableCat;
  static inline OrderedMap<int, Table_Building> dTableBuilding;
  static inline OrderedMap<int, Table_Fishing> dTableFishing;
  static inline OrderedMap<int, LanguageData> dLanguageKrData;
  static inline OrderedMap<int, LanguageData> dLanguageEnData;
  // No Japanese table ships; this one stays empty.
  static inline OrderedMap<int, LanguageData> dLanguageJpData;

  // Reads the nine tables in their fixed order, replacing what was loaded
  // before. A missing table logs "wrong path " and stays empty; bad data or
  // a repeated ID throws StartupError naming the table and the row.
  void LoadAllGameData();
  // What LoadAllGameData found that reads but cannot be played, one line per
  // table: a missing table, a column missing from the header, no rows, a row
  // with more cells than the header, a grade outside 0 to 4, a heart list
  // that is not one value per grade, a negative cost or amount.
  std::vector<std::string> tableFaults;
  // Throws StartupError with the first of them (the start sequence calls it).
  void CheckGameTables() const;

  // The choice that DataManager.CheckLanguage makes. Pass whether the player
  // has item 100 and its value. With the item, 0 selects Korean and any other
  // value English. Without it, the item has to be created: value 0 and Korean
  // when the system language is "Korean", else value 1 and English.
  // DataManager then creates and saves the item when createItem says so and
  // points dSelectedLanguage at table.
  static LanguageSelection SelectLanguage(bool hasItem100, double item100Value, std::string_view systemLanguage);
  // The same with the device's system language (Device::SystemLanguage()).
  static LanguageSelection SelectLanguage(bool hasItem100, double item100Value);
};
