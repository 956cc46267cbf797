#pragma once

#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Text.h"

// Shows what another label shows, and only while that label is shown: a
// second countdown of one boost on another screen.
class TextMirror : public Behaviour<TextMirror> {
 public:
  Text* source = nullptr;
  Text* label = nullptr;

  void Update() override {
    if (!source || !label) return;
    label->text = source->text;
    bool shown = source->gameObject()->activeSelf();
    if (label->gameObject()->activeSelf() != shown) label->gameObject()->SetActive(shown);
  }
  void RemapReferences(const CopyMap& map) override { map.Remap(label); }
};
