// Every screen of the game, in Korean and English and at three window
// sizes, read as drawn: no text over another or over a button it is not
// written on, none cut by a picture or past its window's or panel's edge,
// none inked lower than 9 px at 540 x 1170, and no character its font lacks.
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "draw/GachaAnim.h"
#include "draw/popGacha.h"
#include "duties/DutyManager.h"
#include "duties/minigames/MiniGame.h"
#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "field/PlayManager.h"
#include "field/cats/Cat.h"
#include "harness/GameHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Text.h"
#include "startup/CSVLoader.h"
#include "tutorial/TutorialManager.h"
#include "ui/CloudSaveView.h"
#include "ui/LanguagePrompt.h"
#include "ui/LayoutCheck.h"
#include "ui/NotEnoughNotice.h"
#include "ui/UIManager.h"
#include "ui/WelcomeBack.h"

namespace {

struct Size {
  int w, h;
};
// Crossed with the two languages, these give six cases. Only the 540 x 1170 entry is checked for
// ink height, because SmallestInk compares against exactly that size; changing the entry here
// without changing it there turns the check off.
const Size kSizes[] = {{540, 1170}, {1080, 2340}, {1280, 720}};
const char* const kLanguages[] = {"ko", "en"};
// The smallest text a phone-sized window may ink, in pixels.
constexpr float kSmallestInk = 9;

constexpr double kLongAmount = 123456789012;  // twelve digits in every counter
// Prepare must give the player this cat before a view uses it: the info views open it and OpenGame
// names it as the one asking for care.
constexpr int kCat = 1000004;

UIManager& Ui() { return *UIManager::instance; }
DataManager& Data() { return *DataManager::instance; }

// Creates the record only when it is missing, then overwrites level and piece, so calling it for a
// cat the player already has is fine. The creation has to come first because At needs an existing
// entry.
void OwnCat(int id, int level, int piece = 0) {
  if (!DataManager::duCatData.ContainsKey(id)) Data().CreateCatData(id);
  DataManager::duCatData.At(id)->level = level;
  DataManager::duCatData.At(id)->piece = piece;
}

// A player a little way in: cats, a repaired building, a decoration, and
// twelve digits of every currency.
void Prepare() {
  // The views depend on these ids: 1000000 is the cat shown by info_cat_top_level, and building
  // 2000000 serves info_building, edit_mode and welcome_back. Cat 1000031 is left out here, as
  // info_cat_not_met needs.
  OwnCat(kCat, 2, 1);
  OwnCat(1000000, 10, 3);
  OwnCat(1000010, 3, 40);
  DataManager::duBuildingData.At(2000000)->level = 2;
  // Gives the player the first decoration of the table. The for-sale view takes the second one
  // with std::next, so the table needs at least two entries.
  Data().CreateObjectData(CSVLoader::dObjectData.begin()->first);
  for (int item = 0; item < 4; ++item) Data().SetItemValue(item, kLongAmount);
  // Levels and pieces are written straight into the records above, so the refresh comes after the
  // last write.
  Ui().RefreshAllUI();
}

// The page is opened before its tab is chosen; tabs 0 to 3 are used by the views.
void Page(int tab) {
  Ui().PageOpen();
  Ui().BtnPageTab(tab);
}

void Panel(const char* name) { Ui().OpenPopup(Scene::Current().Find(name)); }

// The question after another device saved since: both gardens, and keep this one.
void CloudConflict() {
  Panel("Options");
  CloudSaveView& view = *CloudSaveView::instance;
  // The state is set up by hand, with no cloud exchange: the ordinary load question is swapped for
  // the conflict one, and the keep-local button is added.
  view.confirmLoad->SetActive(true);
  view.txtAskLoad->SetActive(false);
  view.txtAskConflict->SetActive(true);
  view.btnKeepLocal->SetActive(true);
}

// Finds a care game by its object's name and returns null when none matches, which OpenGame
// asserts against.
MiniGame* Game(const std::string& name) {
  for (GameObject* g : DutyManager::instance->dutyArr)
    if (g->name == name) return g->GetComponent<MiniGame>();
  return nullptr;
}

// Opens a care game for the first cat's request, as its bubble does.
void OpenGame(GameHarness& game, const std::string& name, bool complete) {
  // Set before the game is activated, so that whatever runs on activation already finds the asking
  // cat.
  DutyManager::instance->dutyCatId = kCat;
  MiniGame* mg = Game(name);
  // A fatal assertion returns from this helper only: the failure is recorded, but the calling test
  // carries on.
  ASSERT_NE(mg, nullptr) << name;
  mg->gameObject()->SetActive(true);
  game.Frames(2);
  if (complete) {
    mg->Complete();
    game.RunFor(1.5);
  }
}

// Stage 0 reads the reveal after one second, still playing. Stage 1 plays 3.6 s, completes the
// animation and waits 1.2 s, so 4.8 s in all. Stage 2 then skips everything and waits 1.5 s more,
// 6.3 s in all.
void Reveal(GameHarness& game, int count, int stage) {
  Data().CatADNormalGacha(count);
  GachaAnim& anim = *Ui().gachaAnim;
  if (stage == 0) return game.RunFor(1);
  game.RunFor(3.6);
  anim.BtnGachaAnimComplete();
  game.RunFor(1.2);
  if (stage == 2) {
    anim.BtnAllSkip();
    game.RunFor(1.5);
  }
}

// Back after eight hours with every building's pile ready, both boosts
// run out and a new daily board.
void WelcomeBackPanel(GameHarness& game) {
  game.AdvanceClock(8 * 3600);
  game.RunFor(1);
  WelcomeBack& panel = *Scene::Current().Find("WelcomeBack")->GetComponent<WelcomeBack>();
  // The time away is passed in rather than measured: 8 * 3600 + 20 * 60 = 30000 seconds, twenty
  // minutes more than the clock was moved.
  ASSERT_TRUE(panel.OpenIfAway(8 * 3600 + 20 * 60, {0, 1}, true));
  EXPECT_GT(panel.piled[2], 0) << "the repaired building's hearts are piled up";
}

// The name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores. The function runs on a booted game after Prepare.
struct View {
  std::string name;
  std::function<void(GameHarness&)> open;
};

const std::vector<View>& Views() {
  // Built on the first call and then kept, so an index means the same view in ViewIndices, in the
  // test's name and in its body. The lambdas touch the game only when run, so the list can be
  // built before any game exists.
  static const std::vector<View> views = [] {
    std::vector<View> v = {
        {"garden", [](GameHarness&) {}},
        {"cats", [](GameHarness&) { Page(0); }},
        {"buildings", [](GameHarness&) { Page(1); }},
        {"decorations", [](GameHarness&) { Page(2); }},
        {"draws", [](GameHarness&) { Page(3); }},
        {"info_cat", [](GameHarness&) { Page(0), Ui().OpenInfo(kCat); }},
        {"info_cat_top_level", [](GameHarness&) { Ui().OpenInfo(1000000); }},
        {"info_cat_not_met", [](GameHarness&) { Ui().OpenInfo(1000031); }},
        {"info_building", [](GameHarness&) { Page(1), Ui().OpenInfo(2000000); }},
        {"info_ruin", [](GameHarness&) { Ui().OpenInfo(2000002); }},
        {"info_decoration_owned", [](GameHarness&) { Ui().OpenInfo(CSVLoader::dObjectData.begin()->first); }},
        {"info_decoration_for_sale",
         [](GameHarness&) { Ui().OpenInfo(std::next(CSVLoader::dObjectData.begin())->first); }},
        {"fishing", [](GameHarness&) { Ui().FishingOpen(); }},
        {"fishing_upgrades", [](GameHarness&) { Ui().FishingOpen(), Ui().OpenPopup(Ui().fishingUpgradeUI); }},
        {"daily_quests", [](GameHarness&) { DailyQuestManager::instance->OpenUI(); }},
        {"options", [](GameHarness&) { Panel("Options"); }},
        {"shop", [](GameHarness&) { Panel("Shop"); }},
        {"cloud_load", [](GameHarness&) { Panel("Options"), Scene::Current().Find("confirmLoad")->SetActive(true); }},
        {"cloud_sign_in",
         [](GameHarness&) { Panel("Options"), CloudSaveView::instance->signInPanel->SetActive(true); }},
        {"cloud_conflict", [](GameHarness&) { CloudConflict(); }},
        {"review", [](GameHarness&) { Ui().uiPop->SetActive(true); }},
        {"quit", [](GameHarness&) { Ui().exitObj->SetActive(true); }},
        {"draw_offer_fish",
         [](GameHarness&) { Ui().OpenPopup(Ui().gachaOffer->gameObject()), Ui().gachaOffer->OpenUI(0); }},
        {"draw_offer_diamonds",
         [](GameHarness&) { Ui().OpenPopup(Ui().gachaOffer->gameObject()), Ui().gachaOffer->OpenUI(2); }},
        {"reveal_one_box", [](GameHarness& g) { Reveal(g, 1, 0); }},
        {"reveal_one_cat", [](GameHarness& g) { Reveal(g, 1, 1); }},
        {"reveal_ten_cat", [](GameHarness& g) { Reveal(g, 10, 1); }},
        {"reveal_ten_board", [](GameHarness& g) { Reveal(g, 10, 2); }},
        {"edit_mode", [](GameHarness& g) { PlayManager::instance->BuildingEditMode(2000000), g.Frames(2); }},
        {"welcome_back", [](GameHarness& g) { WelcomeBackPanel(g); }},
        {"language_question",
         [](GameHarness&) {
           LanguagePrompt::instance->Ask([] {});
           ASSERT_TRUE(LanguagePrompt::instance->Asking());
         }},
        {"not_enough_diamonds",
         [](GameHarness& g) {
           // Undoes Prepare's twelve digits for item 3, so the ten-cat draw cannot be paid and the
           // notice comes up. The assertion makes sure the notice is really there to be read.
           Data().SetItemValue(3, 0), Data().CatDiaGacha(10), g.Frames(2);
           auto* notice = Scene::Current().Find("NotEnoughCanvas")->GetComponent<NotEnoughNotice>();
           ASSERT_TRUE(notice->line->activeInHierarchy());
         }},
    };
    // Each name adds two views, the game as opened and the game just completed: 12 names give 24
    // views.
    for (const char* name : {"MGTouch", "MGCanOpenTouch", "MGCatTouch", "MGComb", "MGSwipe", "MGSwipeDirt",
                             "MGDragAndDrop", "MGWait", "MGWaitGol", "MGDrag", "MGGarbageDrag", "MGPush"}) {
      // An owned string, captured by value, so each stored lambda carries its own copy after the
      // loop has moved on.
      std::string game = name;
      v.push_back({name, [game](GameHarness& g) { OpenGame(g, game, false); }});
      v.push_back({"complete_" + game, [game](GameHarness& g) { OpenGame(g, game, true); }});
    }
    return v;
  }();
  return views;
}

struct Case {
  Size size;
  const char* language;
};

// For example, {540, 1170} with "ko" gives 540x1170_ko.
std::string CaseName(const Case& c) {
  return std::to_string(c.size.w) + "x" + std::to_string(c.size.h) + "_" + c.language;
}
// GoogleTest finds this by its name and argument type and prints the case readably in place of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << CaseName(c); }

// The pop-ups that rise from where something was earned follow their
// source, which may stand at the window's edge; they are read elsewhere.
void ClearRisingPopups() {
  // Call this after the last frame before a reading, since running the game may raise new pop-ups.
  // Only the children are switched off, not the layer that holds them.
  for (GameObject* popup : Ui().overUI->children()) popup->SetActive(false);
}

void Report(const std::vector<std::string>& faults) {
  // Non-fatal failures, so one run lists every finding of a screen.
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

// Boots a game at a window size in a language and hands it over.
class Screens {
 public:
  Screens(const Case& c, bool tutorial) {
    // The size is set before the harness exists, so the game boots at it. This is why game_ is an
    // optional filled in later.
    Screen::SetSize(c.size.w, c.size.h);
    GameHarness::Options options;
    options.tutorial = tutorial;
    game_.emplace(options);
    // One press switches from the language the game boots in; "ko" relies on that being Korean.
    // The frame after it runs before any view is opened.
    if (std::string(c.language) == "en") UIManager::instance->BtnLanguageChange();
    game_->Frame();
  }
  ~Screens() {
    // Reset by hand so the game is gone before the size goes back to the default. Left to the
    // member's own destruction, it would outlive the SetSize call.
    game_.reset();
    Screen::SetSize(540, 1170);
  }
  GameHarness& game() { return *game_; }

 private:
  std::optional<GameHarness> game_;
};

// Zero tells LayoutFaults to skip the ink height check.
float SmallestInk(const Case& c) { return c.size.w == 540 && c.size.h == 1170 ? kSmallestInk : 0.0f; }

class LayoutCheck : public ::testing::TestWithParam<std::tuple<Case, size_t>> {};

TEST_P(LayoutCheck, EveryTextOfTheScreenReads) {
  const auto& [c, index] = GetParam();
  const View& view = Views()[index];
  Screens screens(c, false);
  Prepare();
  view.open(screens.game());
  screens.game().Frames(3);
  ClearRisingPopups();
  Report(LayoutFaults(SmallestInk(c)));
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (const Size& s : kSizes)
    for (const char* language : kLanguages) out.push_back({s, language});
  return out;
}

std::vector<size_t> ViewIndices() {
  std::vector<size_t> out;
  for (size_t i = 0; i < Views().size(); ++i) out.push_back(i);
  return out;
}

// Six cases by 56 views makes 336 tests, with names such as 540x1170_ko_garden.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck,
                         ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::ValuesIn(ViewIndices())),
                         [](const auto& test) {
                           return CaseName(std::get<0>(test.param)) + "_" + Views()[std::get<1>(test.param)].name;
                         });

