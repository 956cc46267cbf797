#pragma once

#include "platform/Component.h"

// The press handle on the picture of every building and decoration: the
// building id, or for a decoration its object kind id.
class EditableObj : public Behaviour<EditableObj> {
 public:
  int id = 0;

  // Opens edit mode on the object whose picture this is.
  void ChangeEditMode();
};
