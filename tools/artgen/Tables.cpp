#include "Tables.h"

#include <fstream>
#include <sstream>

namespace art {

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

int ToInt(const std::string& s, int fallback) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    return used == s.size() ? v : fallback;
  } catch (...) {
    return fallback;
  }
}

}  // namespace

std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> cells;
  if (line.find_first_of("\"[]{}") == std::string::npos) {
    size_t start = 0;
    while (true) {
      size_t comma = line.find(',', start);
      cells.push_back(line.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return cells;
  }
  size_t i = 0;
  while (i <= line.size()) {
    char ch = i < line.size() ? line[i] : '\0';
    if (ch == '[' || ch == '{' || ch == '"') {
      size_t end;
      if (ch == '"') {
        end = i + 1;
        while (true) {
          end = line.find('"', end);
          if (end == std::string::npos || end + 1 == line.size() || line[end + 1] == ',') break;
          ++end;
        }
      } else {
        end = line.find(ch == '[' ? ']' : '}', i + 1);
      }
      if (end == std::string::npos) end = line.size();
      cells.push_back(line.substr(i + 1, end - i - 1));
      i = end + 2;  // past the closing character and its comma
      if (end + 1 >= line.size()) break;
    } else {
      size_t comma = line.find(',', i);
      cells.push_back(line.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
      if (comma == std::string::npos) break;
      i = comma + 1;
    }
  }
  return cells;
}

CsvTable ParseCsv(const std::string& input) {
  std::string text = input;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (text.find("\r\n") != std::string::npos) ReplaceAll(text, "\r\n", "\n");
  else ReplaceAll(text, "\r", "\n");
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  CsvTable table;
  if (lines.empty()) return table;
  std::stringstream head(lines[0]);
  std::string name;
  while (std::getline(head, name, ',')) table.header.push_back(name);
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string row = lines[i];
    if (row.empty()) continue;
    ReplaceAll(row, "\"\"", "\"");
    ReplaceAll(row, "\"[", "[");
    ReplaceAll(row, "]\"", "]");
    ReplaceAll(row, "\"{", "{");
    ReplaceAll(row, "}\"", "}");
    table.rows.push_back(SplitCsvLine(row));
  }
  return table;
}

CsvTable ReadCsv(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return ParseCsv(text.str());
}

std::string CsvTable::Cell(size_t row, const std::string& column, const std::string& fallback) const {
  for (size_t c = 0; c < header.size(); ++c) {
    if (header[c] == column) {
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
    if (row.id == 0) continue;
    row.grade = ToInt(cats.Cell(r, "Grade"), 0);
    row.anims = cats.Cell(r, "Anims");
    row.look = cats.Cell(r, "Look");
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

std::map<std::string, std::string> ParseLook(const std::string& text) {
  std::map<std::string, std::string> out;
  for (const std::string& word : Words(text)) {
    size_t eq = word.find('=');
    if (eq == std::string::npos) continue;
    out[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return out;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

}  // namespace art
