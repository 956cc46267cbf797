// What the garden tells of its own events: pointers to what lies out of
// view, the welcome after a time away, the line that says why a tap bought
// nothing, and the first launch's language question.
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "UiFixture.h"
#include "audio/SoundManager.h"
#include "economy/BuffManager.h"
#include "economy/DailyQuestManager.h"
#include "field/PlayManager.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/Text.h"
#include "startup/CSVLoader.h"
#include "tutorial/TutorialManager.h"
#include "ui/EdgePointers.h"
#include "ui/LanguagePrompt.h"
#include "ui/NotEnoughNotice.h"
#include "ui/ShopManager.h"
#include "ui/WelcomeBack.h"

namespace {

Camera& MainCamera() { return *ControlManager_Unified::instance->myCamera; }

// The size is half the height of the view in world units. Only x and y are moved; z is kept, so
// the camera stays at its depth in front of the garden.
void LookAt(float size, float x, float y) {
  Camera& camera = MainCamera();
  camera.orthographicSize = size;
  camera.transform().SetPosition({x, y, camera.transform().position().z});
}

// The shown pointers, by kind.
std::vector<EdgePointer*> Pointers(EdgePointer::Kind kind) {
  // The list is gathered afresh at each call, so a test asks again after a frame instead of
  // keeping an old one. An empty list means that no pointer of the kind shows.
  std::vector<EdgePointer*> out;
  for (EdgePointer* p : Scene::Current().Find("EdgePointers")->GetComponentsInChildren<EdgePointer>())
    if (p->kind == kind) out.push_back(p);
  return out;
}

// Tests the object's position alone, not its extent: something whose edge still shows counts as
// out of the window once its position has left it. The window's borders count as inside.
bool InWindow(GameObject* o) {
  Vector3 s = MainCamera().WorldToScreenPoint(o->transform.position());
  return s.x >= 0 && s.x <= float(Screen::width) && s.y >= 0 && s.y <= float(Screen::height);
}

// Free functions, so that the lambdas in the tables below can use them without capturing the
// fixture.
UIManager* UI() { return UIManager::instance; }
DataManager* Data() { return DataManager::instance; }
void SetTo(int item, double value) { DataManager::instance->SetItemValue(item, value); }

// Reads the table of the language in use, so an expected text follows a change of language.
std::string Name(int id) { return DataManager::dSelectedLanguage->At(id).Name; }

class GardenEventsTest : public UiFixture {
 protected:
  GameObject* Box() { return Scene::Current().Find("Garden/AdBox"); }
  // The gift box stands at the garden's far corner, out of a close view.
  void BoxOutOfView() {
    // The box is switched on by hand, so the test need not wait for it to appear. With size 9
    // around y = 8 the view reaches down to y = -1, and the box at y = -14 is well below it. The
    // frame at the end lets the pointers follow.
    Box()->SetActive(true);
    Box()->transform.SetPosition({-17.0f, -14.0f, 0.0f});
    LookAt(9, 10, 8);
    game.Frame();
  }
};

TEST_F(GardenEventsTest, APointerLeadsTheViewToWhatLiesOutOfItWithinTheBounds) {
  BoxOutOfView();
  std::vector<EdgePointer*> gift = Pointers(EdgePointer::Kind::Gift);
  ASSERT_EQ(gift.size(), 1u);
  EXPECT_EQ(gift[0]->target, Box());
  // On the window, clear of every HUD button.
  Vector2 at = Centre(gift[0]->gameObject());
  EXPECT_GT(at.x, 0);
  EXPECT_LT(at.y, float(Screen::height));
  for (GameObject* group : {ui->canvasGameUpleft->gameObject(), ui->canvasGameUpright->gameObject()})
    for (GameObject* button : group->children()) {
      // The corners run round the rectangle from the bottom left, so c[0] and c[2] are opposite
      // ones and bound an upright button on both axes.
      Vector3 c[4];
      button->GetComponent<RectTransform>()->GetWorldCorners(c);
      EXPECT_FALSE(at.x > c[0].x && at.x < c[2].x && at.y > c[0].y && at.y < c[2].y) << button->name;
    }

  Tap(gift[0]->gameObject());
  game.RunFor(1);
  EXPECT_TRUE(InWindow(Box()));
  EXPECT_TRUE(Pointers(EdgePointer::Kind::Gift).empty()) << "in view, no pointer";
  // As near as the bounds of size 9 allow: x within 16, y within 10.
  Vector3 p = MainCamera().transform().position();
  // The box at (-17, -14) lies past both bounds, so the view stops at (-16, -10). The box is then
  // 1 and 4 units from the centre, inside the window though not in its middle. The trip leaves the
  // zoom alone.
  EXPECT_FLOAT_EQ(MainCamera().orthographicSize, 9.0f);
  EXPECT_NEAR(p.x, -16.0f, 1e-3);
  EXPECT_NEAR(p.y, -10.0f, 1e-3);
}

TEST_F(GardenEventsTest, PointersHideWhileAnythingCoversTheGarden) {
  // The rows run one after another in the same game, so each close must undo its open fully. A
  // cover left open would hide the pointer in the next row.
  const struct {
    const char* name;
    std::function<void()> open, close;
  } covers[] = {
      {"the pages", [] { UI()->PageOpen(); }, [] { UI()->ClosePopup(); }},
      {"the fishing screen", [] { UI()->FishingOpen(); },
       [] {
         UI()->FishingClose();
         UI()->ClosePopup();
       }},
      {"a mini-game", [] { UI()->MiniGameOpen(false); }, [] { UI()->MiniGameClose(); }},
      {"the info popup", [] { UI()->OpenInfo(2000000); }, [] { UI()->CloseInfo(); }},
      {"edit mode", [] { EditManager::instance->editMode = true; }, [] { EditManager::instance->editMode = false; }},
  };
  for (const auto& c : covers) {
    SCOPED_TRACE(c.name);
    BoxOutOfView();
    // Without a pointer here first, the check for none under the cover would pass for no reason.
    ASSERT_EQ(Pointers(EdgePointer::Kind::Gift).size(), 1u);
    c.open();
    game.Frame();
    EXPECT_TRUE(Pointers(EdgePointer::Kind::Gift).empty());
    c.close();
    // Sets the view and the box up again, as a cover may have changed them, and runs the frame in
    // which the pointer can come back.
    BoxOutOfView();
    EXPECT_EQ(Pointers(EdgePointer::Kind::Gift).size(), 1u);
  }
}

TEST_F(GardenEventsTest, ANewCatHasAPointerUntilItHasBeenInView) {
  OwnCat(1000003);
  // The entry in dObjCat is a parent object; its first child is the one the pointer is to follow.
  GameObject* cat = (*PlayManager::instance->dObjCat.Find(1000003))->children().front();
  EdgePointers::instance->MarkNew(cat, 1000003);
  // Looks to the side of the garden away from the cat, at least 16 units from it in x. That is out
  // of view while 9 times the window's aspect ratio stays below 16.
  LookAt(9, cat->transform.position().x > 0 ? -16.0f : 16.0f, 0);
  game.Frame();
  std::vector<EdgePointer*> pointers = Pointers(EdgePointer::Kind::NewCat);
  ASSERT_EQ(pointers.size(), 1u);
  EXPECT_EQ(pointers[0]->id, 1000003);
  // One frame with the cat in the centre is enough to count as seen. The view then goes back to
  // where the pointer showed before, so only having been seen can explain its absence.
  LookAt(9, cat->transform.position().x, cat->transform.position().y);
  game.Frame();
  LookAt(9, cat->transform.position().x > 0 ? -16.0f : 16.0f, 0);
  game.Frame();
  EXPECT_TRUE(Pointers(EdgePointer::Kind::NewCat).empty()) << "seen once, it is no longer new";
}

// Each refusal says why, near the press, for 1.5 s, with the refusal sound,
// and pays nothing.
TEST_F(GardenEventsTest, EveryPriceThatCannotBePaidSaysWhy) {
  // For the last case: a cat that is owned but lacks the pieces for its next level.
  OwnCat(1000000, 1, 0);
  // Here item is the currency that falls short, or kPieceShortfall for cat pieces, and TextFor
  // turns it into the id of the expected text. The two draws rely on the starting amounts being
  // too small for ten; the next three empty their currency first.
  const struct {
    const char* name;
    int item;
    std::function<void()> attempt;
  } cases[] = {
      {"ten fish draws", 0, [] { Data()->CatNormalGacha(10); }},
      {"ten diamond draws", 3, [] { Data()->CatDiaGacha(10); }},
      {"a fishing skill", 1,
       [] {
         SetTo(1, 0);
         UI()->BtnFishingSkillLevelUp(0);
       }},
      {"a building's repair", 2,
       [] {
         SetTo(2, 0);
         Data()->LevelUpBuilding(2000000, 1);
       }},
      {"an exchange for gold", 3,
       [] {
         SetTo(3, 0);
         ShopManager().BtnBuyElixir(0);
       }},
      {"a cat's level without its pieces", DataManager::kPieceShortfall, [] { Data()->LevelUpCat(1000000, 1); }},
  };
  NotEnoughNotice* notice = Scene::Current().Find("NotEnoughCanvas")->GetComponent<NotEnoughNotice>();
  AudioSource& refusal = *SoundManager::instance->asBtnTouch.at(NotEnoughNotice::kRefusalSound);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double before[4] = {Item(0), Item(1), Item(2), Item(3)};
    // Taken right before the attempt, so the check below asks for exactly one new sound, whatever
    // was still sounding.
    int sounding = refusal.SoundingCount();
    c.attempt();
    game.Frame();
    EXPECT_TRUE(notice->line->activeInHierarchy());
    EXPECT_EQ(notice->txtNotEnough->text, Name(NotEnoughNotice::TextFor(c.item)));
    EXPECT_EQ(refusal.SoundingCount(), sounding + 1);
    // The case's own item is compared with itself, which leaves it out, since the attempt may have
    // set it to 0. The other currencies must be untouched.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Item(i), i == c.item ? Item(i) : before[i]) << "item " << i;
    // 1.4 s and then 1.6 s after the refusal: the two checks close in on the 1.5 s from both
    // sides.
    game.RunFor(1.4);
    EXPECT_TRUE(notice->line->activeInHierarchy());
    game.RunFor(0.2);
    EXPECT_FALSE(notice->line->activeInHierarchy());
    game.RunFor(0.5);
  }
  // A price that can be paid says nothing.
  SetItem(0, 600);
  data->CatNormalGacha(1);
  game.Frame();
  EXPECT_FALSE(notice->line->activeInHierarchy());
}

