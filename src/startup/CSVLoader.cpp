#include "startup/CSVLoader.h"

#include "platform/core/Device.h"
#include "platform/io/Log.h"
#include "startup/CsvReader.h"
#include "startup/StartupError.h"

namespace {

template <class T>
void LoadTable(const std::string& path, std::vector<T>& records, OrderedMap<int, T>& byId) {
  Log::Info(path);
  byId.Clear();
  LoadCSV(records, path);
  byId.Reserve(records.size());
  for (std::size_t row = 0; row < records.size(); ++row) {
    if (byId.Add(records[row].ID, records[row])) continue;
    std::size_t first = 0;
    while (records[first].ID != records[row].ID) ++first;
    throw StartupError("table " + path + ": ID " + std::to_string(records[row].ID) + " is repeated (rows " +
                       std::to_string(first + 1) + " and " + std::to_string(row + 1) + ")");
  }
}

}  // namespace

void CSVLoader::LoadAllGameData() {
  LoadTable("CsvFiles/CatData_Cat", catDatas, dCatData);
  LoadTable("CsvFiles/CatData_Building", buildingDatas, dBuildingData);
  LoadTable("CsvFiles/CatData_Object", objectDatas, dObjectData);
  LoadTable("CsvFiles/CatData_Skill", skillDatas, dSkillData);
  LoadTable("CsvFiles/CatData_Table_Cat", tableCatDatas, dTableCat);
  LoadTable("CsvFiles/CatData_Table_Building", tableBuildingDatas, dTableBuilding);
  LoadTable("CsvFiles/CatData_Table_Fishing", tableFishingDatas, dTableFishing);
  LoadTable("CsvFiles/CatData_LanguageKr", languageKrDatas, dLanguageKrData);
  LoadTable("CsvFiles/CatData_LanguageEn", languageEnDatas, dLanguageEnData);
  dLanguageJpData.Clear();
}

CSVLoader::LanguageSelection CSVLoader::SelectLanguage(bool hasItem100, double item100Value,
                                                       std::string_view systemLanguage) {
  LanguageSelection selection;
  double value = item100Value;
  if (!hasItem100) {
    value = systemLanguage == "Korean" ? 0 : 1;
    selection.createItem = true;
    selection.itemValue = value;
  }
  selection.table = value == 0 ? &dLanguageKrData : &dLanguageEnData;
  return selection;
}

CSVLoader::LanguageSelection CSVLoader::SelectLanguage(bool hasItem100, double item100Value) {
  return SelectLanguage(hasItem100, item100Value, Device::SystemLanguage());
}
