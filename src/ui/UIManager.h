#pragma once

#include "startup/Singleton.h"

// The interface: HUD, panels and the collection lists.
class UIManager : public Manager<UIManager> {
 public:
  void CreateUIItems() {}
  void RefreshAllUI() {}
  // The top bar's currency counters.
  void RefreshUpperUI() {}
};
