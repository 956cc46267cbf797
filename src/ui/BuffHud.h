#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "startup/Singleton.h"

class Button;
class GameObject;
class Text;

// The HUD parts the boosts drive, which follow BuffManager's hooks (wired by
// the scene; any part may be missing): the boost and free-draw buttons,
// their countdowns (shown while running), the free draws' badges and the
// box of goods.
class BuffHud : public Manager<BuffHud> {
 public:
  Button* btnAuto = nullptr;
  Button* btnDouble = nullptr;
  Button* btnFishGacha = nullptr;
  Button* btnDiaGacha = nullptr;
  Text* txtTimerAutoeBuff = nullptr;
  Text* txtTimerDoubleBuff = nullptr;
  Text* txtTimerFreeFishCool = nullptr;
  Text* txtTimerADDiaCool = nullptr;
  GameObject* objGachaFish = nullptr;
  GameObject* objGachaDia = nullptr;
  GameObject* objBtnAutoAccumulate = nullptr;
  // Told when the box of goods shows or hides (wired by the scene).
  std::vector<std::function<void()>> giftBoxListeners;

  // Boost id runs, countdown to go; boost id ended.
  void Running(int id, const std::string& countdown);
  void Ended(int id);
  // A free draw was taken (4: fish, 5: diamonds): its button waits.
  void FreeDrawTaken(int id);
  // The box of goods shows (due) or hides.
  void GiftBox(bool due);
};
