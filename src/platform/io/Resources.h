#pragma once

#include <optional>
#include <string>
#include <vector>

class Sprite;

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
  static std::optional<std::string> Find(const std::string& path, const std::vector<std::string>& extensions);

  // One sprite by path ("Sprites/UI/PopupBg"), or null when there is none.
  // Pivot, pixels per unit and border come from the folder's sprites.tsv;
  // the same path gives the same sprite for the whole run.
  static Sprite* LoadSprite(const std::string& path);
  // Every sprite under path in stored order: the pictures of the folder path/
  // (frames 0, 1, ... by number, other names after them by name), or the one
  // picture path.png; an empty or missing folder gives none.
  static std::vector<Sprite*> LoadAllSprites(const std::string& path);
  // Every picture file under every resource folder, as paths without ".png".
  static std::vector<std::string> AllSpritePaths();

  // The web page fetches some files after the game has started. A picture
  // still on its way is there as its header only (so its size is known):
  // Arriving says so (of a file, or of a folder with such files in it), and
  // it is read once it came. FilesArrived counts each batch that came, for
  // whoever looks again (Arrivals). Natively every file is there from the
  // start.
  static bool Arriving(const std::string& file);
  static void FilesArrived();
  static int Arrivals();
};
