/*
 * Loads CSV files into tables of string cells and picks out the columns the art needs. ReadTables
 * drives it: each file is read whole, split by the csv helpers, and its cells are then looked up
 * by column name, so the order of columns does not matter. Missing files, columns and cells turn
 * into empty tables or fallback values instead of errors.
 */
#include "Tables.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "startup/CsvDialect.h"

namespace art {

namespace {

int ToInt(const std::string& s, int fallback) {
  int value = 0;
  return csv::ParseInt(s, value) ? value : fallback;
}

}  // namespace

std::vector<std::string> SplitCsvLine(const std::string& line) { return GenerateLineSplit(line); }

CsvTable ParseCsv(const std::string& input) {
  // The game's own dialect: the same byte order mark, line ends, quote
  // replacements and delimited cells as the table reader.
  const std::string text = csv::PrepareText(input);
  // These are views, not copies, so text has to outlive them; the table receives its own strings.
  std::vector<std::string_view> lines, cells;
  csv::SplitAt(text, '\n', lines);
  CsvTable table;
  if (lines.empty()) return table;
  // The header is cut at plain commas, without the quote replacement and delimited cells that data
  // rows get.
  csv::SplitAt(lines[0], ',', cells);
  table.header.assign(cells.begin(), cells.end());
  for (size_t i = 1; i < lines.size(); ++i) {
    // Blank lines are dropped, so row numbers in the table need not match lines in the file.
    if (lines[i].empty()) continue;
    // A named variable, because the cells may point into it until they are copied into the table.
    const std::string row = csv::ReplaceQuotes(lines[i]);
    csv::SplitCells(row, cells);
    table.rows.emplace_back(cells.begin(), cells.end());
  }
  return table;
}

CsvTable ReadCsv(const std::filesystem::path& file) {
  // Binary mode leaves the line ends as they are for PrepareText.
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return ParseCsv(text.str());
}

std::string CsvTable::Cell(size_t row, const std::string& column, const std::string& fallback) const {
  for (size_t c = 0; c < header.size(); ++c) {
    if (header[c] == column) {
      // A row shorter than the header gives the fallback, but a cell that is present and empty is
      // returned empty.
      if (row < rows.size() && c < rows[row].size()) return rows[row][c];
      return fallback;
    }
  }
  return fallback;
}

Tables ReadTables(const std::filesystem::path& folder) {
  Tables t;
  CsvTable cats = ReadCsv(folder / "CatData_Cat.csv");
  for (size_t r = 0; r < cats.rows.size(); ++r) {
    CatRow row;
    row.id = ToInt(cats.Cell(r, "ID"), 0);
    // Skips rows whose ID is missing, not a number or 0.
    if (row.id == 0) continue;
    row.grade = ToInt(cats.Cell(r, "Grade"), 0);
    row.anims = cats.Cell(r, "Anims");
    row.look = cats.Cell(r, "Look");
    // NONE becomes an empty string here, whereas an object's tint below keeps the word for its
    // reader to handle.
    if (row.anims == "NONE") row.anims.clear();
    if (row.look == "NONE") row.look.clear();
    t.cats.push_back(row);
  }
  CsvTable buildings = ReadCsv(folder / "CatData_Building.csv");
  for (size_t r = 0; r < buildings.rows.size(); ++r) {
    BuildingRow row;
    row.id = ToInt(buildings.Cell(r, "ID"), 0);
    if (row.id == 0) continue;
    row.sizeX = ToInt(buildings.Cell(r, "SizeX"), 1);
    row.sizeY = ToInt(buildings.Cell(r, "SizeY"), 1);
    row.productType = ToInt(buildings.Cell(r, "ProductType"), 0);
    row.art = buildings.Cell(r, "Art");
    t.buildings.push_back(row);
  }
  CsvTable objects = ReadCsv(folder / "CatData_Object.csv");
  for (size_t r = 0; r < objects.rows.size(); ++r) {
    ObjectRow row;
    row.id = ToInt(objects.Cell(r, "ID"), 0);
    if (row.id == 0) continue;
    row.sizeX = ToInt(objects.Cell(r, "SizeX"), 1);
    row.sizeY = ToInt(objects.Cell(r, "SizeY"), 1);
    row.art = objects.Cell(r, "Art");
    row.tint = objects.Cell(r, "Tint");
    t.objects.push_back(row);
  }
  return t;
}

// Splits each word at its first equals sign, so "a=b=c" gives a the value "b=c". Words without one
// are ignored, and a repeated key keeps its last value.
std::map<std::string, std::string> ParseLook(const std::string& text) {
  std::map<std::string, std::string> out;
  for (const std::string& word : Words(text)) {
    size_t eq = word.find('=');
    if (eq == std::string::npos) continue;
    out[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return out;
}

// Any run of whitespace separates words, so no empty ones are returned.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

}  // namespace art
