#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/LayoutGroup.h"
#include "platform/render/ui/Text.h"

// Small builders for interface objects, so that a panel's layout reads like a
// description of the panel. Units are those of the 1080 x 2340 reference
// layout; y grows upwards, as in the toolkit.
namespace UiKit {

// Anchor points of a parent's rectangle.
inline constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vector2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// Where an element sits: anchored at a point of its parent, placed by the
// same point of itself unless a pivot is given.
struct Place {
  Vector2 anchor = kCentre;
  Vector2 pos{};
  Vector2 size{100, 100};
  Vector2 pivot{-1, -1};
};
inline Place At(Vector2 anchor, Vector2 pos, Vector2 size) { return {anchor, pos, size, anchor}; }
inline Place At(Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot) { return {anchor, pos, size, pivot}; }

// The game's soft palette.
namespace Palette {
inline constexpr Color kInk = Color::FromRGBA8(92, 58, 41);        // dark brown text
inline constexpr Color kSoftInk = Color::FromRGBA8(140, 100, 80);  // secondary text
inline constexpr Color kCream = Color::FromRGBA8(255, 248, 234);
inline constexpr Color kWhite = Color::FromRGBA8(255, 255, 255);
inline constexpr Color kShadow = Color::FromRGBA8(70, 40, 30, 150);
inline constexpr Color kDim = Color::FromRGBA8(40, 24, 20, 130);
inline constexpr Color kShortfall = Color::FromRGBA8(214, 76, 76);
}  // namespace Palette

// An empty interface element.
GameObject* Node(GameObject* parent, const std::string& name, const Place& place);
// An element stretched over its parent, less the margins.
GameObject* Fill(GameObject* parent, const std::string& name, float left = 0, float bottom = 0, float right = 0,
                 float top = 0);
// A root overlay canvas drawn at the given order.
GameObject* OverlayCanvas(const std::string& name, int sortingOrder);
// A drawing layer of its own inside a canvas.
Canvas* Layer(GameObject* node, int sortingOrder);

// A picture from the resources ("Sprites/UI/Panel"); nine-sliced when the
// picture has borders.
Image* Picture(GameObject* node, const std::string& sprite, Color color = Color::white());
GameObject* PictureNode(GameObject* parent, const std::string& name, const std::string& sprite, const Place& place,
                        Color color = Color::white());

struct TextStyle {
  int size = 40;
  Color color = Palette::kInk;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = true;
};
Text* Label(GameObject* parent, const std::string& name, const Place& place, const TextStyle& style,
            const std::string& text = "");
// An amount: one line that shrinks as far as it must to fit its box, so
// that the longest number (15 digits, or the exponent form) still fits.
Text* NumberLabel(GameObject* parent, const std::string& name, const Place& place, const TextStyle& style,
                  const std::string& text = "");
// A label with a soft drop shadow, for text over the garden.
Text* ShadowLabel(GameObject* parent, const std::string& name, const Place& place, const TextStyle& style,
                  const std::string& text = "");

// A button on a picture node; its actions are bound by the scene.
Button* MakeButton(GameObject* node);
// A picture button: background picture, optional icon in the middle.
Button* PictureButton(GameObject* parent, const std::string& name, const std::string& sprite, const Place& place,
                      const std::string& icon = "", float iconSize = 0);

// A list that scrolls inside the given rectangle; returns the content, which
// stacks its children from the top and grows with them.
GameObject* ScrollView(GameObject* parent, const std::string& name, float spacing = 0);
// Makes an element take this height in the stack of its parent.
void StackHeight(GameObject* node, float height);

}  // namespace UiKit
