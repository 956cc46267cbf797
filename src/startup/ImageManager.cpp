/*
 * Fills the dictionaries that lead from a table ID to its pictures, and derives building sizes
 * from the icons. LoadAllResourcesImages must run after the object table is loaded, because object
 * pictures are matched to its rows by position. Cat frames are not read there: CatAnims loads them
 * when a cat is first asked for and keeps them. Picture lists that do not fit their IDs stop the
 * start with StartupError.
 */
#include "startup/ImageManager.h"

#include <charconv>

#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "startup/CSVLoader.h"
#include "startup/StartupError.h"

namespace {

// The id an icon's name spells, exactly in decimal ("1000000"), or nothing.
bool IdFromName(const std::string& name, int& id) {
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
  // Writing the number back and comparing refuses other spellings, such as "007" or "-0". id may
  // be changed even when the result is false, as "12a" leaves 12 in it, so callers must test the
  // result first.
  return ec == std::errc() && end == name.data() + name.size() && std::to_string(id) == name;
}

void FillIcons(const std::vector<Sprite*>& icons, OrderedMap<int, Sprite*>& into, const char* list) {
  // Clearing first lets a repeated load add the same ids without reporting them as duplicates.
  into.Clear();
  for (size_t i = 0; i < icons.size(); ++i) {
    Sprite* icon = icons[i];
    std::string name = icon ? icon->name : std::string();
    int id = 0;
    if (!icon || !IdFromName(name, id))
      throw StartupError(std::string(list) + "[" + std::to_string(i) + "] is named \"" + name + "\", not by an id");
    if (!into.Add(id, icon)) throw StartupError(std::string(list) + " has two icons for id " + name);
  }
}

}  // namespace

// Idle frames have no suffix, the others do: id 1000000 gives "CatAnim/Idles/1000000" but
// "CatAnim/Sits/1000000sit".
std::string ImageManager::CatAnimPath(int id, Anim anim) {
  std::string n = std::to_string(id);
  switch (anim) {
    case Anim::Idle: return "CatAnim/Idles/" + n;
    case Anim::Sit: return "CatAnim/Sits/" + n + "sit";
    case Anim::Walk: return "CatAnim/Walks/" + n + "walk";
    case Anim::ExtraA: return "CatAnim/ExtrasA/" + n + "ExtraA";
    case Anim::ExtraB: return "CatAnim/ExtrasB/" + n + "ExtraB";
    case Anim::ExtraC: return "CatAnim/ExtrasC/" + n + "ExtraC";
    case Anim::ExtraD: return "CatAnim/ExtrasD/" + n + "ExtraD";
  }
  return {};
}

void ImageManager::LoadAllResourcesImages() {
  LoadBuildingSprites();
  LoadObjectSprites();
  LoadCatSprites();
  SetImagesToDictionary();
}

// k is the building ID less 2000000; outside 0 to 10 the result is null.
std::vector<Sprite*>* ImageManager::BuildingList(int k) {
  std::vector<Sprite*>* lists[] = {&b2000000, &b2000001, &b2000002, &b2000003, &b2000004, &b2000005,
                                   &b2000006, &b2000007, &b2000008, &b2000009, &b2000010};
  return k >= 0 && k < 11 ? lists[k] : nullptr;
}

void ImageManager::LoadBuildingSprites() {
  dBuildingAnim.Clear();
  // BuildingList is dereferenced without a test, so this range must stay within the one it
  // accepts.
  for (int k = 0; k <= 10; ++k) dBuildingAnim[2000000 + k] = *BuildingList(k);
}

void ImageManager::LoadObjectSprites() {
  dObjectInstall.Clear();
  const auto& objects = CSVLoader::dObjectData;
  // Fewer pictures than objects is allowed, and the remaining objects get no entry. More would
  // move row past the end of the table.
  if (objectInstall.size() > objects.size())
    throw StartupError("objectInstall has " + std::to_string(objectInstall.size()) + " pictures for " +
                       std::to_string(objects.size()) + " objects");
  auto row = objects.begin();
  for (size_t i = 0; i < objectInstall.size(); ++i, ++row) {
    Sprite* s = objectInstall[i];
    int named = 0;
    // A picture named by an id must be the one of its row.
    if (s && IdFromName(s->name, named) && named != row->first)
      throw StartupError("objectInstall[" + std::to_string(i) + "] is picture " + s->name + " but row " +
                         std::to_string(i) + " is object " + std::to_string(row->first));
    // A picture whose name is not an id is accepted by position alone, and a null picture is
    // stored as null.
    dObjectInstall[row->first] = s;
  }
}

void ImageManager::LoadCatSprites() {
  // A new start reads the cats' frames again, as each is first asked for.
  dcatAnim.clear();
}

// Returns null for an ID that is not in the cat table. The pointer leads into dcatAnim, so it must
// not be used after LoadCatSprites clears that.
const CatAnimsDic* ImageManager::CatAnims(int id) {
  if (auto it = dcatAnim.find(id); it != dcatAnim.end()) return &it->second;
  if (!CSVLoader::dCatData.Find(id)) return nullptr;
  // The seven loads must stand in the order of the CatAnimsDic constructor's parameters.
  return &dcatAnim
              .emplace(id, CatAnimsDic(Resources::LoadAllSprites(CatAnimPath(id, Anim::Idle)),
                                       Resources::LoadAllSprites(CatAnimPath(id, Anim::Sit)),
                                       Resources::LoadAllSprites(CatAnimPath(id, Anim::Walk)),
                                       Resources::LoadAllSprites(CatAnimPath(id, Anim::ExtraA)),
                                       Resources::LoadAllSprites(CatAnimPath(id, Anim::ExtraB)),
                                       Resources::LoadAllSprites(CatAnimPath(id, Anim::ExtraC)),
                                       Resources::LoadAllSprites(CatAnimPath(id, Anim::ExtraD))))
              .first->second;
}

void ImageManager::SetImagesToDictionary() {
  FillIcons(catICons, dCatIcon, "catICons");
  FillIcons(buildingIcons, dBuildingIcon, "buildingIcons");
  FillIcons(objectIcons, dObjectIcon, "objectIcons");
  dBuildingSize.Clear();
  // FillIcons has refused null icons, so each icon's rect can be read without a test. This has to
  // follow the filling of dBuildingIcon.
  for (const auto& [id, icon] : dBuildingIcon)
    dBuildingSize[id] = BuildingSpriteSizes(id, icon->rect.width, icon->rect.height);
}