// The first-run guide, step by step with real presses, as a new player meets it.
class GuideLayoutCheck : public ::testing::TestWithParam<Case> {};

TEST_P(GuideLayoutCheck, EveryStepOfTheGuideReads) {
  // Prepare is not called here: the guide has to start from a new player's state.
  Screens screens(GetParam(), true);
  GameHarness& game = screens.game();
  auto tap = [&](GameObject* o) { game.Tap(Harness::Centre(o)); };
  int steps = 0;
  GameObject* waited = nullptr;
  // The loop ends when the guide's instance is gone. The limit of 300 passes keeps a stuck guide
  // from hanging the test.
  for (int guard = 0; guard < 300 && TutorialManager::instance; ++guard) {
    TutorialManager* t = TutorialManager::instance;
    // The two steps that wait for fish and gold: read once, then filled.
    GameObject* wait = t->TutoUIA->activeSelf() ? t->TutoUIA : t->TutoUIB->activeSelf() ? t->TutoUIB : nullptr;
    if (wait) {
      // A wait can last several passes; remembering its object means it is read and counted once.
      if (wait != waited) {
        game.RunFor(0.6);
        ClearRisingPopups();
        SCOPED_TRACE("guide step " + std::to_string(t->tutoNum - 1) + ", waiting");
        Report(LayoutFaults(SmallestInk(GetParam()), true));
        ++steps;
        waited = wait;
      }
      // Each pass adds 100 of what the step waits for, item 0 for TutoUIA and item 1 for TutoUIB,
      // until the guide moves on.
      Data().AddItemValue(wait == t->TutoUIA ? 0 : 1, 100);
      game.Frame();
      continue;
    }
    bool talking = t->tutoButton->gameObject()->activeInHierarchy();
    // Between steps there is nothing to press, so a frame is run and the state looked at afresh.
    // Such passes also count towards the 300.
    if (!talking && !t->myButton) {
      game.Frame();
      continue;
    }
    game.RunFor(0.6);
    ClearRisingPopups();
    SCOPED_TRACE("guide step " + std::to_string(t->tutoNum - 1));
    Report(LayoutFaults(SmallestInk(GetParam()), true));
    ++steps;
    // The guide's own button comes first while it talks; otherwise the check above has made sure
    // that myButton is set.
    tap(talking ? t->tutoButton->gameObject() : t->myButton->gameObject());
    // A tap may start a draw, whose reveal is ended at once instead of played through.
    if (Ui().gachaAnim && Ui().gachaAnim->IsOpen()) Ui().gachaAnim->AllEnd();
  }
  // Tells a finished guide from a loop that ran out of passes.
  EXPECT_EQ(TutorialManager::instance, nullptr) << "the guide ran to its end";
  // Guards against a pass in which hardly any step was read.
  EXPECT_GT(steps, 30);
}

INSTANTIATE_TEST_SUITE_P(Screens, GuideLayoutCheck, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return CaseName(test.param); });

}  // namespace
