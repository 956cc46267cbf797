/*
 * Collects pointer, wheel, key and text input in one shared InputState and answers questions about
 * the current frame from it. The feeding calls change the state at once, and accepted pointer
 * calls also append to an event list. EndFrame must run after the game has read a frame: it drops
 * lifted pointers, one-frame flags, typed text and events, but keeps held keys. Nothing here
 * locks, so feeding and reading belong on one thread.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace {

struct Pointer {
  int id;
  Vector2 position;
  // Where the pointer was at the last EndFrame, or where it went down if that was later; GetTouch
  // measures its delta from here.
  Vector2 lastPosition;
  TouchPhase phase;
};

struct InputState {
  std::vector<Pointer> pointers;
  std::vector<Input::PointerEvent> events;
  Vector2 mouse{};
  bool buttonDown = false, buttonUp = false;
  float wheel = 0.0f;
  // Pressed this frame, and held, per KeyCode.
  bool keyDown[int(KeyCode::Count)] = {};
  bool keyHeld[int(KeyCode::Count)] = {};
  std::string typed;
  int erased = 0;
};

InputState& S() {
  static InputState s;
  return s;
}

// The result points into the vector, so it holds only until a pointer is added or EndFrame or
// Reset runs.
Pointer* FindPointer(int id) {
  for (auto& p : S().pointers)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace

// A pointer lifted this frame still counts in this frame, as a touch does.
int Input::touchCount() { return int(S().pointers.size()); }

Touch Input::GetTouch(int index) {
  auto& ps = S().pointers;
  if (index < 0 || index >= int(ps.size())) return Touch{};
  const Pointer& p = ps[size_t(index)];
  return Touch{p.id, p.position, p.position - p.lastPosition, p.phase};
}

Vector3 Input::mousePosition() { return Vector3(S().mouse); }

bool Input::GetMouseButton(int button) {
  if (button != 0) return false;
  Pointer* p = FindPointer(0);
  // A lifted pointer stays in the list until EndFrame, so finding it is not enough and the phase
  // has to be checked too.
  return p && p->phase != TouchPhase::Ended && p->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().buttonDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().buttonUp; }

float Input::GetAxis(const std::string& name) { return name == "Mouse ScrollWheel" ? S().wheel : 0.0f; }

bool Input::GetKeyDown(KeyCode key) { return key < KeyCode::Count && S().keyDown[int(key)]; }
bool Input::GetKey(KeyCode key) { return key < KeyCode::Count && S().keyHeld[int(key)]; }

void Input::PointerDown(int id, Vector2 screen) {
  InputState& s = S();
  if (Pointer* p = FindPointer(id)) {
    // An id still in the list, such as one lifted and pressed again within a frame, is reused;
    // setting both positions gives it a delta of zero.
    p->position = p->lastPosition = screen;
    p->phase = TouchPhase::Began;
  } else {
    s.pointers.push_back(Pointer{id, screen, screen, TouchPhase::Began});
  }
  if (id == 0) {
    s.mouse = screen;
    s.buttonDown = true;
  }
  s.events.push_back({PointerEvent::Down, id, screen});
}

void Input::PointerMove(int id, Vector2 screen) {
  InputState& s = S();
  if (id == 0) s.mouse = screen;
  if (Pointer* p = FindPointer(id)) {
    p->position = screen;
    // Began has to outlast a move in the same frame, or a reader would miss the press.
    if (p->phase == TouchPhase::Stationary) p->phase = TouchPhase::Moved;
    s.events.push_back({PointerEvent::Move, id, screen});
  }
}

void Input::PointerUp(int id, Vector2 screen) {
  InputState& s = S();
  if (id == 0) {
    s.mouse = screen;
    s.buttonUp = true;
  }
  if (Pointer* p = FindPointer(id)) {
    p->position = screen;
    p->phase = TouchPhase::Ended;
    s.events.push_back({PointerEvent::Up, id, screen});
  }
}

void Input::Wheel(float notches) { S().wheel += notches * 0.1f; }

void Input::KeyDown(KeyCode key) {
  if (key >= KeyCode::Count) return;
  S().keyDown[int(key)] = true;
  S().keyHeld[int(key)] = true;
}

void Input::KeyUp(KeyCode key) {
  if (key < KeyCode::Count) S().keyHeld[int(key)] = false;
}

void Input::TypeText(const std::string& utf8) { S().typed += utf8; }

// An erase after typed text takes back its last character.
void Input::EraseText() {
  std::string& typed = S().typed;
  if (typed.empty()) {
    ++S().erased;
    return;
  }
  while (!typed.empty() && (static_cast<unsigned char>(typed.back()) & 0xC0) == 0x80) typed.pop_back();
  // The loop has removed the trailing continuation bytes, so this takes the lead byte: for C3 A9,
  // A9 goes above and C3 here.
  if (!typed.empty()) typed.pop_back();
}

const std::string& Input::TypedText() { return S().typed; }

int Input::ErasedCount() { return S().erased; }

void Input::EndFrame() {
  InputState& s = S();
  s.typed.clear();
  s.erased = 0;
  // Has to come before the phases are reset, since Ended is what marks a pointer for removal.
  std::erase_if(s.pointers, [](const Pointer& p) { return p.phase == TouchPhase::Ended; });
  for (auto& p : s.pointers) {
    p.lastPosition = p.position;
    p.phase = TouchPhase::Stationary;
  }
  s.events.clear();
  s.buttonDown = s.buttonUp = false;
  s.wheel = 0.0f;
  for (bool& down : s.keyDown) down = false;
}

void Input::Reset() { S() = InputState{}; }

const std::vector<Input::PointerEvent>& Input::FrameEvents() { return S().events; }
