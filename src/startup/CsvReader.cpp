/*
 * Builds the error messages of the table reader and gives its templates access to logging and
 * resources. Both throwing functions start from Where, so table and row read alike in row and cell
 * errors.
 */
#include "startup/CsvReader.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "startup/StartupError.h"

namespace csv {

namespace {
std::string Where(const Place& place) {
  return "table " + std::string(place.table) + ", row " + std::to_string(place.row) + " (line " +
         std::to_string(place.row + 1) + ")";
}
}  // namespace

void ThrowRowError(const Place& place, const std::string& problem) {
  std::string message = Where(place) + ": " + problem;
  if (place.line.empty()) {
    // PrepareText adds its own line break, so a text already ending in one gains an empty last
    // row.
    message += place.lastRow ? " (the row is empty: the table must not end with a line break)" : " (the row is empty)";
  }
  throw StartupError(message);
}

void ThrowCellError(const Place& place, std::string_view column, int columnIndex, std::string_view cell,
                    const std::string& problem) {
  std::string message = Where(place) + ", column " + std::string(column) + " (column " +
                        std::to_string(columnIndex + 1) + "): cell " + Quoted(cell) + " " + problem;
  if (place.line.empty() && place.lastRow) message += " (the row is empty: the table must not end with a line break)";
  throw StartupError(message);
}

void LogWrongPath(const std::string& path) { Log::Error("wrong path " + path); }

std::optional<std::string> LoadTableText(const std::string& path) { return Resources::LoadText(path); }

}  // namespace csv
