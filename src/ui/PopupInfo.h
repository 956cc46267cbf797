#pragma once

#include <array>

#include "economy/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "startup/Singleton.h"

class Button;
class Image;
class Sprite;
class Text;

// The one detail panel of every collectible (a cat, a building or a
// decoration): its name, description, portrait, level and production, and
// the actions that fit it and the player's state: level up, buy, get one
// free through a reward request, place in the garden or take back.
//
// It is not on the panel stack: only its close button closes it, or an
// action that leaves for edit mode.
class PopupInfo : public Manager<PopupInfo> {
 public:
  int id = 0;
  eInfoType myType = eInfoType::Cat;
  RoutineHandle crRefresh;

  // Parts of the panel, set by the scene.
  Text* txtTitle = nullptr;
  Text* txtDescription = nullptr;
  Image* imgProtrait = nullptr;
  GameObject* catPort = nullptr;
  Image* imgCatPort = nullptr;
  GameObject* catPaw = nullptr;
  GameObject* grade = nullptr;
  std::array<GameObject*, 5> gradeStar{};
  Text* txtLevel = nullptr;
  GameObject* pieceGuage = nullptr;
  Image* pieceGuageFill = nullptr;
  Text* txtPiece = nullptr;
  GameObject* upgradeArrow = nullptr;
  GameObject* productGuage = nullptr;
  Image* ProductGuageFill = nullptr;
  Text* txtProduct = nullptr;
  Image* imgProduct = nullptr;
  Text* txtProductTime = nullptr;
  Text* txtProductTimeCat = nullptr;
  Image* imgLevelUpProduct = nullptr;
  Text* txtLevelUpProduct = nullptr;
  Image* imgLevelUpCost = nullptr;
  Text* txtLevelUpCost = nullptr;
  // A cat's level is paid in pieces: the cost's icon on a cat's page.
  Sprite* pieceIcon = nullptr;
  Button* btnLevelUp = nullptr;
  Text* upText = nullptr;
  Button* btnBuy = nullptr;
  Image* imgBuyCost = nullptr;
  Text* txtBuyCost = nullptr;
  Button* btnADBuy = nullptr;
  // On btnADBuy: the day's free copy left ("1/1"), or when it comes back.
  Text* txtADBuyLeft = nullptr;
  Button* btnInstall = nullptr;
  GameObject* install = nullptr;
  GameObject* unInstall = nullptr;
  GameObject* editBuild = nullptr;
  GameObject* unInstallBuild = nullptr;

  void Open(int id);
  void SetInfoData();
  void RefreshUserCatData();
  void RefreshUserBuildingData();
  void RefreshUserObjectData();
  // The free copy's button: usable and "1/1" while the day's copy is left,
  // else locked with the time until it comes back.
  void RefreshFreeObject();
  void GradeStarNumber(int num);

  void BtnLevelUp();
  void BtnBuy();
  void BtnADBuy();
  void BtnInstall();

  bool shown() const { return gameObject()->activeSelf(); }
  // Whether the player can pay the page's level-up (a building's currency,
  // a cat's pieces) and its purchase; true where there is nothing to pay.
  bool LevelUpPayable() const;
  bool BuyPayable() const;
  // Glides the garden's view to a building just built or placed.
  static void GlideToBuilding(int building);

 protected:
  void Wake() override;

 private:
  void CatSetup();
  void BuildingSetup();
  void ObjectSetup();
  Routine ieRefresh();
};
