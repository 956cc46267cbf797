/*
 * Turns raw table text into lines, lines into cells, and cells into numbers or flags. For a table,
 * PrepareText runs first, SplitAt cuts the lines, ReplaceQuotes rewrites a data row, SplitCells
 * cuts it, and the Parse functions convert the cells. SplitAt, SplitCells and Trim give views into
 * the text passed in, so that text must outlive them. A failed parse returns false and leaves the
 * caller's value as it was, while a badly delimited cell throws.
 */
#include "startup/CsvDialect.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// Works in one pass from left to right and does not search its own replacements again, so four
// quotes halved become two, not one. The searched text must not be empty, or the loop would never
// advance.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) return;
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  while (at != std::string::npos) {
    result.append(text, start, at - start);
    result.append(to);
    start = at + from.size();
    at = text.find(from, start);
  }
  result.append(text, start, std::string::npos);
  text = std::move(result);
}

// A leading '+' is accepted as the table tools write it; from_chars does not.
std::string_view NumberText(std::string_view text) {
  text = csv::Trim(text);
  // A lone "+" stays and fails to parse, and so does "+-5", which would otherwise pass as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <class F>
bool ParseReal(std::string_view text, F& value) {
  text = NumberText(text);
  if (text.empty()) return false;
  F parsed{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
  // The end check refuses trailing text such as "12abc". from_chars also reads "inf" and "nan",
  // which the last test turns down.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

std::vector<std::string> GenerateLineSplit(std::string_view currentLine) {
  std::vector<std::string_view> views;
  csv::SplitCells(currentLine, views);
  return std::vector<std::string>(views.begin(), views.end());
}

namespace csv {

// Gives one piece more than there are separators, so an empty text yields one empty piece.
void SplitAt(std::string_view text, char separator, std::vector<std::string_view>& pieces) {
  pieces.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
  // Without any delimiter character, a cut at each comma gives the same cells as the scan below.
  if (line.find_first_of("\"[]{}") == std::string_view::npos) {
    SplitAt(line, ',', cells);
    return;
  }
  cells.clear();
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (true) {
    // After a trailing comma i equals n. The zero character then leads to the plain branch, which
    // adds the empty last cell: "[1]," gives "1" and "".
    const char open = i < n ? line[i] : '\0';
    if (open == '[' || open == '{' || open == '"') {
      std::size_t close = std::string_view::npos;
      char closing = open;
      if (open == '[') {
        closing = ']';
        // Brackets do not nest: the first closing one ends the cell.
        close = line.find(']', i + 1);
      } else if (open == '{') {
        closing = '}';
        close = line.find('}', i + 1);
      } else {
        // The first later quote that ends the line or stands before a comma.
        for (std::size_t at = line.find('"', i + 1); at != std::string_view::npos; at = line.find('"', at + 1)) {
          // Quotes inside the text survive this test: "say "hi" now",5 gives the cells say "hi"
          // now and 5.
          if (at + 1 == n || line[at + 1] == ',') {
            close = at;
            break;
          }
        }
      }
      if (close == std::string_view::npos) {
        throw CsvSyntaxError(std::string("the cell at character ") + std::to_string(i + 1) + " opens with " + open +
                             " and is never closed");
      }
      cells.push_back(line.substr(i + 1, close - i - 1));
      const std::size_t after = close + 1;
      if (after == n) return;
      if (line[after] != ',') {
        throw CsvSyntaxError(std::string("the cell at character ") + std::to_string(i + 1) +
                             " has text after its closing " + closing);
      }
      i = after + 1;
    } else {
      const std::size_t comma = line.find(',', i);
      if (comma == std::string_view::npos) {
        cells.push_back(line.substr(i));
        return;
      }
      cells.push_back(line.substr(i, comma - i));
      i = comma + 1;
    }
  }
}

std::string PrepareText(std::string_view text) {
  // Spreadsheet exports often begin with a byte order mark; it is no part of the first column's name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string prepared;
  prepared.reserve(text.size() + 1);
  prepared.append(text);
  // Ensures at least two pieces when split at line breaks, which ReadCSV relies on when it
  // subtracts 2 for its row count. A header and one row give three pieces, hence one row.
  prepared.push_back('\n');
  // CR LF has to go as a pair; changing its CR alone would leave two breaks and an empty row
  // between lines.
  if (prepared.find("\r\n") != std::string::npos) {
    ReplaceAll(prepared, "\r\n", "\n");
  } else if (prepared.find('\r') != std::string::npos) {
    for (char& c : prepared) {
      if (c == '\r') c = '\n';
    }
  }
  return prepared;
}

std::string ReplaceQuotes(std::string_view line) {
  std::string result(line);
  if (result.find('"') == std::string::npos) return result;
  // Doubled quotes are halved before the outer quotes around a bracket go. A cell exported as
  // "[1,2]" ends as [1,2], which SplitCells then keeps as one cell despite its comma.
  ReplaceAll(result, "\"\"", "\"");
  ReplaceAll(result, "\"[", "[");
  ReplaceAll(result, "]\"", "]");
  ReplaceAll(result, "\"{", "{");
  ReplaceAll(result, "}\"", "}");
  return result;
}

std::string Unescape(std::string_view text) {
  std::string result(text);
  ReplaceAll(result, "\\n", "\n");
  return result;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool ParseInt(std::string_view text, int& value) {
  text = NumberText(text);
  if (text.empty()) return false;
  int parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // "12.5" stops at the point and fails the end check; a number beyond the range of int fails
  // through ec.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

// The range is that of the target type: 1e39 fails here but passes ParseDouble.
bool ParseFloat(std::string_view text, float& value) { return ParseReal(text, value); }

bool ParseDouble(std::string_view text, double& value) { return ParseReal(text, value); }

bool ParseBool(std::string_view text, bool& value) {
  text = Trim(text);
  // Only the cell is lowered, so the word passed in must already be in lower case.
  auto equals = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (equals("true")) {
    value = true;
    return true;
  }
  if (equals("false")) {
    value = false;
    return true;
  }
  return false;
}

std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 60;
  if (text.size() > kLongest) return "\"" + std::string(text.substr(0, kLongest)) + "...\"";
  return "\"" + std::string(text) + "\"";
}

}  // namespace csv
