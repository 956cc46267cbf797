#pragma once

#include <string>

// The interface fonts: Nanum Gothic (regular and bold) for Korean and Latin
// text, found at run time among the system's fonts.
class Fonts {
 public:
  // The file of a font by name ("NanumGothic", "NanumGothicBold"), or "" when
  // it is not installed.
  static std::string FindFile(const std::string& name);
  // Whether the game's fonts are there; if not, error says what to install.
  static bool CheckInstalled(std::string& error);

  struct Size {
    float width = 0, height = 0;
  };
  // The size of text at a pixel size, wrapped at wrapWidth pixels (0: only at
  // line breaks). Zero when no font can be opened.
  static Size Measure(const std::string& font, int pixelSize, const std::string& text, float wrapWidth);
  static float LineHeight(const std::string& font, int pixelSize);
  // Whether the font has a glyph for every character of the text (UTF-8);
  // false when it cannot be opened.
  static bool Provides(const std::string& font, const std::string& text);
  // Where a line of the text inks at a pixel size, in pixels down from the
  // top of its line box: the top of its tallest glyph and the bottom of its
  // lowest (both 0 for a text of spaces, or when the font cannot be opened).
  struct Ink {
    float top = 0, bottom = 0;
  };
  static Ink InkRows(const std::string& font, int pixelSize, const std::string& text);
  // The font a text is drawn in: the font asked for, or Nanum Gothic of the
  // same weight where the text holds a character that the font lacks.
  static std::string For(const std::string& font, const std::string& text);
};
