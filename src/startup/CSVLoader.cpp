/*
 * Reads the game's tables from CSV, indexes their rows by ID and picks the language table.
 * LoadAllGameData sends each table through LoadTable, which notes at most one fault per table in
 * tableFaults and carries on; a repeated ID throws at once instead. CheckGameTables later turns
 * the first noted fault into a StartupError, so it has to run after the load to mean anything.
 */
#include "startup/CSVLoader.h"

#include <optional>
#include <sstream>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "startup/CsvReader.h"
#include "startup/StartupError.h"

namespace {

// A value in a row that reads but cannot be played: its column and why.
struct Fault {
  // A view, not a copy: the checks below pass string literals, which outlive every Fault.
  std::string_view column;
  std::string problem;
};
using Faults = std::vector<Fault>;

template <class V>
void NotNegative(Faults& faults, std::string_view column, V value) {
  if (!(value < 0)) return;
  // A stream keeps the number short: -1.5 prints as "-1.5", where std::to_string would give
  // "-1.500000".
  std::ostringstream text;
  text << value;
  faults.push_back({column, text.str() + " is negative"});
}

Faults RowFaults(const CatData& r) {
  if (r.Grade >= 0 && r.Grade <= 4) return {};
  return {{"Grade", std::to_string(r.Grade) + " is outside 0 to 4"}};
}
Faults RowFaults(const BuildingData& r) {
  Faults f;
  NotNegative(f, "Cost", r.Cost);
  return f;
}
Faults RowFaults(const ObjectData& r) {
  Faults f;
  NotNegative(f, "Cost", r.Cost);
  return f;
}
// Nothing to check here, but TableFault calls RowFaults for each record type, so each needs an
// overload.
Faults RowFaults(const SkillData&) { return {}; }
Faults RowFaults(const LanguageData&) { return {}; }
Faults RowFaults(const Table_Cat& r) {
  Faults f;
  NotNegative(f, "Piece", r.Piece);
  if (r.HeartPerMinute.size() != 5)
    f.push_back(
        {"HeartPerMinute", "has " + std::to_string(r.HeartPerMinute.size()) + " values, not one per grade (5)"});
  // Runs even when the count is wrong, but the count's fault was added earlier and TableFault
  // reports only the first.
  for (double heart : r.HeartPerMinute) NotNegative(f, "HeartPerMinute", heart);
  return f;
}
Faults RowFaults(const Table_Building& r) {
  Faults f;
  NotNegative(f, "CoinPerMinute", r.CoinPerMinute);
  NotNegative(f, "MaxCoin", r.MaxCoin);
  NotNegative(f, "FishPerMinute", r.FishPerMinute);
  NotNegative(f, "MaxFish", r.MaxFish);
  NotNegative(f, "HeartPerMinute", r.HeartPerMinute);
  NotNegative(f, "MaxHeart", r.MaxHeart);
  NotNegative(f, "TouchCoin", r.TouchCoin);
  NotNegative(f, "Cost", r.Cost);
  return f;
}
Faults RowFaults(const Table_Fishing& r) {
  Faults f;
  NotNegative(f, "BobberMax", r.BobberMax);
  NotNegative(f, "FishGet", r.FishGet);
  NotNegative(f, "SpeedValue", r.SpeedValue);
  NotNegative(f, "BobberCost", r.BobberCost);
  NotNegative(f, "FishCost", r.FishCost);
  NotNegative(f, "SpeedCost", r.SpeedCost);
  return f;
}

std::string RowPlace(const std::string& path, int row) {
  return "table " + path + ", row " + std::to_string(row) + " (line " + std::to_string(row + 1) + ")";
}

// The first thing that makes a table that reads unfit to play, or nothing.
template <class T>
std::optional<std::string> TableFault(const std::string& path, const csv::Shape& shape, const std::vector<T>& records) {
  // Checks go from the whole table down to single values, and the first that fails hides the later
  // ones.
  if (!shape.found) return "table " + path + " is missing";
  if (shape.rows == 0) return "table " + path + " has no rows";
  if (!shape.missingColumns.empty())
    return "table " + path + ", header (line 1): no column " + shape.missingColumns.front();
  // Rows count from 1, so 0 here means no row had an extra cell.
  if (shape.extraCellRow)
    return RowPlace(path, shape.extraCellRow) + ", column " + std::to_string(shape.headerColumns + 1) +
           ": an extra cell " + csv::Quoted(shape.extraCell) + " beyond the header's " +
           std::to_string(shape.headerColumns) + " columns";
  for (std::size_t row = 0; row < records.size(); ++row) {
    Faults faults = RowFaults(records[row]);
    if (!faults.empty())
      return RowPlace(path, int(row + 1)) + ", column " + std::string(faults[0].column) + ": " + faults[0].problem;
  }
  return std::nullopt;
}

template <class T>
void LoadTable(const std::string& path, std::vector<T>& records, OrderedMap<int, T>& byId,
               std::vector<std::string>& faults) {
  Log::Info(path);
  // Emptied first, or loading a second time would find the IDs of the first load and call them
  // repeated.
  byId.Clear();
  csv::Shape shape;
  LoadCSV(records, path, &shape);
  // Only noted, so the rows are still indexed below and the remaining tables still load.
  if (std::optional<std::string> fault = TableFault(path, shape, records)) faults.push_back(*fault);
  byId.Reserve(records.size());
  for (std::size_t row = 0; row < records.size(); ++row) {
    if (byId.Add(records[row].ID, records[row])) continue;
    // Finds the earlier row with the same ID for the message: IDs 5, 7, 5 are reported as rows 1
    // and 3. The scan needs no bound, since it would stop at the current row at the latest.
    std::size_t first = 0;
    while (records[first].ID != records[row].ID) ++first;
    throw StartupError("table " + path + ": ID " + std::to_string(records[row].ID) + " is repeated (rows " +
                       std::to_string(first + 1) + " and " + std::to_string(row + 1) + ")");
  }
}

}  // namespace