class WelcomeBackTest : public UiFixture {
 protected:
  WelcomeBack* Panel() { return Scene::Current().Find("WelcomeBack")->GetComponent<WelcomeBack>(); }
  // Two buildings built, then the game closed for `away` seconds.
  void BuildTwoAndLeave(double away) {
    // Enough hearts to pay for both buildings.
    SetItem(2, 100000);
    data->LevelUpBuilding(2000000, 1);  // hearts
    data->LevelUpBuilding(2000007, 1);  // fish
    game.RunFor(0.5);
    // The clock moves before the restart, so the new game finds the gap when it starts.
    game.AdvanceClock(away);
    game.Restart();
    game.Frames(3);
    // The restart builds new managers, so the fixture's pointers must be taken again or they would
    // still point at those of the closed game.
    ui = UIManager::instance;
    data = DataManager::instance;
  }
};

TEST_F(WelcomeBackTest, OnlyTenMinutesAwayOrMoreBringIt) {
  for (double away : {540.0, 600.0}) {
    SCOPED_TRACE(away);
    BuildTwoAndLeave(away);
    // 540 s is a minute short. At 600 s the panel is already due, as the limit itself counts.
    EXPECT_EQ(Panel()->gameObject()->activeSelf(), away >= WelcomeBack::kMinimumAway);
    if (Panel()->gameObject()->activeSelf()) Panel()->BtnClose();
  }
}

