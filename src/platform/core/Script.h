#pragma once

#include <optional>
#include <string>
#include <vector>

// A scripted run: one command per line, '#' starts a comment.
//   wait SECONDS            run frames for that long
//   tap X Y                 press and release at a screen point
//   press X Y / release X Y
//   drag X1 Y1 X2 Y2 SECONDS
//   wheel DELTA             notches, positive zooms in
//   key escape
//   clock +SECONDS          move the wall clock forward
//   camera SIZE [X Y]       set the main camera's size (and where it looks)
//   screenshot FILE.png
//   quit
// Points are screen pixels from the top-left corner, as in a screenshot.
struct ScriptCommand {
  enum Kind { Wait, Tap, Press, Release, Drag, Wheel, Key, Clock, Camera, Screenshot, Quit } kind;
  std::vector<float> numbers;
  std::string text;
  int line = 0;
};

class Script {
 public:
  // Parses the whole text; on a bad line returns nothing and sets error to a
  // message that names the line.
  static std::optional<Script> Parse(const std::string& text, std::string& error);
  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};
