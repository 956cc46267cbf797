// A copy of any template of the booted game (those under the scene's
// template holder, and the others the game copies from) holds no pointer
// into the tree it was copied from: each component's own fields are read word by word for the
// address of an object, a component or a transform of the original tree.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "draw/ObjPool.h"
#include "field/PlayManager.h"
#include "harness/GameHarness.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "ui/UIManager.h"

namespace {

void Collect(const GameObject& o, std::vector<const GameObject*>& out) {
  out.push_back(&o);
  for (const GameObject* child : o.children()) Collect(*child, out);
}

std::string PathOf(const GameObject& o) { return o.parent() ? PathOf(*o.parent()) + "/" + o.name : o.name; }

// What of the original tree each address is.
std::map<std::uintptr_t, std::string> Addresses(const std::vector<const GameObject*>& tree) {
  std::map<std::uintptr_t, std::string> at;
  for (const GameObject* o : tree) {
    at[reinterpret_cast<std::uintptr_t>(o)] = "object " + PathOf(*o);
    at[reinterpret_cast<std::uintptr_t>(&o->transform)] = "the transform of " + PathOf(*o);
    for (const auto& c : o->components())
      at[reinterpret_cast<std::uintptr_t>(c.get())] = c->ClassName() + " of " + PathOf(*o);
  }
  return at;
}

// The faults of one copy: fields of its components that point into the original.
std::vector<std::string> PointersIntoOriginal(const GameObject& original, const GameObject& copy) {
  std::vector<const GameObject*> from, made;
  Collect(original, from);
  Collect(copy, made);
  std::vector<std::string> faults;
  if (from.size() != made.size()) return {"the copy of " + PathOf(original) + " has another shape"};
  std::map<std::uintptr_t, std::string> into = Addresses(from);
  for (std::size_t i = 0; i < made.size(); ++i)
    for (const auto& c : made[i]->components()) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(c.get());
      for (std::size_t at = sizeof(void*); at + sizeof(void*) <= c->ObjectSize(); at += alignof(void*)) {
        std::uintptr_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        if (auto hit = into.find(word); hit != into.end())
          faults.push_back(c->ClassName() + " on " + PathOf(*from[i]) + ": the field at byte " + std::to_string(at) +
                           " points at the original's " + hit->second);
      }
    }
  return faults;
}

TEST(TemplateCopy, NoCopyPointsIntoWhatItWasCopiedFrom) {
#ifdef _LIBCPP_VERSION
  // libc++ copies a short string's whole inline buffer, the bytes after its
  // end too, and those hold whatever the stack held when the string was made
  // (often a pointer into the tree being built): they read as faults here.
  GTEST_SKIP() << "the scan needs strings that copy only their characters";
#endif
  GameHarness game;
  Scene& scene = Scene::Current();
  std::vector<GameObject*> originals;
  for (GameObject* t : scene.Templates()->children()) originals.push_back(t);
  // The other objects the game copies from.
  const PlayManager& play = *PlayManager::instance;
  const UIManager& ui = *UIManager::instance;
  for (GameObject* t : {play.preCat, play.preBuilding, play.preObject, ui.getItem, ui.getFail, ui.guageCircle,
                        ui.preCatUIItem, ui.preBuildingUIItem, ui.preObjectUIItem})
    if (t && std::find(originals.begin(), originals.end(), t) == originals.end()) originals.push_back(t);
  for (GameObject* t : ObjPool::instance->originObjs)
    if (std::find(originals.begin(), originals.end(), t) == originals.end()) originals.push_back(t);
  ASSERT_GT(scene.Templates()->children().size(), 2u) << "the cat and the other templates";
  // Copied under an inactive holder: nothing of the copies wakes.
  GameObject* holder = GameObject::Create("Copies");
  holder->SetActive(false);
  std::vector<std::string> faults;
  for (GameObject* original : originals) {
    GameObject* copy = GameObject::Instantiate(*original, holder);
    for (std::string& fault : PointersIntoOriginal(*original, *copy)) faults.push_back(std::move(fault));
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " pointer(s) into an original:\n" << all;
}

}  // namespace