TEST_F(WelcomeBackTest, CollectAllPaysEveryPileAsTheBubblesDo) {
  BuildTwoAndLeave(8 * 3600);
  WelcomeBack& panel = *Panel();
  ASSERT_TRUE(panel.gameObject()->activeSelf());
  EXPECT_EQ(ui->Popups.back(), panel.gameObject()) << "a panel of the stack";
  EXPECT_EQ(panel.txtAway->text.find(WelcomeBack::Duration(8 * 3600)) != std::string::npos, true)
      << panel.txtAway->text;
  // Eight hours pile up beyond what each building holds: the panel says the caps.
  const double heartCap = data->CalBuildingProductMaxValue(2000000),
               fishCap = data->CalBuildingProductMaxValue(2000007);
  // piled is indexed by currency: 2 for hearts, 0 for fish.
  EXPECT_EQ(panel.piled[2], heartCap);
  EXPECT_EQ(panel.piled[0], fishCap);
  EXPECT_TRUE(panel.rows[2]->activeSelf());
  EXPECT_FALSE(panel.rows[1]->activeSelf()) << "no gold was made";

  const double fish = Item(0), hearts = Item(2);
  const int collections = data->uDailyQuest->counts[3];
  panel.BtnCollectAll();
  game.Frame();
  EXPECT_EQ(Item(0), fish + fishCap);
  EXPECT_EQ(Item(2), hearts + heartCap);
  // Each of the two buildings counts as a collection of its own towards quest 3, as if its bubble
  // had been tapped.
  EXPECT_EQ(data->uDailyQuest->counts[3], collections + 2);
  EXPECT_FALSE(panel.gameObject()->activeSelf());
  EXPECT_TRUE(ui->Popups.empty());
  EXPECT_EQ((*DataManager::duBuildingData.Find(2000000))->accumulateProduct, 0);
}

