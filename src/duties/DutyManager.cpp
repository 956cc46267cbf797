#include "duties/DutyManager.h"

#include <vector>

#include "audio/SoundManager.h"
#include "duties/RegenDuty.h"
#include "duties/minigames/MiniGame.h"
#include "field/PlayManager.h"
#include "field/cats/Cat.h"
#include "platform/core/Random.h"

namespace {

Cat* CatOf(GameObject* stored) {
  if (!stored || stored->children().empty()) return nullptr;
  return stored->children().front()->GetComponent<Cat>();
}

}  // namespace

void DutyManager::Start() {
  // Only the registered instance runs the timer; a second one would add requests of its own.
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
  // Only cats in the garden ask: a stored cat's bubble would never be seen
  // and would hold one of the places. A cat without a Cat component (never
  // in the scene) counts as free and is skipped.
  std::vector<GameObject*> placed;
  int asking = 0;
  for (const auto& [id, stored] : play->dObjCat) {
    if (!stored || !stored->activeSelf()) continue;
    placed.push_back(stored);
    if (Cat* cat = CatOf(stored); cat && cat->dutyOn) ++asking;
  }
  count = asking;
  int n = int(placed.size());
  if (n < 1 || count >= kMaxDuties || n <= count) return;
  // Terminates: fewer requests than placed cats leaves a free one.
  for (int tries = 0; tries < 100000; ++tries) {
    Cat* cat = CatOf(placed[size_t(Random::Range(0, n))]);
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
  SoundManager::instance->RandomCat();
  dutyCatId = catId;
  if (!dutyArr.empty()) {
    GameObject* game = dutyArr[size_t(Random::Range(0, int(dutyArr.size())))];
    if (game) game->SetActive(true);
  }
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
  if (MiniGame* mg = game->GetComponent<MiniGame>())
    mg->Leave();
  else
    game->SetActive(false);
  return true;
}
