#pragma once

#include <stdexcept>
#include <string>

// A fault in the game's assets or files that stops the start sequence
// (a table cell that does not convert, an icon named wrong, ...).
class StartupError : public std::runtime_error {
 public:
  explicit StartupError(const std::string& what) : std::runtime_error(what) {}
};
