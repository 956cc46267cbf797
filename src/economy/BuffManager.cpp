/*
 * Keeps timed boosts as stored records with an end time and turns them into flags, countdowns and
 * drops. Start runs a routine that calls Tick about once a second; Tick sends a known record to
 * BuffAction while its end lies ahead and to EndBuff afterwards. The grant methods write records
 * through StartBuff, so the flags follow only at the next tick. A doubled mini-game reward takes
 * two calls: SetMiniAd stores it and MiniGameAdRewarded pays it.
 */
#include "economy/BuffManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "economy/DataManager.h"
#include "economy/GameManager.h"
#include "economy/NumberFormat.h"
#include "economy/TimeManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "startup/CSVLoader.h"

namespace {

// The gift box wait sits in the same list under id 6; this test keeps it away from BuffAction and
// EndBuff.
bool IsKnownBuff(int id) { return id >= 0 && id <= 5; }

// The list keeps ownership of the record. Null means that no record of this id is stored, which
// callers treat as a boost that was not started.
UserBuffData* FindBuff(int id) {
  for (const auto& buff : DataManager::instance->uBuffData)
    if (buff->id == id) return buff.get();
  return nullptr;
}

// Raises a hook if it is wired.
template <class Hook, class... Args>
void Tell(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

void BuffManager::Start() {
  // Only the registered manager runs the timer; a second one would drop the automatic fish twice a
  // second.
  if (instance != this) return;
  StartCoroutine(crBuffTimer, ieBuffTimer());
}

Routine BuffManager::ieBuffTimer() {
  // Lets the start sequence load the stored boosts first.
  co_await WaitForSeconds(0.01f);
  while (true) {
    Tick();
    co_await WaitForSeconds(1.0f);
  }
}

bool BuffManager::CutToDuration(UserBuffData& buff, double now) {
  const double duration = Duration(buff.id);
  // An id without a duration, such as the gift box wait, is left alone. For boost 0 (600 s) at now
  // 1000, an end of 5000 lies past 1600 and is cut to 1600, while an end of 1500 stays.
  if (!(duration > 0) || !(buff.endtimeStamp > now + duration)) return false;
  Log::Warning("boost " + std::to_string(buff.id) + " ended at " + NumberFormat::General(buff.endtimeStamp) +
               ", more than its " + NumberFormat::General(duration) + " s from now; it now ends in " +
               NumberFormat::General(duration) + " s");
  buff.endtimeStamp = TimeManager::AddTimeStampSeconds(now, duration);
  return true;
}

void BuffManager::Tick() {
  DataManager* data = DataManager::instance;
  if (!data) return;
  ShowGiftBoxWhenDue();
  // The clock may have been set back since the last tick.
  for (const auto& buff : data->uBuffData) CutToDuration(*buff, TimeManager::NowTimeTimeStamp());
  // By position: a grant made by an effect may add a record at the end.
  for (int i = 0; i < data->uBuffData.size(); ++i) {
    // Holding a shared pointer keeps the record alive even if the list grows while BuffAction
    // runs.
    std::shared_ptr<UserBuffData> buff = data->uBuffData[std::size_t(i)];
    if (!IsKnownBuff(buff->id)) continue;
    double now = TimeManager::NowTimeTimeStamp();
    // A boost whose end equals now has already ended.
    if (buff->endtimeStamp > now) {
      buff->starttimeStamp = now;
      BuffAction(buff->id);
    } else {
      // An expired record stays in the list, so this runs again on every tick and the ended hook
      // must bear being repeated.
      EndBuff(buff->id);
    }
    data->SaveBuffData();
  }
}

void BuffManager::StartBuff(int id, double time) {
  Log::Info("buff start");
  DataManager* data = DataManager::instance;
  double now = TimeManager::NowTimeTimeStamp();
  // Starting a boost again replaces its end instead of extending it: with 200 s left, a new start
  // of 600 s leaves 600 s, not 800.
  if (UserBuffData* buff = FindBuff(id)) {
    buff->starttimeStamp = now;
    buff->endtimeStamp = TimeManager::AddTimeStampSeconds(now, time);
  } else {
    data->uBuffData.Add(std::make_shared<UserBuffData>(id, now, now + time));
  }
  data->SaveBuffData();
}

void BuffManager::BuffAction(int id) {
  UserBuffData* buff = FindBuff(id);
  std::string countdown = buff ? TimeManager::RemainTime(buff->endtimeStamp) : std::string();
  switch (id) {
    case 0: {
      buffAuto = true;
      double fish = AutoFishAmount();
      if (fish > 0) DataManager::Raise(&DataManager::EconomyHooks::gainAt, 0, fish, kAutoFishDrop);
      Tell(hooks.running, id, countdown);
      break;
    }
    // The cool-downs of the two fishing boosts (1 and 3) only set a flag; they raise no hook, here
    // or in EndBuff.
    case 1: buffAutoCool = true; break;
    case 2:
      buffDouble = true;
      Tell(hooks.running, id, countdown);
      break;
    case 3: buffDoubleCool = true; break;
    case 4:
      buffFishGachaCool = true;
      Tell(hooks.running, id, countdown);
      break;
    case 5:
      buffDiaGachaCool = true;
      Tell(hooks.running, id, countdown);
      break;
    default: break;
  }
}

void BuffManager::EndBuff(int id) {
  switch (id) {
    case 0:
      buffAuto = false;
      Tell(hooks.ended, id);
      break;
    case 1: buffAutoCool = false; break;
    case 2:
      buffDouble = false;
      Tell(hooks.ended, id);
      break;
    case 3: buffDoubleCool = false; break;
    case 4:
      buffFishGachaCool = false;
      Tell(hooks.ended, id);
      break;
    case 5:
      buffDiaGachaCool = false;
      Tell(hooks.ended, id);
      break;
    default: break;
  }
}

void BuffManager::FishingAutoDuration() { DataManager::Raise(&DataManager::EconomyHooks::showAd, 0); }

void BuffManager::FishingAutoCool() {
  StartBuff(0, 600);
  StartBuff(1, 180);
}

void BuffManager::FishingDoubleDuration() { DataManager::Raise(&DataManager::EconomyHooks::showAd, 1); }

void BuffManager::FishingDoubleCool() {
  StartBuff(2, 600);
  StartBuff(3, 180);
}

void BuffManager::FishGachaCool() {
  StartBuff(4, 3600);
  Tell(hooks.freeDrawTaken, 4);
}

void BuffManager::DiaGachaCool() { DataManager::Raise(&DataManager::EconomyHooks::showAd, 2); }

void BuffManager::DiaGachaAD() {
  StartBuff(5, 86400);
  Tell(hooks.freeDrawTaken, 5);
}

void BuffManager::GetAccumulateAuto() { DataManager::Raise(&DataManager::EconomyHooks::showAd, 3); }

void BuffManager::ShowGiftBoxWhenDue() {
  if (!hooks.giftBox) return;
  const UserBuffData* wait = FindBuff(kGiftBoxWait);
  // Without a stored wait the box is due at once. Tick repeats this call, so the hook gets the
  // current state each second, not just the changes.
  hooks.giftBox(!wait || wait->endtimeStamp <= TimeManager::NowTimeTimeStamp());
}

void BuffManager::GetAccumulateAutoAd() {
  // Hides the box now instead of at the next tick; the record started below then keeps it hidden
  // for 1800 s.
  Tell(hooks.giftBox, false);
  StartBuff(kGiftBoxWait, kGiftBoxWaitSeconds);
  Vector3 centre = CameraCentre();
  // The two rewards drop 2 units below and above the centre, so they do not land on one spot.
  DataManager::Raise(&DataManager::EconomyHooks::gainFlying, 0, 100.0, centre - Vector3{0, 2, 0});
  DataManager::Raise(&DataManager::EconomyHooks::gainFlying, 1, 1000.0, centre + Vector3{0, 2, 0});
}

void BuffManager::SetMiniAd(int _type, double _value, GameObject* obj) {
  type = _type;
  value = _value;
  gameObj = obj;
}

void BuffManager::MiniGameAdRewarded() {
  // The view comes back first, so the reward drops in the middle of the
  // garden the player sees.
  DataManager::Raise(&DataManager::EconomyHooks::miniGameClosed);
  // Expects SetMiniAd to have run for this panel. It stored the plain amount and the doubling
  // happens only here: a rolled 500 pays 1000.
  DataManager::Raise(&DataManager::EconomyHooks::gainFlying, type, value * 2, CameraCentre());
  if (playButtonSound) playButtonSound();
  Tell(hooks.miniGamePaid, gameObj);
}

void BuffManager::PopUpAdBuy() {
  DataManager* data = DataManager::instance;
  // The popup offers this only for objects not owned yet; should one be owned
  // after all, it gets a copy more instead of a second record.
  if (DataManager::duObjectData.ContainsKey(popInfo))
    data->AddObjectNumber(popInfo, 1);
  else
    data->CreateObjectData(popInfo);
  if (refreshPopInfo) refreshPopInfo();
  data->SaveObjectData();
}

// For example, BobberMax 5 and FishGet 7 give 3.5, so 3 fish drop. A product below 10 or a missing
// skill row gives 0, and BuffAction then drops nothing.
double BuffManager::AutoFishAmount() {
  const Table_Fishing* bobberRow = DataManager::FishingSkillRow(4000000);
  const Table_Fishing* catchRow = DataManager::FishingSkillRow(4000001);
  if (!bobberRow || !catchRow) return 0;
  return std::floor(double(bobberRow->BobberMax) * double(catchRow->FishGet) * 0.1);
}

double BuffManager::AutoBuildingGold(int buildingId) const {
  if (!buffAuto) return 0;
  auto building = DataManager::duBuildingData.Find(buildingId);
  if (!building || (*building)->level < 1) return 0;
  const Table_Building* row = CSVLoader::dTableBuilding.Find((*building)->level);
  return row ? std::trunc(double(row->TouchCoin)) : 0;
}

// The camera's own z is replaced by 0 to put the point on the ground. Without a game manager or
// camera the result is the origin.
Vector3 BuffManager::CameraCentre() {
  Camera* camera = GameManager::instance ? GameManager::instance->mainCamera : nullptr;
  if (!camera) return {};
  Vector3 p = camera->transform().position();
  return {p.x, p.y, 0};
}
