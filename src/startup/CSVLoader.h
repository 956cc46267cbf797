#pragma once

#include "startup/Singleton.h"

// The static game tables, read once at start.
class CSVLoader : public Manager<CSVLoader> {
 public:
  void LoadAllGameData() {}
};
