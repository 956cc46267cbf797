#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

// A point that a command presses: screen pixels from the top-left corner
// ("X Y"), a garden point in world units through the main camera ("w:X,Y"),
// or the on-screen centre of the K-th shown object called NAME, carrying a
// component of class NAME, or whose path ends with NAME ("@NAME", "@NAME#K").
struct ScriptPoint {
  enum Kind { Screen, World, Named } kind = Screen;
  Vector2 at{};
  std::string name;
  int index = 1;
  // As written in the script: "@btnBuy#2", "w:1.5,-3", "10 20".
  std::string Describe() const;
};

// A scripted run: one command per line, '#' at the start of a line or after a
// space starts a comment. P is a point (see ScriptPoint).
//   wait SECONDS            run frames for that long
//   tap P                   press and release at a point
//   press P / release P
//   drag P1 P2 SECONDS
//   stroke P1 P2 ... Pn SECONDS   press at P1, move through every point, release at Pn
//   wait-for @NAME[#K] SECONDS    run frames until such an object is shown
//   wheel DELTA             notches, positive zooms in
//   key NAME [SECONDS]      press a key for a frame, or hold it that long:
//                           escape, F3, F4, F11, F12, left|a, right|d, up|w, down|s, plus, minus
//   type TEXT               type into the field that has the keyboard; "type $NAME"
//                           types the environment variable NAME (a password stays out of the script)
//   clock +SECONDS          move the wall clock forward (-SECONDS: back)
//   camera SIZE [X Y | w:X,Y | @NAME[#K]]   the main camera's size (and where it looks, in garden units)
//   screenshot FILE.png
//   dump FILE.json          the shown objects and where they are
//   quit
struct ScriptCommand {
  enum Kind {
    Wait,
    Tap,
    Press,
    Release,
    Drag,
    Stroke,
    WaitFor,
    Wheel,
    Key,
    Type,
    Clock,
    Camera,
    Screenshot,
    Dump,
    Quit
  } kind;
  std::vector<ScriptPoint> points;
  std::vector<float> numbers;
  std::string text;
  KeyCode key = KeyCode::Escape;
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