void CSVLoader::LoadAllGameData() {
  tableFaults.clear();
  LoadTable("CsvFiles/CatData_Cat", catDatas, dCatData, tableFaults);
  LoadTable("CsvFiles/CatData_Building", buildingDatas, dBuildingData, tableFaults);
  LoadTable("CsvFiles/CatData_Object", objectDatas, dObjectData, tableFaults);
  LoadTable("CsvFiles/CatData_Skill", skillDatas, dSkillData, tableFaults);
  LoadTable("CsvFiles/CatData_Table_Cat", tableCatDatas, dTableCat, tableFaults);
  LoadTable("CsvFiles/CatData_Table_Building", tableBuildingDatas, dTableBuilding, tableFaults);
  LoadTable("CsvFiles/CatData_Table_Fishing", tableFishingDatas, dTableFishing, tableFaults);
  LoadTable("CsvFiles/CatData_LanguageKr", languageKrDatas, dLanguageKrData, tableFaults);
  LoadTable("CsvFiles/CatData_LanguageEn", languageEnDatas, dLanguageEnData, tableFaults);
  dLanguageJpData.Clear();
}

void CSVLoader::CheckGameTables() const {
  // Faults stand in load order, so the cat table's comes before a language table's.
  if (!tableFaults.empty()) throw StartupError(tableFaults.front());
}

CSVLoader::LanguageSelection CSVLoader::SelectLanguage(bool hasItem100, double item100Value,
                                                       std::string_view systemLanguage) {
  LanguageSelection selection;
  double value = item100Value;
  if (!hasItem100) {
    // Without a stored choice, Korean gives 0 and any other system language 1; the caller is told
    // through createItem to store that value. With a stored one, the system language plays no
    // part.
    value = systemLanguage == "Korean" ? 0 : 1;
    selection.createItem = true;
    selection.itemValue = value;
  }
  // Any value but 0 picks English, so 2 does too. The pointer leads into this loader's own map and
  // is good only while the loader lives.
  selection.table = value == 0 ? &dLanguageKrData : &dLanguageEnData;
  return selection;
}

CSVLoader::LanguageSelection CSVLoader::SelectLanguage(bool hasItem100, double item100Value) {
  return SelectLanguage(hasItem100, item100Value, Device::SystemLanguage());
}
