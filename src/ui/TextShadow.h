#pragma once

#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Text.h"

// The soft shadow under a label that lies over the garden: it shows what the
// label shows, in its own colour, and only while the label is shown.
class TextShadow : public Behaviour<TextShadow> {
 public:
  Text* source = nullptr;

  void LateUpdate() override {
    Text* self = GetComponent<Text>();
    if (!self || !source) return;
    self->text = source->text;
    self->fontSize = source->fontSize;
    self->SetEnabled(source->isActiveAndEnabled());
  }
  void RemapReferences(const CopyMap& map) override { map.Remap(source); }
};
