#pragma once

// The rows of the game tables that the art depends on, read from the CSV
// files in the game's own dialect (startup/CsvDialect, built in).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace art {

// One table: the header and the data rows as cells.
struct CsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  // The cell of a column by name, or fallback when the column is missing.
  std::string Cell(size_t row, const std::string& column, const std::string& fallback = "") const;
};

// A delimited cell left open throws CsvSyntaxError, as in the game.
std::vector<std::string> SplitCsvLine(const std::string& line);
CsvTable ParseCsv(const std::string& text);
// An empty table when the file is missing.
CsvTable ReadCsv(const std::filesystem::path& file);

struct CatRow {
  int id = 0;
  int grade = 0;
  std::string anims;  // "sit stretch groom"
  std::string look;   // "fur=#f2a65a fur2=#c46b2d ..."
};

struct BuildingRow {
  int id = 0;
  int sizeX = 1, sizeY = 1;
  int productType = 0;
  std::string art;
};

struct ObjectRow {
  int id = 0;
  int sizeX = 1, sizeY = 1;
  std::string art;
  std::string tint;  // "#RRGGBB" or NONE
};

struct Tables {
  std::vector<CatRow> cats;
  std::vector<BuildingRow> buildings;
  std::vector<ObjectRow> objects;
};

// Reads CatData_Cat, CatData_Building and CatData_Object from folder.
Tables ReadTables(const std::filesystem::path& folder);

// "key=value key2=value2" as a map.
std::map<std::string, std::string> ParseLook(const std::string& text);
std::vector<std::string> Words(const std::string& text);

}  // namespace art
