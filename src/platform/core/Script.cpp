/*
 * Turns script text into a list of commands, one per line, without running any of them. Parse
 * strips comments, splits each line into words, and lets the first word choose how the others are
 * checked. The first bad line ends the parse with an error message and no script, so a caller
 * never gets a partial one.
 */
#include "platform/core/Script.h"

#include <cmath>
#include <sstream>

namespace {

// stof accepts a number followed by other text, as well as "nan" and "inf"; the length and
// isfinite tests reject those. Its exceptions, for no number or one out of range, become false.
bool ParseNumber(const std::string& word, float& out) {
  try {
    size_t used = 0;
    out = std::stof(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, std::string& error) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // The word split would skip this character anyway; removing it keeps it out of the error text,
    // which quotes raw.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A '#' starts a comment even inside a word; without one, find gives npos and the whole line
    // is kept.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;

    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(lineNo) + ": " + why + ": " + raw;
      return std::nullopt;
    };
    ScriptCommand c{};
    c.line = lineNo;
    const std::string& verb = w[0];
    // Demands exactly count words after the verb. Callers test its result first, because c.numbers
    // may be short or empty after a failure.
    auto numbers = [&](size_t count) {
      if (w.size() != count + 1) return false;
      for (size_t i = 1; i <= count; ++i) {
        float v;
        if (!ParseNumber(w[i], v)) return false;
        c.numbers.push_back(v);
      }
      return true;
    };
    if (verb == "wait") {
      c.kind = ScriptCommand::Wait;
      if (!numbers(1) || c.numbers[0] < 0) return fail("wait takes seconds");
    } else if (verb == "tap" || verb == "press" || verb == "release") {
      c.kind = verb == "tap" ? ScriptCommand::Tap : verb == "press" ? ScriptCommand::Press : ScriptCommand::Release;
      if (!numbers(2)) return fail(verb + " takes X Y");
    } else if (verb == "drag") {
      c.kind = ScriptCommand::Drag;
      if (!numbers(5) || c.numbers[4] < 0) return fail("drag takes X1 Y1 X2 Y2 SECONDS");
    } else if (verb == "wheel") {
      c.kind = ScriptCommand::Wheel;
      if (!numbers(1)) return fail("wheel takes a delta");
    } else if (verb == "key") {
      c.kind = ScriptCommand::Key;
      if (w.size() != 2 || w[1] != "escape") return fail("key takes escape");
      c.text = w[1];
    } else if (verb == "clock") {
      c.kind = ScriptCommand::Clock;
      float v;
      // "+30" gives 30, while "+-5" parses as -5 and is refused by the last test.
      if (w.size() != 2 || w[1].size() < 2 || w[1][0] != '+' || !ParseNumber(w[1].substr(1), v) || v < 0)
        return fail("clock takes +SECONDS");
      c.numbers.push_back(v);
    } else if (verb == "camera") {
      c.kind = ScriptCommand::Camera;
      bool ok = w.size() == 2 ? numbers(1) : numbers(3);
      if (!ok || c.numbers[0] <= 0) return fail("camera takes SIZE, or SIZE X Y");
    } else if (verb == "screenshot") {
      c.kind = ScriptCommand::Screenshot;
      // At least one character must precede ".png"; testing the size first also keeps size() - 4
      // from wrapping around.
      if (w.size() != 2 || w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png")
        return fail("screenshot takes FILE.png");
      c.text = w[1];
    } else if (verb == "quit") {
      // Later lines are still parsed, so an error after quit fails the script too.
      c.kind = ScriptCommand::Quit;
      if (w.size() != 1) return fail("quit takes nothing");
    } else {
      return fail("unknown command '" + verb + "'");
    }
    script.commands_.push_back(std::move(c));
  }
  // Text with no commands gives an empty script, not an error.
  return script;
}
