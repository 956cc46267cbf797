#pragma once

#include <functional>
#include <iterator>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "startup/Singleton.h"

class UserBuffData;

// The boost and cool-down ids.
enum class eBuff { Auto = 0, AutoCool = 1, Double = 2, DoubleCool = 3, FishGachaCool = 4, DiaGachaCool = 5 };

// Runs the timed boosts (automatic fishing, double catch) and the free
// draws' cool-downs. Each is a stored boost record with an end time, so it
// keeps running while the game is closed; a one-second timer applies the
// running ones and ends the expired ones. Also holds the grants that reward
// requests call.
class BuffManager : public Manager<BuffManager> {
 public:
  // Valid after the first tick of the timer.
  bool buffAuto = false;
  bool buffAutoCool = false;
  bool buffDouble = false;
  bool buffDoubleCool = false;
  bool buffFishGachaCool = false;
  bool buffDiaGachaCool = false;

  // What the screens show of the boosts, raised as they change (wired by
  // the scene; the HUD's BuffHud answers).
  struct BuffHooks {
    // Boost id runs (each tick), countdown to go; boost id ended.
    std::function<void(int id, const std::string& countdown)> running;
    std::function<void(int id)> ended;
    // A free draw was taken (4: fish, 5: diamonds): its button waits.
    std::function<void(int id)> freeDrawTaken;
    // The garden's box of goods is due (shown) or taken and waiting (hidden).
    std::function<void(bool due)> giftBox;
    // The finished mini-game whose panel SetMiniAd remembered was paid: it hides.
    std::function<void(GameObject* panel)> miniGamePaid;
  };
  BuffHooks hooks;

  // The pending mini-game reward (SetMiniAd) and the info popup's object.
  int type = 0;
  double value = 0;
  GameObject* gameObj = nullptr;
  int popInfo = 0;
  // Redraws the info popup's object page after a free object (wired by the popup).
  std::function<void()> refreshPopInfo;
  // The button sound (wired by the sound manager).
  std::function<void()> playButtonSound;

  void Start() override;

  // How long a boost of this id runs once started; 0 for an unknown id.
  static constexpr double Duration(int id) {
    constexpr double kDurations[] = {600, 180, 600, 180, 3600, 86400};
    return id >= 0 && id < int(std::size(kDurations)) ? kDurations[id] : 0;
  }
  // A boost never ends further from now than its whole duration: one started
  // while the clock was ahead (or read after it was set back) is cut to end
  // that far from now, with a log line. True if it was cut.
  static bool CutToDuration(UserBuffData& buff, double now);

  void StartBuff(int id, double time);
  void BuffAction(int id);
  void EndBuff(int id);

  void FishingAutoDuration();
  void FishingAutoCool();
  void FishingDoubleDuration();
  void FishingDoubleCool();
  void FishGachaCool();
  void DiaGachaCool();
  void DiaGachaAD();
  void GetAccumulateAuto();
  void GetAccumulateAutoAd();
  void SetMiniAd(int _type, double _value, GameObject* obj);
  void MiniGameAdRewarded();
  void PopUpAdBuy();

  // Fish that automatic fishing drops each second: the whole part of
  // BobberMax x FishGet x 0.1 at the current skill levels.
  static double AutoFishAmount();
  // Gold that a building drops each second while automatic fishing runs:
  // the whole part of its level's TouchCoin; 0 for a ruin or with the boost off.
  double AutoBuildingGold(int buildingId) const;

  RoutineHandle crBuffTimer;

  // The main camera's centre on the ground (z 0), where rewards without a
  // place of their own drop.
  static Vector3 CameraCentre();

  // Where automatic fishing drops its fish.
  static constexpr Vector3 kAutoFishDrop{-16.65f, -12.0f, 0.0f};
  // The garden's gift box comes back this long after it was taken; the end
  // of the wait is kept as the boost record of this id, which the boost loop
  // passes over.
  static constexpr int kGiftBoxWait = 6;
  static constexpr double kGiftBoxWaitSeconds = 1800;

 private:
  Routine ieBuffTimer();
  void Tick();
  // Shows the gift box when no wait for it runs, hides it while one does.
  void ShowGiftBoxWhenDue();
};
