#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The dialect of the game's comma-separated tables, shared by the table reader
// and the art generator: cells are plain (up to the next comma) or delimited
// by [ ], { } or double quotes, in which case commas inside belong to the cell.

// A delimited cell that is not closed, or is followed by something other than
// a comma.
class CsvSyntaxError : public std::runtime_error {
 public:
  explicit CsvSyntaxError(const std::string& what) : std::runtime_error(what) {}
};

// Splits one line into its cells, in order; empty cells are kept. A delimited
// cell loses its opening and closing characters. Throws CsvSyntaxError.
std::vector<std::string> GenerateLineSplit(std::string_view currentLine);

namespace csv {

// GenerateLineSplit into views of line.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells);
// The text without a leading byte order mark, with one line break appended
// and every CR LF (or lone CR) made LF.
std::string PrepareText(std::string_view text);
// Pieces between LFs, empty ones kept.
void SplitAt(std::string_view text, char separator, std::vector<std::string_view>& pieces);
// The five quote replacements made on a data row before it is split.
std::string ReplaceQuotes(std::string_view line);
// "\\n" (backslash, n) made a line break.
std::string Unescape(std::string_view text);

bool ParseInt(std::string_view text, int& value);
bool ParseFloat(std::string_view text, float& value);
bool ParseDouble(std::string_view text, double& value);
bool ParseBool(std::string_view text, bool& value);
std::string_view Trim(std::string_view text);
std::string Quoted(std::string_view text);

}  // namespace csv
