#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "startup/CsvDialect.h"

// The reader of the game's comma-separated tables. A table's first line names
// its columns; every further line is one record. A record class lists its
// fields once, in declaration order, in a static Fields() returning a tuple
// of CsvField; each field is filled from the column that carries its name.
//
// Cells are plain (up to the next comma) or delimited by [ ], { } or double
// quotes, in which case commas inside belong to the cell. "NONE" is an empty
// text and the two characters \n inside a text are a line break. Bad table
// data stops the game: ReadCSV and LoadCSV throw StartupError with the table,
// the row, the column and the cell.

// One field of a record class as the reader sees it: its column name and member.
template <class T, class M>
struct CsvField {
  std::string_view name;
  M T::*member;
};
// Spelled out for compilers without deduction for aggregates.
template <class T, class M>
CsvField(std::string_view, M T::*) -> CsvField<T, M>;

// The member names of an enumeration, for enumeration fields. Specialise as
//   template <> struct CsvEnum<eItem> {
//     static constexpr std::array<std::pair<std::string_view, eItem>, 2> members{
//         {{"fish", eItem::fish}, {"elixir", eItem::elixir}}};
//   };
// A cell holds a member's name or its number.
template <class E>
struct CsvEnum;

namespace csv {

// What a read saw of a table's shape, for a caller that insists on one: the
// reader itself lets a field without a column keep its default and ignores
// cells beyond the header.
struct Shape {
  bool found = false;                       // the table asset was there
  std::vector<std::string> missingColumns;  // fields without a column of their name
  int rows = 0;                             // data rows
  int extraCellRow = 0;                     // the first data row with more cells than the header (0: none)
  int headerColumns = 0;
  std::string extraCell;  // its first cell beyond the header
};

// Where a conversion failed, for the message.
struct Place {
  std::string_view table;
  int row;  // 1-based data row
  std::string_view line;
  bool lastRow;
};
[[noreturn]] void ThrowRowError(const Place& place, const std::string& problem);
[[noreturn]] void ThrowCellError(const Place& place, std::string_view column, int columnIndex, std::string_view cell,
                                 const std::string& problem);
// A missing table: logs "wrong path " and the path.
void LogWrongPath(const std::string& path);
std::optional<std::string> LoadTableText(const std::string& path);

template <class>
inline constexpr bool kUnsupported = false;

template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// Converts one cell (or one element of an array cell) into a value; returns
// what is wrong with it, or nothing. `element` selects the array-element rule
// for texts (no "NONE").
template <class M>
std::optional<std::string> Convert(std::string_view cell, M& out, bool element) {
  if constexpr (std::is_same_v<M, std::string>) {
    if (!element && cell == "NONE") {
      out.clear();
    } else {
      out = Unescape(cell);
    }
    return std::nullopt;
  } else if constexpr (std::is_same_v<M, bool>) {
    if (ParseBool(cell, out)) return std::nullopt;
    return std::string("is not True or False");
  } else if constexpr (std::is_same_v<M, int>) {
    if (ParseInt(cell, out)) return std::nullopt;
    return std::string("is not a whole number");
  } else if constexpr (std::is_same_v<M, float>) {
    if (ParseFloat(cell, out)) return std::nullopt;
    return std::string("is not a number");
  } else if constexpr (std::is_same_v<M, double>) {
    if (ParseDouble(cell, out)) return std::nullopt;
    return std::string("is not a number");
  } else if constexpr (std::is_enum_v<M>) {
    std::string_view name = Trim(cell);
    for (const auto& [memberName, value] : CsvEnum<M>::members) {
      if (memberName == name) {
        out = value;
        return std::nullopt;
      }
    }
    int number = 0;
    if (ParseInt(name, number)) {
      for (const auto& member : CsvEnum<M>::members) {
        if (static_cast<int>(member.second) == number) {
          out = member.second;
          return std::nullopt;
        }
      }
    }
    std::string names;
    for (const auto& member : CsvEnum<M>::members) names += (names.empty() ? "" : ", ") + std::string(member.first);
    return "is not one of " + names;
  } else if constexpr (IsVector<M>::value) {
    using E = typename M::value_type;
    std::vector<std::string_view> pieces;
    try {
      SplitCells(cell, pieces);
    } catch (const CsvSyntaxError& e) {
      return std::string(e.what());
    }
    out.clear();
    out.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      E value{};
      if (auto problem = Convert<E>(pieces[i], value, true)) {
        return "has element " + std::to_string(i + 1) + " " + Quoted(pieces[i]) + " that " + *problem;
      }
      out.push_back(std::move(value));
    }
    return std::nullopt;
  } else {
    static_assert(kUnsupported<M>, "the table reader has no conversion for this field type");
  }
}

