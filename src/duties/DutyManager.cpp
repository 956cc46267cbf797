#include "duties/DutyManager.h"

#include <iterator>

#include "audio/SoundManager.h"
#include "duties/minigames/MiniGame.h"
#include "duties/RegenDuty.h"
#include "field/cats/Cat.h"
#include "field/PlayManager.h"
#include "platform/core/Random.h"

namespace {

Cat* CatOf(GameObject* stored) {
  if (!stored || stored->children().empty()) return nullptr;
  return stored->children().front()->GetComponent<Cat>();
}

}  // namespace

void DutyManager::Start() {
  if (instance != this) return;
  StartCoroutine(crDuty, ieDuty());
}

Routine DutyManager::ieDuty() {
  while (true) {
    co_await WaitForSeconds(kDutySeconds);
    ActiveDuty();
  }
}

void DutyManager::ActiveDuty() {
  PlayManager* play = PlayManager::instance;
  if (!play) return;
  const auto& cats = play->dObjCat;
  int n = int(cats.size());
  if (n < 1 || count >= kMaxDuties || n <= count) return;
  // Terminates: fewer requests than cats leaves a free one. A cat without a
  // Cat component (never in the scene) counts as free and is skipped.
  for (int tries = 0; tries < 100000; ++tries) {
    Cat* cat = CatOf(std::next(cats.begin(), Random::Range(0, n))->second);
    if (!cat || cat->dutyOn) continue;
    cat->ActiveDuty();
    ++count;
    return;
  }
}

GameObject* DutyManager::OpenGame() const {
  for (GameObject* game : dutyArr)
    if (game && game->activeSelf()) return game;
  return nullptr;
}

bool DutyManager::OpenDuty(int catId) {
  if (OpenGame()) return false;
  if (SoundManager::instance) SoundManager::instance->RandomCat();
  dutyCatId = catId;
  if (!dutyArr.empty()) {
    GameObject* game = dutyArr[size_t(Random::Range(0, int(dutyArr.size())))];
    if (game) game->SetActive(true);
  }
  if (PlayManager::instance)
    if (GameObject* const* stored = PlayManager::instance->dObjCat.Find(catId))
      if (Cat* cat = CatOf(*stored)) {
        cat->DeactiveDuty();
        if (cat->regenDuty) cat->regenDuty->SetState(0);
      }
  --count;
  return true;
}

bool DutyManager::LeaveGame() {
  GameObject* game = OpenGame();
  if (!game) return false;
  if (MiniGame* mg = game->GetComponent<MiniGame>()) mg->Leave();
  else game->SetActive(false);
  return true;
}
