#pragma once

#include <string>

// Keeps a folder for this process alone: a lock on the file `purrvale.lock`
// in it, held until the process ends (the system lets go of it even after a
// crash). A second process asking for the same folder is refused.
class FolderLock {
 public:
  static constexpr const char* kName = "purrvale.lock";
  // True once the folder is this process's; false (error says why) if another
  // process holds it or the lock cannot be taken.
  static bool Take(const std::string& folder, std::string& error);
};
