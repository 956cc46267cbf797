#pragma once

#include <string>

#include "platform/render/ui/Graphic.h"
#include "platform/render/ui/LayoutGroup.h"

// A text label (UTF-8, Korean and Latin) drawn in its rectangle with a font
// size in layout units, a colour and an alignment. It wraps at the
// rectangle's width unless told to overflow, and with best fit shrinks
// (never below resizeTextMinSize) until it fits.
class Text : public Behaviour<Text, Graphic> {
 public:
  enum class FontStyle { Normal, Bold };
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  std::string text;
  std::string font = "NanumGothic";
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  Text() { raycastTarget = false; }

  // The font file's name with the style ("NanumGothicBold" for bold), or
  // Nanum Gothic where the font lacks one of the text's characters.
  std::string fontName() const;
  // The size the text wants: its widest line across, its wrapped height up.
  float preferredWidth() const;
  float preferredHeight() const;
  float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }
  // The pixel size the text is drawn at in a box of boxWidth x boxHeight
  // pixels, scale pixels to a layout unit: its font size, or with best fit the
  // largest size from max down to min at which it fits the box.
  int DrawnSize(float boxWidth, float boxHeight, float scale) const;
  void Populate(const GraphicContext& ctx) const override;

 private:
  // The font last chosen for the text, and what it was chosen for.
  mutable std::string chosenFont_, chosenFor_, chosenText_;
};
