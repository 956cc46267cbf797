/*
 * Loads the game's picture lists: whole folders for most, and the installed-object pictures one by
 * one, so that each sits at the index of its row in the object table. The ids for those come from
 * the first column of that table's text, read here directly.
 */
#include "content/ImageSetup.h"

#include <sstream>
#include <string>

#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "startup/ImageManager.h"

namespace {

// The object ids in the object table's row order (the tables are read later,
// at start; the installed pictures must follow their rows).
std::vector<std::string> ObjectIdsInTableOrder() {
  std::vector<std::string> ids;
  auto text = Resources::LoadText("CsvFiles/CatData_Object");
  if (!text) return ids;
  std::istringstream in(*text);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    // A row without a comma still works: find returns npos, so substr takes the whole line.
    std::string id = line.substr(0, line.find(','));
    while (!id.empty() && (id.back() == '\r' || id.back() == ' ')) id.pop_back();
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

}  // namespace

void FillImageManager(ImageManager* m) {
  m->itemIcons = Resources::LoadAllSprites("Sprites/Items");
  m->bubbleItemIcons = Resources::LoadAllSprites("Sprites/BubbleItems");
  m->catICons = Resources::LoadAllSprites("Sprites/CatIcons");
  m->buildingIcons = Resources::LoadAllSprites("Sprites/BuildingIcons");
  m->objectIcons = Resources::LoadAllSprites("Sprites/ObjectIcons");
  m->objectInstall.clear();
  for (const std::string& id : ObjectIdsInTableOrder()) {
    Sprite* s = Resources::LoadSprite("Sprites/ObjectInstall/" + id);
    // Skipping instead would move later pictures down: with row 2 missing, row 3 would land at
    // index 2.
    if (!s) break;  // the list ends at the first object without a picture
    m->objectInstall.push_back(s);
  }
  // Entry k must be the list for building 2000000 + k, since the loop takes the folder name from
  // k: k = 3 loads Buildings/2000003 into b2000003.
  std::vector<Sprite*>* buildings[] = {&m->b2000000, &m->b2000001, &m->b2000002, &m->b2000003,
                                       &m->b2000004, &m->b2000005, &m->b2000006, &m->b2000007,
                                       &m->b2000008, &m->b2000009, &m->b2000010};
  for (int k = 0; k <= 10; ++k)
    *buildings[k] = Resources::LoadAllSprites("Sprites/Buildings/" + std::to_string(2000000 + k));
  m->wreckSmall = Resources::LoadAllSprites("Sprites/Wrecks/Small");
  m->wreckMiddle = Resources::LoadAllSprites("Sprites/Wrecks/Middle");
  m->wreckBig = Resources::LoadAllSprites("Sprites/Wrecks/Big");
  m->wreckTwoOne = Resources::LoadAllSprites("Sprites/Wrecks/TwoOne");
}
