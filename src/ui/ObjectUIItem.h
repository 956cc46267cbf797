#pragma once

#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"

// One decoration's row on the collection page: its icon, and its price until
// the player owns one, then the "owned" label.
class ObjectUIItem : public Behaviour<ObjectUIItem> {
 public:
  Image* imgObject = nullptr;
  Image* imgCost = nullptr;
  Text* txtCost = nullptr;
  GameObject* Owned = nullptr;
  // The decoration's name, in the language in use.
  Text* txtName = nullptr;

  void ObjectOwnCheck(bool check) {
    if (Owned) Owned->SetActive(check);
    if (imgCost) imgCost->gameObject()->SetActive(!check);
    if (txtCost) txtCost->gameObject()->SetActive(!check);
  }

  void RemapReferences(const CopyMap& map) override {
    map.Remap(imgObject);
    map.Remap(imgCost);
    map.Remap(txtCost);
    map.Remap(Owned);
    map.Remap(txtName);
  }
};
