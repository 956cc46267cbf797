#pragma once

// What the field builder asks of a new cat on the field.
class FieldCat {
 public:
  // The cat takes its id, animations and production, and jumps to a random spot.
  virtual void OnCreated(int id) = 0;

  virtual ~FieldCat() = default;
};
