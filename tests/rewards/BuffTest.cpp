// Boosts and reward requests through a booted game: the one-second timer,
// stored end times across restarts, and the grants.
#include "economy/BuffManager.h"
#include "economy/EconomyFixture.h"
#include "economy/TimeManager.h"
#include "harness/GameHarness.h"
#include "platform/core/WallClock.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Text.h"
#include "rewards/ADManager.h"
#include "startup/CSVLoader.h"
#include "ui/BuffHud.h"

namespace {

BuffManager& Buff() { return *BuffManager::instance; }
BuffHud& Hud() { return *BuffHud::instance; }

// The boosts' HUD parts, made for the booted scene (again after a restart).
void WireHud() {
  BuffHud& h = Hud();
  for (Button** button : {&h.btnAuto, &h.btnDouble, &h.btnFishGacha, &h.btnDiaGacha})
    *button = GameObject::Create("Button")->AddComponent<Button>();
  // The labels start hidden, so a label found shown later was switched on by a tick.
  for (Text** label : {&h.txtTimerAutoeBuff, &h.txtTimerDoubleBuff, &h.txtTimerFreeFishCool, &h.txtTimerADDiaCool}) {
    *label = GameObject::Create("Countdown")->AddComponent<Text>();
    (*label)->gameObject()->SetActive(false);
  }
}

bool Shown(const Text* label) { return label->gameObject()->activeSelf(); }

class Boosts : public EconomyTestOn<GameHarness> {
 protected:
  void SetUp() override {
    EconomyTestOn<GameHarness>::SetUp();
    WireHud();
  }
  // Wires the parts again right after the restart, before the test runs more time, so the first
  // tick finds buttons and labels to work on.
  void Restart() {
    game->Restart();
    WireHud();
  }
};

// Returns the first record with this id, or null when there is none. The pointer belongs to the
// list, so fetch it again after a restart or after the list is replaced.
const UserBuffData* Stored(int id) {
  for (const auto& buff : DataManager::instance->uBuffData)
    if (buff->id == id) return buff.get();
  return nullptr;
}

// The text must be a time Parse accepts, because the result is dereferenced without a check.
double At(const char* clock) { return *WallClock::Parse(clock); }

TEST_F(Boosts, ARequestedBoostRestartsFromTheSecondRequestAndSurvivesARestart) {
  ADManager::inst->ShowAD(0);
  ASSERT_NE(Stored(0), nullptr);
  // One request writes two records from 10:00:00: the boost, 600 s long, and its cool-down, 180 s
  // long.
  EXPECT_EQ(Stored(0)->endtimeStamp, At("2026-12-23 10:10:00"));
  EXPECT_EQ(Stored(1)->endtimeStamp, At("2026-12-23 10:03:00"));
  // Five minutes in, half of the first boost is left. Adding to it would give 10:20:00; starting
  // over gives 10:15:00.
  game->AdvanceClock(300);
  ADManager::inst->ShowAD(0);
  EXPECT_EQ(Stored(0)->endtimeStamp, At("2026-12-23 10:15:00")) << "600 s from the second request";
  EXPECT_EQ(Stored(0)->starttimeStamp, At("2026-12-23 10:05:00"));
  EXPECT_EQ(Data().uBuffData.size(), 2) << "restarting adds no record";
  EXPECT_EQ(Quest(5), 2);

  // Writes the pending saves out, so the restart loads the end times of the second request.
  Data().FlushSaves();
  Restart();
  EXPECT_FALSE(Buff().buffAuto) << "the flags wait for the first tick";
  game->RunFor(0.5);
  EXPECT_TRUE(Buff().buffAuto);
  EXPECT_TRUE(Buff().buffAutoCool) << "its cool-down runs until 10:08";
  EXPECT_TRUE(Shown(Hud().txtTimerAutoeBuff));
  EXPECT_EQ(Hud().txtTimerAutoeBuff->text, "9:59");
  EXPECT_EQ(Stored(0)->starttimeStamp, game->Now()) << "each tick stamps a running boost";

  // Jumps by the difference to 10:14:58. The two runs that follow then check about one second
  // before the end and one second after it.
  game->AdvanceClock(At("2026-12-23 10:14:58") - game->Now());
  game->RunFor(1.0);
  EXPECT_TRUE(Buff().buffAuto);
  game->RunFor(2.0);
  EXPECT_FALSE(Buff().buffAuto) << "ended at 10:15:00";
  EXPECT_FALSE(Shown(Hud().txtTimerAutoeBuff));
  EXPECT_TRUE(Hud().btnAuto->interactable);
}

TEST_F(Boosts, AutomaticFishingDropsTheWholePartOfBobbersTimesCatchTimesATenth) {
  struct Case {
    int bobberMax, fishGet;
    double perSecond;
  };
  // 5 × 3 × 0.1 is 1.5 and drops 1; 5 × 1 × 0.1 is 0.5 and drops nothing; 3 × 10 × 0.1 is exactly
  // 3.
  const Case cases[] = {{5, 3, 1}, {5, 1, 0}, {3, 10, 3}};
  for (const Case& c : cases) {
    CSVLoader::dTableFishing.At(1).BobberMax = c.bobberMax;
    CSVLoader::dTableFishing.At(1).FishGet = c.fishGet;
    EXPECT_EQ(BuffManager::AutoFishAmount(), c.perSecond);
  }
  // The loop leaves 3 and 10 in the shared table, which would drop 3 fish a tick. With 5 and 3
  // back, each tick drops 1.
  CSVLoader::dTableFishing.At(1).BobberMax = 5;
  CSVLoader::dTableFishing.At(1).FishGet = 3;
  Buff().FishingAutoCool();
  double fish = Item(0);
  game->RunFor(0.5);  // the first tick
  EXPECT_EQ(Item(0), fish + 1);
  // Three more seconds hold three more ticks, hence 1 + 3 = 4 fish since the start.
  game->RunFor(3.0);
  EXPECT_EQ(Item(0), fish + 4);
  EXPECT_EQ(Achievement(0), 900 + 4) << "dropped fish are a gain";
}

TEST_F(Boosts, TheFreeDiamondDrawDrawsOnceAndStaysLockedForADayAcrossRestarts) {
  GameObject* badge = GameObject::Create("GachaDiaBadge");
  Hud().objGachaDia = badge;
  Buff().DiaGachaCool();
  ASSERT_EQ(Data().uCatData.size(), 1) << "one free diamond-kind draw";
  // The diamond draw gives grade 0 no chance, so a cat of grade 0 would mean the wrong draw was
  // used.
  EXPECT_GE(CSVLoader::dCatData.At(Data().uCatData[0]->id).Grade, 1);
  EXPECT_EQ(Item(3), 150) << "free";
  EXPECT_EQ(Quest(4), 1);
  EXPECT_EQ(Quest(5), 1);
  EXPECT_FALSE(Hud().btnDiaGacha->interactable);
  EXPECT_EQ(Stored(5)->endtimeStamp, game->Now() + 86400);
  game->RunFor(0.5);
  EXPECT_FALSE(badge->activeSelf());

  Data().FlushSaves();
  game->AdvanceClock(3600);
  Restart();
  EXPECT_TRUE(Hud().btnDiaGacha->interactable) << "before the first tick";
  game->RunFor(0.5);
  EXPECT_TRUE(Buff().buffDiaGachaCool);
  EXPECT_FALSE(Hud().btnDiaGacha->interactable);
  // 86400 - 3600 leaves 82800 s, which is 23:00:00, at the restart; the countdown has begun to
  // fall by the first tick.
  EXPECT_EQ(Hud().txtTimerADDiaCool->text, "22:59:59");

  // With the hour already passed, this jump lands 5 s short of the end, less the moments run so
  // far. The next jump of 10 s crosses it.
  game->AdvanceClock(86400 - 3600 - 5);
  game->RunFor(1.0);
  EXPECT_FALSE(Hud().btnDiaGacha->interactable) << "5 s before the day is over";
  game->AdvanceClock(10);
  game->RunFor(1.0);
  EXPECT_FALSE(Buff().buffDiaGachaCool);
  EXPECT_TRUE(Hud().btnDiaGacha->interactable);
  EXPECT_FALSE(Shown(Hud().txtTimerADDiaCool));
}

TEST_F(Boosts, ABoostThatEndedWhileClosedEndsAtTheFirstTickAndUnknownOnesAreKept) {
  Buff().FishingDoubleCool();
  Data().uBuffData.Add(std::make_shared<UserBuffData>(999, 1, game->Now() + 50));
  Data().SaveBuffData();
  Data().FlushSaves();
  // One second past the 600 s boost, and well past its 180 s cool-down, so both ended while the
  // game was closed.
  game->AdvanceClock(601);
  Restart();
  ASSERT_NE(Stored(999), nullptr) << "a boost of an unknown kind is loaded";
  // Sets the state of a running boost by hand. Without this, the checks below could pass on the
  // values a fresh start has anyway.
  Buff().buffDouble = true;
  Hud().btnDouble->interactable = false;
  game->RunFor(2.5);
  EXPECT_FALSE(Buff().buffDouble);
  EXPECT_TRUE(Hud().btnDouble->interactable);
  EXPECT_FALSE(Buff().buffDoubleCool);
  // A tick stamps the start time of a running boost it knows, so the 1 still in place shows that
  // this record was passed over.
  EXPECT_EQ(Stored(999)->starttimeStamp, 1) << "and otherwise left alone";
  Data().FlushSaves();
  Restart();
  ASSERT_NE(Stored(999), nullptr) << "and saved";
  // Records 2 and 3 from the double boost, plus 999: ended boosts stay in the list too.
  EXPECT_EQ(Data().uBuffData.size(), 3);
}

// Stamps are whole seconds, so a tick in a boost's last second sees its end
// equal to now: the boost is over then, not a second later.
TEST_F(Boosts, ABoostIsOverInTheSecondItEnds) {
  const double start = At("2026-12-23 11:00:00");
  struct Case {
    const char* name;
    double endsIn;
    bool running;
  };
  const Case cases[] = {{"a second to go", 1, true}, {"ends exactly now", 0, false}, {"ended a second ago", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data().uBuffData = {};
    Data().uBuffData.Add(std::make_shared<UserBuffData>(2, start - 599, start + c.endsIn));
    Data().SaveBuffData();
    Data().FlushSaves();
    // The clock is set last before the restart, so the first tick falls in the very second the
    // cases are built around.
    WallClock::SetFake(start);
    Restart();
    // Starts from the opposite of the expected flag, so the tick has to change it for the case to
    // pass.
    Buff().buffDouble = !c.running;
    game->RunFor(0.05);  // the first tick, inside the same second
    ASSERT_EQ(game->Now(), start);
    EXPECT_EQ(Buff().buffDouble, c.running);
    EXPECT_EQ(Shown(Hud().txtTimerDoubleBuff), c.running);
  }
}

TEST_F(Boosts, RewardRequestsCountQuestFiveAndGrantAtOnce) {
  // 3: a box of goods.
  GameObject* box = GameObject::Create("AutoAccumulate");
  Hud().objBtnAutoAccumulate = box;
  Buff().GetAccumulateAuto();
  EXPECT_EQ(Item(0), 1000);
  EXPECT_EQ(Item(1), 3500);
  EXPECT_FALSE(box->activeSelf());

  // 4: a finished mini-game's 30 hearts, doubled; its panel closes.
  GameObject* game4 = GameObject::Create("MiniGame");
  // The panel lies two levels below the root, and the check further down is on the root, not on
  // the panel.
  GameObject* frame = GameObject::Create("Frame", game4);
  GameObject* panel = GameObject::Create("Complete", frame);
  int sounds = 0;
  Buff().playButtonSound = [&] { ++sounds; };
  Buff().SetMiniAd(2, 30, panel);
  ADManager::inst->ShowAD(4);
  EXPECT_EQ(Item(2), 4500 + 60);
  EXPECT_FALSE(game4->activeSelf());
  EXPECT_EQ(sounds, 1);

  // 5: the object shown in the info popup, one copy.
  int refreshed = 0;
  Buff().popInfo = 3205001;
  Buff().refreshPopInfo = [&] { ++refreshed; };
  ADManager::inst->ShowAD(5);
  ASSERT_TRUE(DataManager::duObjectData.ContainsKey(3205001));
  EXPECT_EQ(DataManager::duObjectData.At(3205001)->count, 1);
  EXPECT_EQ(refreshed, 1);
  ADManager::inst->ShowAD(5);
  EXPECT_EQ(Data().uObjectData.size(), 1) << "never a second record of one object";
  EXPECT_EQ(DataManager::duObjectData.At(3205001)->count, 2);

  // 1, then a number with no grant.
  ADManager::inst->ShowAD(1);
  EXPECT_EQ(Stored(2)->endtimeStamp, game->Now() + 600);
  EXPECT_EQ(Stored(3)->endtimeStamp, game->Now() + 180);
  double fish = Item(0), gold = Item(1), hearts = Item(2), dia = Item(3);
  int boosts = Data().uBuffData.size();
  // An unknown number grants nothing but still counts as a request. The six are the goods box, 4,
  // 5 twice, 1 and 7.
  ADManager::inst->ShowAD(7);
  EXPECT_EQ(Quest(5), 6);
  EXPECT_EQ(Item(0), fish);
  EXPECT_EQ(Item(1), gold);
  EXPECT_EQ(Item(2), hearts);
  EXPECT_EQ(Item(3), dia);
  EXPECT_EQ(Data().uBuffData.size(), boosts);

  // The free fish draw's cool-down is no reward request.
  Buff().FishGachaCool();
  EXPECT_FALSE(Hud().btnFishGacha->interactable);
  EXPECT_EQ(Stored(4)->endtimeStamp, game->Now() + 3600);
  EXPECT_EQ(Quest(5), 6);
}

}  // namespace
