#pragma once

#include "platform/core/CopyMap.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/Graphic.h"

// A picture in an interface rectangle: stretched (simple), nine-sliced by
// the sprite's border (sliced), or partly filled (filled: horizontally,
// vertically or around its centre, as a timer gauge). Without a sprite it
// fills its rectangle with its colour.
class Image : public Behaviour<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Radial360 origins: 0 bottom, 1 right, 2 top, 3 left. Horizontal: 0 left,
  // 1 right. Vertical: 0 bottom, 1 top.
  Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's pixels (reference-layout units).
  void SetNativeSize();

  void Populate(const GraphicContext& ctx) const override;
  float PreferredSize(int axis) const override;

 private:
  void PopulateSimple(const GraphicContext& ctx, Rect r) const;
  void PopulateSliced(const GraphicContext& ctx, Rect r) const;
  void PopulateFilled(const GraphicContext& ctx, Rect r) const;
};
