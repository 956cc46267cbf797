/*
 * Makes the label with the plain or the shadowed maker, then lists it in Huds; the entry's text is
 * not written here.
 */
#include "ui/Localized.h"

#include "ui/UIManager.h"

namespace UiKit {

Text* Localized(UIManager* ui, GameObject* parent, const std::string& name, const Place& place, const TextStyle& style,
                int textId, LocalizedOptions options) {
  Text* label = options.shadow ? ShadowLabel(parent, name, place, style) : Label(parent, name, place, style);
  if (ui) ui->Huds.push_back({label, textId, options.description});
  return label;
}

}  // namespace UiKit
