#pragma once

#include <functional>

#include "economy/DataManager.h"
#include "platform/core/CopyMap.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"

// A price label that turns red while the player cannot pay it; with a face,
// the button's picture is greyed too. The price is item and price, or what
// payable says when it is set (prices that change with the entry shown).
class PriceTag : public Behaviour<PriceTag> {
 public:
  Text* label = nullptr;
  Image* face = nullptr;
  int item = 0;
  double price = 0;
  std::function<bool()> payable;
  Color affordable = Color::white();
  Color shortfall = Color::FromRGBA8(168, 36, 52);
  Color faceShort = Color::FromRGBA8(178, 178, 178);

  // Whether the player holds this much of the item.
  static bool Holds(int item, double price) {
    auto* stock = DataManager::duItemData.Find(item);
    return stock && (*stock)->value >= price;
  }

  // A tag on a button: its picture greys and the label reddens when short.
  static PriceTag* Attach(GameObject* button, Text* label, std::function<bool()> payable = nullptr) {
    auto* tag = button->AddComponent<PriceTag>();
    tag->label = label;
    if (label) tag->affordable = label->color;
    tag->face = button->GetComponent<Image>();
    tag->payable = std::move(payable);
    return tag;
  }

  void Update() override {
    const bool ok = payable ? payable() : Holds(item, price);
    if (label) label->color = ok ? affordable : shortfall;
    if (face) face->color = ok ? Color::white() : faceShort;
  }
  void RemapReferences(const CopyMap& map) override {
    map.Remap(label);
    map.Remap(face);
  }
};
