#pragma once

#include <string>

struct DrawList;
class GameObject;

// The developer aids drawn over the game, each off until its key turns it
// on: a readout in the top-left corner of the frame rate and the last
// frame's logic and draw time (F3), and the hierarchy highlighter (F4),
// which outlines the object under the pointer and writes its path and
// components beside it.
class DevOverlay {
 public:
  static inline bool showReadout = false;
  static inline bool showHighlighter = false;

  // The frame loop reports every frame: its real length and the time spent
  // on the game's logic and on drawing, in seconds.
  static void RecordFrame(double frameSeconds, double logicSeconds, double drawSeconds);
  // "60 fps  logic 1.2 ms  draw 3.4 ms".
  static std::string ReadoutText();
  // The object a press at the pointer would reach, or null.
  static GameObject* Highlighted();
  // "Garden/AdBox: AdBox, SpriteRenderer, CircleCollider2D".
  static std::string Describe(const GameObject& object);

  // Adds what is turned on to the end of a frame's draw list.
  static void AddTo(DrawList& out, int screenWidth, int screenHeight);
};
