#pragma once

#include "platform/core/Component.h"

class CapsuleCollider2D;
class Collider2D;
class SpriteRenderer;

// One cell of a building's or decoration's footprint. It is tagged "Block"
// and lies on the walk grid's obstacle layer; while one side of a contact is
// a trigger (the cells of the object being edited), it counts contacts with
// other "Block" colliders into its owner's clash.
class Block : public Behaviour<Block> {
 public:
  SpriteRenderer* spr = nullptr;
  CapsuleCollider2D* col = nullptr;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  // The footprint cells' tag.
  static constexpr const char* kTag = "Block";

 private:
  // The building or decoration two levels up, whose footprint holds the cell.
  GameObject* Owner() const;
};
