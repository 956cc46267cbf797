#pragma once

#include <string>

#include "economy/UserRecords.h"

// What the player is shown of a saved garden before one replaces another:
// when it was saved, its cats, built buildings and fish, and the game's
// version that saved it. Kept as a small JSON document beside the cloud's
// copy.
struct CloudSummary {
  bool known = false;
  double savedAt = 0;  // local time stamp
  long long cats = 0;
  long long buildings = 0;
  double fish = 0;
  std::string version;

  static CloudSummary Of(const UserTotalData& data, double savedAt);
  std::string ToJson() const;
  // Unknown (known false) if the text is not such a document.
  static CloudSummary FromJson(const std::string& text);
};
