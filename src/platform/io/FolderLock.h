#pragma once

#include <string>

// Keeps a folder for this process alone: a lock on the file `purrvale.lock`
// in it, held until the process ends (the system lets go of it even after a
// crash). A second process asking for the same folder is refused.
class FolderLock {
 public:
  static constexpr const char* kName = "purrvale.lock";
  enum class Result {
    Taken,     // the folder is this process's
    InUse,     // another process holds it
    ReadOnly,  // nothing can be written there, so nothing needs guarding;
               // saves will fail and say so
    Failed,    // the lock cannot be taken
  };
  // Anything but a regular file at the lock's name (a folder, a pipe, a link)
  // is kept aside like a damaged file and a new lock file made. error says
  // why for every result but Taken.
  static Result Take(const std::string& folder, std::string& error);
};
