#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/io/Json.h"

class GameObject;

// The scene as a script or a developer sees it: the shown objects in
// hierarchy order (parents before children) with the window rectangle each
// covers, objects found by name, and the whole of it as a JSON document.
//
// Window pixels count from the top-left corner, as in a screenshot. An
// object's rectangle is its picture's through the main camera, or its
// interface rectangle; an object that draws neither takes the union of its
// children's, and has none if they draw nothing either.
class SceneInspector {
 public:
  struct Shown {
    GameObject* object;
    std::optional<Rect> screen;  // x, y: left, top
  };
  static std::vector<Shown> ShownObjects();
  // One shown object's window rectangle (as ShownObjects gives it).
  static std::optional<Rect> ScreenRect(const GameObject& object);

  // Whether the object is called name, carries a component of class name, or
  // has a path that ends with name ("DiaDraw/BtnOne").
  static bool Matches(const GameObject& object, std::string_view name);
  // The index-th (from 1) shown object that matches name, or null.
  static GameObject* Find(std::string_view name, int index = 1);
  // Where to press an object: the centre of its window rectangle, or where
  // its position lies on the window when it draws nothing.
  static std::optional<Vector2> ScreenPoint(const GameObject& object);
  // A garden point through the main camera, in window pixels.
  static std::optional<Vector2> WorldToWindow(Vector2 world);

  // {"time", "window", "camera", "objects": [...]}, as the README describes.
  static Json Dump();
  static Json Number(float value);
};
