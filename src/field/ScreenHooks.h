#pragma once

#include <functional>
#include <utility>

#include "economy/GameTypes.h"
#include "platform/core/WallClock.h"

class GameObject;

// What the garden, its duties and fishing ask of the screens above them.
// content/ wires each hook to the screen that answers it; an unwired hook
// does nothing (or answers "none"), as when the game has no interface.
struct ScreenHooks {
  // The interface's objects that the garden places things under or copies.
  enum class Part { OverUI, OverPanels, GetItem, GetFail, GaugeCircle, GameCanvas, Pages, PopupInfo };
  std::function<GameObject*(Part)> part;
  // The first-run guide has ended: the garden is the player's own.
  std::function<bool()> tutorialEnded;
  // The lists of buildings or cats show changed figures.
  std::function<void()> refreshBuildings;
  std::function<void()> refreshCats;
  // The info popup opens on an object, or is told what a press selected.
  std::function<void(int id)> openInfo;
  std::function<void(eInfoType type)> infoType;
  // A mini-game opens (over the view, or in a panel) or closes.
  std::function<void(bool lockView)> miniGameOpen;
  std::function<void()> miniGameClose;
  // Fishing opens; a bobber's bite is due at time.
  std::function<void()> fishingOpen;
  std::function<void(const LocalDateTime& time)> bobberTimer;

  static ScreenHooks& Get() {
    static ScreenHooks hooks;
    return hooks;
  }
  static GameObject* Find(Part which) { return Get().part ? Get().part(which) : nullptr; }
  static bool TutorialEnded() { return Get().tutorialEnded && Get().tutorialEnded(); }
  // Raises a hook if it is wired.
  template <class Hook, class... Args>
  static void Raise(Hook ScreenHooks::*hook, Args&&... args) {
    if (Get().*hook) (Get().*hook)(std::forward<Args>(args)...);
  }
};
