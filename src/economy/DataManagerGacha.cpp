// DataManager: the cat draws.
#include <vector>

#include "economy/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "startup/CSVLoader.h"

namespace {

// The cats of one grade in a draw's pool, in the order of the cat table.
std::vector<int> Pool(int type, int grade) {
  std::vector<int> ids;
  for (const auto& [id, cat] : CSVLoader::dCatData) {
    int flag = type == 0 ? cat.GachaGroupA : cat.GachaGroupB;
    if (cat.Grade == grade && flag == 1) ids.push_back(id);
  }
  return ids;
}

}  // namespace

void DataManager::CatNormalGacha(int num) {
  if (CheckEnoughItem(0, double(num) * kFishDrawPrice)) CatGacha(0, num);
}

void DataManager::CatDiaGacha(int num) {
  if (CheckEnoughItem(3, double(num) * kDiaDrawPrice)) CatGacha(1, num);
}

void DataManager::CatADNormalGacha(int num) { CatGacha(0, num); }

void DataManager::CatADDiaGacha(int num) { CatGacha(1, num); }

void DataManager::CatGacha(int tpye, int num) {
  if (num <= 0) return;
  gachaCatArr.assign(std::size_t(num), 0);
  gachaPieceArr.assign(std::size_t(num), 0);
  for (int i = 0; i < num; ++i) {
    int id = CatGachaGetRandomID(tpye);
    gachaPieceArr[std::size_t(i)] = duCatData.ContainsKey(id) ? 1 : 0;
    AddCatPiece(id, 1);
    gachaCatArr[std::size_t(i)] = id;
  }
  if (hooks.refresh) hooks.refresh(Screen::Cats);
  if (hooks.gachaDrawn) hooks.gachaDrawn(gachaCatArr);
  AddDailyCount(4, num);
}

int DataManager::CatGachaGetRandomID(int type) { return CatGachaIDForValue(type, Random::value()); }

int DataManager::CatGachaIDForValue(int type, float value) {
  int grade = GachaGrade(gachaProb, type, value);
  if (grade < 0) {
    Log::Info("What?");
    return 1000000;
  }
  std::vector<int> pool = Pool(type, grade);
  // A grade without a cat in this pool gives a cat of the nearest grade
  // below it that has one, else above it.
  for (int step = 1; pool.empty() && step < 5; ++step) {
    if (grade - step >= 0) pool = Pool(type, grade - step);
    if (pool.empty() && grade + step < 5) pool = Pool(type, grade + step);
  }
  if (pool.empty()) {
    Log::Warning("no cat in draw pool " + std::to_string(type));
    return 1000000;
  }
  int id = pool[std::size_t(Random::Range(0, int(pool.size())))];
  if (hooks.refresh) hooks.refresh(Screen::HeartPerMinute);
  return id;
}
