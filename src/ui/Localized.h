#pragma once

#include <string>

#include "ui/UiKit.h"

class UIManager;

namespace UiKit {

// How a label that follows the game's language is drawn, and what of its
// language entry it shows.
struct LocalizedOptions {
  // With a soft drop shadow, for text over the garden.
  bool shadow = false;
  // The entry's Description instead of its Name.
  bool description = false;
};

// A label showing language entry textId, listed in the interface's Huds so
// that it follows the language (a scene without an interface, ui null,
// keeps the label as made).
Text* Localized(UIManager* ui, GameObject* parent, const std::string& name, const Place& place, const TextStyle& style,
                int textId, LocalizedOptions options = {});

}  // namespace UiKit
