#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Screen.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
// Escape is also the device's back key; F3, F4 and F12 are the developer aids'.
// Left, Right, Up and Down are the arrow keys or A, D, W and S; Plus and Minus
// either row's + (or =) and -; F11 switches full screen.
enum class KeyCode { Escape, F3, F4, F12, F11, Left, Right, Up, Down, Plus, Minus, Count };

struct Touch {
  int fingerId = 0;
  Vector2 position{};
  Vector2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

// The pointer, touch, wheel and key state of the current frame. Backends (SDL
// events, scripted runs, tests) feed it; game code reads it. Screen positions
// are pixels from the bottom-left corner, as the camera expects.
class Input {
 public:
  // Reading.
  static int touchCount();
  static Touch GetTouch(int index);
  static Vector3 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static float GetAxis(const std::string& name);  // "Mouse ScrollWheel"
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);

  // Feeding. Pointer 0 is the mouse or the first finger.
  static void PointerDown(int id, Vector2 screen);
  static void PointerMove(int id, Vector2 screen);
  static void PointerUp(int id, Vector2 screen);
  static void Wheel(float notches);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // Text typed this frame (UTF-8), and characters erased (backspace) before it.
  static void TypeText(const std::string& utf8);
  static void EraseText();
  static const std::string& TypedText();
  static int ErasedCount();
  // A text field has the keyboard: the keys that move the camera type instead.
  static inline bool typing = false;

  // The frame loop calls this after every frame: clears the one-frame flags.
  static void EndFrame();
  static void Reset();

  // Events of this frame in arrival order, for the pointer router.
  struct PointerEvent {
    enum Kind { Down, Move, Up } kind;
    int id;
    Vector2 position;
  };
  static const std::vector<PointerEvent>& FrameEvents();
};
