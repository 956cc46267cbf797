#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"

class Text;
class SpriteImage;

// A corner of a drawn triangle: screen pixels from the top-left, image
// pixels from the image's top-left, and a tint.
struct DrawVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

// One shape to draw, in screen pixels from the top-left corner.
struct DrawCommand {
  enum class Kind { Image, Fill, Mesh, Text } kind = Kind::Image;
  // Image: the part src of image, mapped by transform from src's own pixels
  // (0..width right, 0..height down) to the screen. Fill: the unit square
  // mapped by transform, in color. Mesh: triangles (vertexFirst, vertexCount)
  // of the list's vertices with image. Text: text laid out in the rectangle
  // (0..src.width, 0..src.height) mapped by transform, textScale screen
  // pixels per font unit.
  SpriteImage* image = nullptr;
  Rect src;
  Affine2D transform;
  Color color = Color::white();
  int vertexFirst = 0, vertexCount = 0;
  const Text* text = nullptr;
  float textScale = 1.0f;
  // Sprite masks that cut this shape: masks (maskFirst, maskCount) of the list.
  SpriteMaskInteraction maskMode = SpriteMaskInteraction::None;
  int maskFirst = 0, maskCount = 0;
  // Screen rectangle outside of which nothing of this shape shows.
  bool clipped = false;
  Rect clip;
};

// A mask's shape on the screen: where its picture's alpha passes the cutoff.
struct DrawMask {
  SpriteImage* image = nullptr;
  Rect src;
  Affine2D transform;  // as DrawCommand::transform
  float alphaCutoff = 0.2f;
};

// Everything one frame draws, back to front.
struct DrawList {
  std::vector<DrawCommand> commands;
  std::vector<DrawVertex> vertices;
  std::vector<DrawMask> masks;
  Color background = Color::black();
  // The first groundCount commands are the still ground (and the background
  // under it); groundKey changes whenever what they draw changes.
  int groundCount = 0;
  uint64_t groundKey = 0;
  void Clear() {
    groundCount = 0;
    groundKey = 0;
    commands.clear();
    vertices.clear();
    masks.clear();
  }
};
