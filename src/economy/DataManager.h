#pragma once

#include "startup/Singleton.h"

// The player's whole state and its save files.
class DataManager : public Manager<DataManager> {
 public:
  void LoadAllUserData() {}
};
