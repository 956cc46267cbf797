/*
 * Turns a script's text into a list of checked commands, one per line. A line loses its comment,
 * is split at white space, and its first word picks the branch that checks the rest and fills the
 * command's points, numbers or text. Parsing stops at the first bad line with an error that quotes
 * it, so no partly read script is returned. The checks here are what lets the runner index points
 * and numbers without testing their counts again.
 */
#include "platform/runtime/Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <utility>

namespace {

// The keys a script can press, by the names it writes them with (any case):
// the keyboard's own names, so "a" and "left" pan alike, and "+" or "=" is "plus".
constexpr std::pair<const char*, KeyCode> kKeyNames[] = {
    {"escape", KeyCode::Escape}, {"f3", KeyCode::F3},     {"f4", KeyCode::F4},       {"f11", KeyCode::F11},
    {"f12", KeyCode::F12},       {"left", KeyCode::Left}, {"right", KeyCode::Right}, {"up", KeyCode::Up},
    {"down", KeyCode::Down},     {"a", KeyCode::Left},    {"d", KeyCode::Right},     {"w", KeyCode::Up},
    {"s", KeyCode::Down},        {"plus", KeyCode::Plus}, {"+", KeyCode::Plus},      {"=", KeyCode::Plus},
    {"minus", KeyCode::Minus},   {"-", KeyCode::Minus},
};

bool ParseNumber(const std::string& word, float& out) {
  try {
    // used must cover the whole word, so "1.5x" is refused although stof reads 1.5 from it. stof
    // also accepts "inf" and "nan", which isfinite turns away, and it throws on words that are no
    // number or are out of range.
    size_t used = 0;
    out = std::stof(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

std::string FormatNumber(float v) {
  std::ostringstream out;
  // A stream drops trailing zeros, so 0.5 prints as 0.5 and not as 0.500000.
  out << v;
  return out.str();
}

// "@NAME" or "@NAME#K" with K a whole number from 1.
bool ParseNamed(const std::string& word, ScriptPoint& p) {
  if (word.size() < 2 || word[0] != '@') return false;
  std::string name = word.substr(1);
  // The last # splits off the index, so a name may itself contain one as long as a numeric index
  // follows.
  size_t hash = name.rfind('#');
  if (hash != std::string::npos) {
    std::string k = name.substr(hash + 1);
    // Six digits at most keep stoi within range. Signs and spaces are refused here, and an index
    // of 0 by the check further down.
    if (k.empty() || k.size() > 6 || k.find_first_not_of("0123456789") != std::string::npos) return false;
    p.index = std::stoi(k);
    name.resize(hash);
  }
  if (name.empty() || p.index < 1) return false;
  p.kind = ScriptPoint::Named;
  p.name = name;
  return true;
}

// "w:X,Y" in world units.
bool ParseWorld(const std::string& word, ScriptPoint& p) {
  if (word.rfind("w:", 0) != 0) return false;
  size_t comma = word.find(',');
  if (comma == std::string::npos) return false;
  // For "w:3,-2" the comma is at 3, so x is read from "3" and y from "-2". A failure can leave x
  // already written; ParsePoints then drops the point.
  if (!ParseNumber(word.substr(2, comma - 2), p.at.x) || !ParseNumber(word.substr(comma + 1), p.at.y)) return false;
  p.kind = ScriptPoint::World;
  return true;
}

// Reads the words [from, to) as points, each "X Y", "w:X,Y" or "@NAME[#K]";
// false unless every word belongs to a point.
bool ParsePoints(const std::vector<std::string>& w, size_t from, size_t to, std::vector<ScriptPoint>& out) {
  // The index moves by what a point uses: "100 200 @btnBuy" takes two words, then one, and gives
  // two points. A number left without a partner fails the whole range.
  for (size_t i = from; i < to;) {
    ScriptPoint p;
    if (w[i][0] == '@') {
      if (!ParseNamed(w[i], p)) return false;
      ++i;
    } else if (w[i].rfind("w:", 0) == 0) {
      if (!ParseWorld(w[i], p)) return false;
      ++i;
    } else {
      if (i + 1 >= to || !ParseNumber(w[i], p.at.x) || !ParseNumber(w[i + 1], p.at.y)) return false;
      i += 2;
    }
    out.push_back(std::move(p));
  }
  return true;
}

// A comment starts at a '#' that begins the line or follows a space, so
// "@btnBuy#2" keeps its index.
std::string WithoutComment(const std::string& raw) {
  // The cut is made before the line is split, so it applies to the text of a type command as well.
  for (size_t i = 0; i < raw.size(); ++i)
    if (raw[i] == '#' && (i == 0 || std::isspace((unsigned char)raw[i - 1]))) return raw.substr(0, i);
  return raw;
}

}  // namespace

std::string ScriptPoint::Describe() const {
  switch (kind) {
    // The index is left out when it is 1, so the result reads as a script would write it.
    case Named: return "@" + name + (index != 1 ? "#" + std::to_string(index) : "");
    case World: return "w:" + FormatNumber(at.x) + "," + FormatNumber(at.y);
    case Screen: break;
  }
  return FormatNumber(at.x) + " " + FormatNumber(at.y);
}

std::optional<Script> Script::Parse(const std::string& text, std::string& error) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // getline splits at the newline and leaves the carriage return of a Windows line ending
    // behind.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(WithoutComment(raw));
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;

    // The returned nullopt becomes Parse's own empty result, so a branch can report and leave in
    // one statement.
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(lineNo) + ": " + why + ": " + raw;
      return std::nullopt;
    };
    ScriptCommand c{};
    c.line = lineNo;
    const std::string& verb = w[0];
    auto numbers = [&](size_t count) {
      // Asks for the exact word count, so extra words are an error and not ignored. Numbers read
      // before a bad one stay in c, which is dropped when the line fails.
      if (w.size() != count + 1) return false;
      for (size_t i = 1; i <= count; ++i) {
        float v;
        if (!ParseNumber(w[i], v)) return false;
        c.numbers.push_back(v);
      }
      return true;
    };
    // Points, then a last word of seconds (not below 0).
    auto pointsThenSeconds = [&](size_t minPoints, size_t maxPoints) {
      float seconds;
      if (w.size() < 3 || !ParseNumber(w.back(), seconds) || seconds < 0) return false;
      // In "drag 10 20 @btnBuy 0.5" the last word is the time and the three before it make two
      // points. Taking the time off first keeps it from being read as a coordinate.
      if (!ParsePoints(w, 1, w.size() - 1, c.points)) return false;
      c.numbers.push_back(seconds);
      return c.points.size() >= minPoints && c.points.size() <= maxPoints;
    };
    auto fileWithExtension = [&](const std::string& ext) {
      // The name must be longer than the extension, so ".png" alone is refused, and the match is
      // case-sensitive.
      return w.size() == 2 && w[1].size() > ext.size() && w[1].compare(w[1].size() - ext.size(), ext.size(), ext) == 0;
    };
    if (verb == "wait") {
      c.kind = ScriptCommand::Wait;
      if (!numbers(1) || c.numbers[0] < 0) return fail("wait takes seconds");
    } else if (verb == "tap" || verb == "press" || verb == "release") {
      c.kind = verb == "tap" ? ScriptCommand::Tap : verb == "press" ? ScriptCommand::Press : ScriptCommand::Release;
      if (!ParsePoints(w, 1, w.size(), c.points) || c.points.size() != 1)
        return fail(verb + " takes a point: X Y, w:X,Y or @NAME[#K]");
    } else if (verb == "drag") {
      c.kind = ScriptCommand::Drag;
      if (!pointsThenSeconds(2, 2)) return fail("drag takes two points and SECONDS");
    } else if (verb == "stroke") {
      c.kind = ScriptCommand::Stroke;
      // SIZE_MAX leaves the number of points without an upper limit.
      if (!pointsThenSeconds(2, SIZE_MAX)) return fail("stroke takes two or more points and SECONDS");
    } else if (verb == "wait-for") {
      c.kind = ScriptCommand::WaitFor;
      if (!pointsThenSeconds(1, 1) || c.points[0].kind != ScriptPoint::Named)
        return fail("wait-for takes @NAME[#K] and SECONDS");
    } else if (verb == "wheel") {
      c.kind = ScriptCommand::Wheel;
      if (!numbers(1)) return fail("wheel takes a delta");
    } else if (verb == "key") {
      c.kind = ScriptCommand::Key;
      std::string key = w.size() >= 2 ? w[1] : "";
      // The cast matters because tolower is undefined for negative values, which a plain char can
      // hold.
      for (char& ch : key) ch = char(std::tolower((unsigned char)ch));
      const auto* named =
          std::find_if(std::begin(kKeyNames), std::end(kKeyNames), [&](const auto& k) { return key == k.first; });
      float held = 0.0f;
      // The lookup comes first in the test, and named is read below only once ok holds, since
      // end() points at no entry.
      bool ok =
          named != std::end(kKeyNames) && (w.size() == 2 || (w.size() == 3 && ParseNumber(w[2], held) && held >= 0));
      if (!ok)
        return fail(
            "key takes escape, F3, F4, F11, F12, left, right, up, down, w, a, s, d, plus (+, =) or minus (-), then "
            "SECONDS to hold it");
      c.text = key;
      c.key = named->second;
      // Without a hold time the numbers stay empty, which the runner takes as 0 seconds and so a
      // single frame.
      if (w.size() == 3) c.numbers.push_back(held);
    } else if (verb == "type") {
      c.kind = ScriptCommand::Type;
      if (w.size() < 2) return fail("type takes TEXT or $NAME");
      // The words are joined again with single spaces, so a run of spaces in the script becomes
      // one.
      for (size_t i = 1; i < w.size(); ++i) c.text += (i > 1 ? " " : "") + w[i];
    } else if (verb == "clock") {
      c.kind = ScriptCommand::Clock;
      float v;
      // +SECONDS forward, -SECONDS back (as a player setting the device's clock back).
      if (w.size() != 2 || w[1].size() < 2 || (w[1][0] != '+' && w[1][0] != '-') || !ParseNumber(w[1].substr(1), v) ||
          v < 0)
        return fail("clock takes +SECONDS or -SECONDS");
      // The sign is split off before parsing, so "-90" is read as 90 and negated here, while "+-5"
      // fails the test for values below 0.
      c.numbers.push_back(w[1][0] == '-' ? -v : v);
    } else if (verb == "camera") {
      c.kind = ScriptCommand::Camera;
      // X Y here are garden units; w:X,Y and @NAME[#K] say where to look too.
      float size;
      bool ok = w.size() >= 2 && ParseNumber(w[1], size) && size > 0;
      if (ok && w.size() == 3) {
        // One word after the size has to be w:X,Y or a name; a lone number fails in ParsePoints
        // for want of its y.
        ok = ParsePoints(w, 2, 3, c.points) && c.points[0].kind != ScriptPoint::Screen;
        c.numbers.push_back(size);
      } else if (ok) {
        // numbers() reads from the first word again, size included, so the size is the first
        // number in both forms. Four words give SIZE X Y as three numbers; other lengths are
        // refused.
        ok = w.size() == 2 ? numbers(1) : numbers(3);
      }
      if (!ok) return fail("camera takes SIZE, SIZE X Y, SIZE w:X,Y or SIZE @NAME[#K]");
    } else if (verb == "screenshot") {
      c.kind = ScriptCommand::Screenshot;
      if (!fileWithExtension(".png")) return fail("screenshot takes FILE.png");
      c.text = w[1];
    } else if (verb == "dump") {
      c.kind = ScriptCommand::Dump;
      if (!fileWithExtension(".json")) return fail("dump takes FILE.json");
      c.text = w[1];
    } else if (verb == "quit") {
      c.kind = ScriptCommand::Quit;
      if (w.size() != 1) return fail("quit takes nothing");
    } else {
      return fail("unknown command '" + verb + "'");
    }
    script.commands_.push_back(std::move(c));
  }
  // An empty script, or one with nothing but comments, is valid and has no commands.
  return script;
}
