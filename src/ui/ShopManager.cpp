/*
 * Trades diamonds for gold, moving both amounts through ItemManager, or raises notEnough when the
 * balance falls short.
 */
#include "ui/ShopManager.h"

#include "economy/DataManager.h"
#include "field/drops/ItemManager.h"

namespace {
constexpr int kGold = 1;
constexpr int kDia = 3;
}  // namespace

void ShopManager::BtnBuyElixir(int num) {
  DataManager* data = DataManager::instance;
  if (num >= 0 && num < int(std::size(kExchanges))) {
    const Exchange& deal = kExchanges[num];
    auto* dia = DataManager::duItemData.Find(kDia);
    // A missing diamond record counts as too few; holding exactly 10 is enough for exchange 0.
    if (dia && (*dia)->value >= deal.dia) {
      ItemManager::instance->RootItem(kGold, deal.gold);
      ItemManager::instance->RootItem(kDia, -deal.dia);
    } else {
      DataManager::Raise(&DataManager::EconomyHooks::notEnough, kDia);
    }
  }
  data->SaveAllData();
}