TEST_F(WelcomeBackTest, ItTellsOfEndedBoostsAndANewDailyBoardInTheLanguageInUse) {
  // Both boosts run out long before the 26 hours are over. More than 24 hours also cross a
  // midnight whatever the time of leaving, so a new daily board is certain.
  BuffManager::instance->StartBuff(0, 600);
  BuffManager::instance->StartBuff(2, 600);
  ui->BtnLanguageChange();  // English
  BuildTwoAndLeave(26 * 3600);
  ASSERT_TRUE(Panel()->gameObject()->activeSelf());
  const std::string news = Panel()->txtNews->text;
  // Looked up in the English table rather than through Name, so the test also fails if the restart
  // lost the chosen language.
  for (int id : {WelcomeBack::kAutoEnded, WelcomeBack::kDoubleEnded, WelcomeBack::kNewBoard})
    EXPECT_NE(news.find(CSVLoader::dLanguageEnData.At(id).Name), std::string::npos) << news;
  // The half second and the few frames around the leap do not add up to a minute.
  EXPECT_EQ(Panel()->txtAway->text, "You were away for 26 h 0 min.");
}

TEST(WelcomeBackDuringTheGuide, IsNotShown) {
  GameHarness::Options options;
  options.tutorial = true;
  GameHarness game(options);
  // A building at work and an hour away would otherwise bring the panel, so the running guide is
  // what keeps it hidden.
  DataManager::instance->SetItemValue(2, 100000);
  DataManager::instance->LevelUpBuilding(2000000, 1);
  game.AdvanceClock(3600);
  game.Restart();
  game.Frames(3);
  EXPECT_FALSE(Scene::Current().Find("WelcomeBack")->activeSelf());
}

TEST(LanguageQuestion, AFirstLaunchAsksBeforeTheGuideAndStoresTheAnswer) {
  GameHarness::Options options;
  options.tutorial = true;
  options.askLanguage = true;
  options.language = "Korean";
  GameHarness game(options);
  LanguagePrompt& prompt = *LanguagePrompt::instance;
  ASSERT_TRUE(prompt.Asking());
  EXPECT_EQ(prompt.choice, 0) << "the device's language first";
  EXPECT_FALSE(TutorialManager::instance->tutoBubble->activeSelf()) << "the guide waits";

  // Nothing else takes a press: a tap on the garden pays no gold.
  const double gold = (*DataManager::duItemData.Find(1))->value;
  Vector2 middle{float(Screen::width) * 0.5f, float(Screen::height) * 0.8f};
  game.Tap(middle);
  EXPECT_EQ((*DataManager::duItemData.Find(1))->value, gold);

  // Choosing only previews the language: the title changes at once, but the question stays until
  // BtnLanguageOK, which stores 1 for English in item 100 and lets the guide begin.
  prompt.Choose(1);
  EXPECT_EQ(prompt.txtTitle->text, CSVLoader::dLanguageEnData.At(LanguagePrompt::kTitle).Name);
  prompt.BtnLanguageOK();
  game.Frame();
  EXPECT_FALSE(prompt.Asking());
  EXPECT_EQ((*DataManager::duItemData.Find(100))->value, 1);
  EXPECT_EQ(TutorialManager::instance->tutoConText->text, CSVLoader::dLanguageEnData.At(6000000).Description);

  // Stored: the next launch goes straight to the guide, in English.
  game.Restart();
  EXPECT_FALSE(LanguagePrompt::instance->Asking());
  EXPECT_TRUE(TutorialManager::instance->tutoBubble->activeSelf());
  EXPECT_EQ(TutorialManager::instance->tutoConText->text, CSVLoader::dLanguageEnData.At(6000000).Description);
}

}  // namespace