template <class T, class Fields, std::size_t... I>
void ReadRow(const Fields& fields, const std::array<int, sizeof...(I)>& columns,
             const std::vector<std::string_view>& header, const std::vector<std::string_view>& cells, T& record,
             const Place& place, std::index_sequence<I...>) {
  auto one = [&](const auto& field, int column) {
    if (column < 0) return;
    if (static_cast<std::size_t>(column) >= cells.size()) {
      ThrowRowError(place, "has no cell for column " + std::string(header[static_cast<std::size_t>(column)]) +
                               " (column " + std::to_string(column + 1) + "): it has only " +
                               std::to_string(cells.size()) + " cells");
    }
    std::string_view cell = cells[static_cast<std::size_t>(column)];
    if (auto problem = Convert(cell, record.*(field.member), false)) {
      ThrowCellError(place, field.name, column, cell, *problem);
    }
  };
  (one(std::get<I>(fields), columns[I]), ...);
}

}  // namespace csv

// Reads a table text into one record per data row, in row order. `table`
// names the table in error messages. Throws StartupError for bad data.
template <class T>
std::vector<T> ReadCSV(std::string_view text, std::string_view table, csv::Shape* shape = nullptr) {
  constexpr auto fields = T::Fields();
  constexpr std::size_t kFields = std::tuple_size_v<decltype(fields)>;

  const std::string prepared = csv::PrepareText(text);
  std::vector<std::string_view> lines;
  csv::SplitAt(prepared, '\n', lines);
  const std::size_t count = lines.size() - 2;  // the appended line break adds one piece

  std::vector<std::string_view> header;
  csv::SplitAt(lines[0], ',', header);

  // A field takes the column at its own position when that column has its
  // name, else the first column with its name; without one it keeps its default.
  std::array<int, kFields> columns{};
  std::size_t position = 0;
  std::apply(
      [&](const auto&... field) {
        auto find = [&](std::string_view name) {
          if (position < header.size() && header[position] == name) return static_cast<int>(position);
          for (std::size_t j = 0; j < header.size(); ++j) {
            if (header[j] == name) return static_cast<int>(j);
          }
          return -1;
        };
        ((columns[position] = find(field.name), ++position), ...);
      },
      fields);
  if (shape) {
    shape->found = true;
    shape->rows = static_cast<int>(count);
    shape->headerColumns = static_cast<int>(header.size());
    std::size_t f = 0;
    auto note = [&](const auto& field) {
      if (columns[f++] < 0) shape->missingColumns.emplace_back(field.name);
    };
    std::apply([&](const auto&... field) { (note(field), ...); }, fields);
  }

  std::vector<T> records;
  records.reserve(count);
  std::vector<std::string_view> cells;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string line = csv::ReplaceQuotes(lines[i + 1]);
    const csv::Place place{table, static_cast<int>(i + 1), line, i + 1 == count};
    try {
      csv::SplitCells(line, cells);
    } catch (const CsvSyntaxError& e) {
      csv::ThrowRowError(place, e.what());
    }
    if (shape && !shape->extraCellRow && cells.size() > header.size()) {
      shape->extraCellRow = static_cast<int>(i + 1);
      shape->extraCell = std::string(cells[header.size()]);
    }
    T& record = records.emplace_back();
    csv::ReadRow(fields, columns, header, cells, record, place, std::make_index_sequence<kFields>{});
  }
  return records;
}

// Reads the table asset at path (a resource path such as "CsvFiles/CatData_Cat")
// into output. A missing asset logs "wrong path " and the path, leaves output
// empty and returns false. Throws StartupError for bad data.
template <class T>
bool LoadCSV(std::vector<T>& output, const std::string& path, csv::Shape* shape = nullptr) {
  output.clear();
  std::optional<std::string> text = csv::LoadTableText(path);
  if (!text) {
    csv::LogWrongPath(path);
    return false;
  }
  output = ReadCSV<T>(*text, path, shape);
  return true;
}
