#pragma once

#include <optional>
#include <string>
#include <vector>

// Read-only game resources addressed by a path without extension
// ("CsvFiles/CatData_Cat"). They are looked up in the resource folders in
// order: generated resources of the build first, then the shipped assets.
class Resources {
 public:
  static void SetSearchPath(std::vector<std::string> folders);
  static const std::vector<std::string>& SearchPath();

  // The text of the first file found for path (as is, or with .csv, .txt, .json).
  static std::optional<std::string> LoadText(const std::string& path);
  // The full file name found for path with one of the extensions, if any.
  static std::optional<std::string> Find(const std::string& path,
                                         const std::vector<std::string>& extensions);
};
