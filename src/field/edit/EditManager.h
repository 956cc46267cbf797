#pragma once

#include <functional>
#include <vector>

#include "economy/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "startup/Singleton.h"

// Holds the selected field object and the edit mode in which the player
// rearranges the garden. Every building and decoration hooks its footprint
// into the mode's opening and closing; closing settles the footprints and
// rebuilds the walk grid.
class HudOpenPopup;
class HudEditMode;

class EditManager : public Manager<EditManager> {
 public:
  using voidDele = std::function<void()>;

  bool editMode = false;
  // The selected field object (root of a cat, building or decoration).
  Transform* target = nullptr;
  // A cat id, a building id, an object kind id (after a press) or an
  // installed-object record id (in edit mode).
  int id = 0;
  eInfoType type = eInfoType::Cat;
  Vector3 firstPos{};

  // Scene parts: the edit HUD under the edited object, and the holder of all
  // cats, hidden while editing.
  GameObject* hudEdit = nullptr;
  GameObject* cats = nullptr;
  // The object HUD shown over a pressed object: its first child is the info
  // button, its second the edit button. Kept under the manager while hidden.
  GameObject* objectHud = nullptr;
  HudOpenPopup* hop = nullptr;
  ::HudEditMode* hem = nullptr;

  // Run when edit mode opens and closes; buildings and decorations add theirs
  // when they wake and take them out when they go.
  struct Hook {
    const void* owner;
    voidDele call;
  };
  std::vector<Hook> gridOn;
  std::vector<Hook> gridOff;

  Color green{0.0f, 1.0f, 0.0f, 0.3f};
  Color red{1.0f, 0.0f, 0.0f, 0.3f};

  void SelectTarget(Transform* t, int id);
  void SelectTarget(Transform* t, int id, int objid);
  // Takes the object HUD and its two buttons.
  void SetObjectHud(GameObject* hud);
  // Shows the object HUD above pos: the info button alone for a cat or a
  // building, the info and edit buttons for a decoration.
  void OpenObjectHud(Vector3 pos);
  // Hides the object HUD and brings it back under the manager.
  void ObejctHudClose();
  // Opens edit mode on the target.
  void HudEditMode();
  // Closes edit mode: footprints hidden and settled, the target's cells solid,
  // the walk grid rebuilt, the cats and the HUD back.
  void HidingUI();
  // Saves the target's place and closes edit mode. The confirm button calls
  // it only while the target touches no other footprint.
  void Confirm();
  // Puts the target back where edit mode found it and closes edit mode.
  void Cancle();
  // Takes the target off the field: a decoration's record and object go, a
  // building is hidden and no longer placed.
  void UnInstall();
  // Mirrors the target and saves the mirror at once.
  void Rotate();
  // Recomputes the selected object's draw order after it was raised.
  void TargetOrderReset();
  // Whether the edited object touches another footprint.
  int TargetClash() const;
  // The edited object's cells turn red while its place is taken, and back to
  // green (a decoration) or their own colour (a building) when it is free.
  void ShowPlaceTaken(bool taken);

  // The point of the placement lattice nearest to a world point (kx, ky the
  // lattice's steps in columns and rows), where an edited object's root
  // goes: x = 1.024 a, y = 1.08 (b + h) - 0.1 + 2.16, with h a half row in
  // odd columns and halfway values rounded to even.
  static Vector2 SnapPoint(Vector2 world, float kx = 1.0f, float ky = 1.0f);

  // The hooks of one owner, added and removed together.
  void AddGridHooks(const void* owner, voidDele on, voidDele off);
  void RemoveGridHooks(const void* owner);

 protected:
  void Wake() override;

 private:
  // Ends an unfinished glide of the target.
  void StopTarget();
  // The edit HUD goes back under the manager, so that it never goes with a
  // removed object.
  void ParkEditHud();
};
