/*
 * Turns a request number into one reward call on the manager that grants it.
 */
#include "rewards/ADManager.h"

#include "economy/BuffManager.h"
#include "economy/DataManager.h"

void ADManager::ShowAD(int _id) {
  // Runs ahead of the switch, so the count does not depend on the number passed.
  DataManager::instance->AddDailyCount(5, 1);
  BuffManager* buff = BuffManager::instance;
  switch (_id) {
    case 0: buff->FishingAutoCool(); break;
    case 1: buff->FishingDoubleCool(); break;
    case 2:
      DataManager::instance->CatGacha(1, 1);
      buff->DiaGachaAD();
      break;
    case 3: buff->GetAccumulateAutoAd(); break;
    case 4: buff->MiniGameAdRewarded(); break;
    case 5: buff->PopUpAdBuy(); break;
    default: break;
  }
}
