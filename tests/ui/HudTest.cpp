// The HUD through the whole game: counters, the idle slide, the panel stack
// and the back key, the bite indicator, sound, language and the review prompt.
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "audio/SoundManager.h"
#include "draw/GachaAnim.h"
#include "economy/BuffManager.h"
#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "field/PlayManager.h"
#include "field/edit/EditManager.h"
#include "harness/GameHarness.h"
#include "input/ControlManager_Unified.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Device.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SceneInspector.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "ui/BuffHud.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace {

// Fixture shared by the tests below. Googletest builds a new fixture object for each test, so each
// starts with its own GameHarness and the starting amounts. The helpers drive the game through
// real input (keys, taps, frames), while tests also call the managers directly to shorten the
// set-up. Members are public because the case tables hold lambdas that reach ui, Tap and BackKey
// through a HudTest reference.
class HudTest : public ::testing::Test {
 public:
  GameHarness game;
  // Must stay below game: members initialise in declaration order, and the instance is read only
  // once, here. After game.Restart() this pointer belongs to the earlier run, so a test that goes
  // on must assign it again or use UIManager::instance.
  UIManager* ui = UIManager::instance;

  // One full press: the key is down for the first frame and up again before the second, so two
  // calls in a row count as two presses and not as one long hold.
  void BackKey() {
    Input::KeyDown(KeyCode::Escape);
    game.Frame();
    Input::KeyUp(KeyCode::Escape);
    Input::EndFrame();
    game.Frame();
  }
  // Presses and releases the middle of an interface element.
  void Tap(GameObject* element) {
    // Callers pass the result of Find straight in, so a renamed element arrives as null. That is
    // recorded as a failure and the test continues, instead of crashing the whole run.
    if (!element) {
      ADD_FAILURE() << "no such element";
      return;
    }
    // The point is worked out at the moment of the call, and an inactive element still has one.
    // Tapping a hidden button therefore presses whatever lies there now, which some tests use on
    // purpose.
    game.Tap(Harness::Centre(element));
  }
  // A press and release on the open garden, away from every button.
  void TapGarden() { game.Tap({float(Screen::width) * 0.45f, float(Screen::height) * 0.5f}); }
  // Reads a stored record: 0 is the fish, 1 the elixir (called gold in these tests), 3 the dia, 99
  // the sound switch, 100 the language. A missing record gives -1, so it can't be mistaken for a
  // stored 0.
  static double Item(int id) {
    auto* item = DataManager::duItemData.Find(id);
    return item ? (*item)->value : -1;
  }
  // The groups' resting offsets: the top bar's y, the others' x.
  struct Groups {
    float upper, upleft, upright, down;
  };
  Groups Where() const {
    return {ui->canvasUpper->anchoredPosition.y, ui->canvasGameUpleft->anchoredPosition.x,
            ui->canvasGameUpright->anchoredPosition.x, ui->canvasGameDown->anchoredPosition.x};
  }
  // Compares exactly with 0, so a group that is still sliding, even by a fraction, counts as not
  // in. Wait for the slide to end before expecting true.
  bool AllIn() const {
    Groups g = Where();
    return g.upper == 0 && g.upleft == 0 && g.upright == 0 && g.down == 0;
  }
};

TEST_F(HudTest, ObjectsHeldInNamedFieldsAreFoundByThoseNames) {
  BuffHud* hud = BuffHud::instance;
  const std::pair<const char*, GameObject*> cases[] = {
      {"btnAuto", hud->btnAuto->gameObject()},
      {"btnDouble", hud->btnDouble->gameObject()},
      {"txtFish", ui->txtFish->gameObject()},
      {"txtCoinPerTouch", ui->txtCoinPerTouch->gameObject()},
      {"canvasGameDown", ui->canvasGameDown->gameObject()},
      {"gameCanvas", ui->gameCanvas},
      {"catObjsParent", PlayManager::instance->catObjsParent},
  };
  // Compares pointers, so a different object that happens to carry the same name fails too.
  for (auto [name, object] : cases) EXPECT_EQ(SceneInspector::Find(name), object) << name;
  // Panels that are closed are not shown, so nothing finds them yet.
  EXPECT_EQ(SceneInspector::Find("exitObj"), nullptr);
  // With no panel open the back key raises the quit question, which makes exitObj active and so
  // findable.
  BackKey();
  EXPECT_EQ(SceneInspector::Find("exitObj"), ui->exitObj);
}

TEST_F(HudTest, ANewPlayerSeesTheStartingCountersInKoreanWithSoundOn) {
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->txtFish->text, "900");
  EXPECT_EQ(ui->txtElixir->text, "2500");
  EXPECT_EQ(ui->txtHeart->text, "4500");
  EXPECT_EQ(ui->txtDia->text, "150");
  EXPECT_EQ(ui->txtCoinPerTouch->text, "1/t");
  EXPECT_EQ(ui->txtHeartPerMinute->text, "0/m");
  EXPECT_EQ(Item(99), 1);
  EXPECT_EQ(ui->imgsoundToggle->sprite, ui->spOn);
  EXPECT_EQ(ui->Options[0]->text, "설정");
  EXPECT_EQ(ui->Dailys[0]->text, "일일 퀘스트");
  // Every label of the HUD found its text.
  for (const auto& hud : ui->Huds) EXPECT_FALSE(hud.label->text.empty()) << hud.id;
  EXPECT_TRUE(ui->tutorialEnded);
  EXPECT_TRUE(AllIn());

  // A change of an amount reaches the counter at once.
  DataManager::instance->AddItemValue(1, -0.5);
  // 2500 - 0.5: the counter keeps the fraction and does not round it.
  EXPECT_EQ(ui->txtElixir->text, "2499.5");
  // 900 fish plus (1e15 - 900) is exactly 1e15, which a double holds without rounding, so the text
  // shows the switch to exponent form and no rounding error.
  DataManager::instance->AddItemValue(0, 1e15 - 900);
  EXPECT_EQ(ui->txtFish->text, "1E+15");
}

TEST_F(HudTest, TheHudLeavesTenSecondsAfterTheLastTouch) {
  // Started with the UI manager; a touch at 9 s postpones it.
  game.RunFor(9.0);
  EXPECT_TRUE(AllIn());
  double gold = Item(1);
  TapGarden();
  EXPECT_EQ(Item(1), gold + 1) << "the tap landed on the garden";
  // 9.85 s after the touch is still inside the wait; the next 0.2 s bring the total to 10.05 s,
  // just past it. Without the postponement the HUD would have left about 1 s after the touch.
  game.RunFor(9.85);
  EXPECT_TRUE(AllIn()) << "left before 10 s after the touch";
  game.RunFor(0.2);
  EXPECT_GT(Where().down, 0);
  EXPECT_GT(Where().upper, 0);
  // Long enough for the slide to finish, so the offsets can be compared exactly. The top bar
  // leaves by y, the other three by x, and the bottom group goes to the right.
  game.RunFor(3.0);
  Groups out = Where();
  EXPECT_EQ(out.upper, 200);
  EXPECT_EQ(out.upleft, -1000);
  EXPECT_EQ(out.upright, 1000);
  EXPECT_EQ(out.down, 1000);

  // The next touch brings it back in half a second.
  TapGarden();
  game.RunFor(0.5);
  EXPECT_TRUE(AllIn());
}

TEST_F(HudTest, OnAWideScreenTheBottomButtonsStayCentredAndStillLeaveTheScreen) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 1170}, Size{1280, 720}, Size{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    Screen::SetSize(size.w, size.h);
    TapGarden();  // everything in, and the idle wait starts again
    game.RunFor(0.6);
    // The screen x range of a bottom button.
    auto span = [&](const char* name) {
      // The screen size or the slide may have changed since the last layout, so the layout is
      // brought up to date before the corners are read.
      Canvas::ForceUpdateCanvases();
      Vector3 c[4];
      ui->canvasGameDown->gameObject()->Find(name)->GetComponent<RectTransform>()->GetWorldCorners(c);
      // Corner 0 lies on the left edge and corner 2 on the right edge, which together give the
      // horizontal range.
      return std::pair{c[0].x, c[2].x};
    };
    auto [pagesLeft, pagesRight] = span("BtnPages");
    auto [questsLeft, questsRight] = span("BtnQuests");
    auto [drawLeft, drawRight] = span("BtnDraw");
    EXPECT_NEAR((questsLeft + questsRight) * 0.5f, size.w * 0.5f, 1.0f) << "the middle button in the middle";
    // Equal margins mean pagesLeft == w - drawRight, written here as a sum. At width 540 a left
    // edge at 20 needs a right edge at 520.
    EXPECT_NEAR(pagesLeft + drawRight, float(size.w), 1.0f) << "the outer buttons even on both sides";
    // The 10 s wait plus time for the slide to end. The left edge of the leftmost button must be
    // past the screen's right edge, which a fixed slide distance could miss on the 2340 wide
    // screen.
    game.RunFor(13.5);
    EXPECT_GT(span("BtnPages").first, float(size.w)) << "idle: the whole group has left";
  }
  // The size is held statically by Screen and outlives this test, so the tall shape is put back
  // for whatever runs next in the same process.
  Screen::SetSize(540, 1170);
}

TEST_F(HudTest, WhileAPanelIsOpenTheTopBarStays) {
  ui->PageOpen();
  // Three times the idle wait, so a wait that had merely been postponed would show.
  game.RunFor(30.0);
  EXPECT_TRUE(AllIn()) << "opening a panel stops the idle wait";
  // A refresh of the cat list restarts it under the open panel.
  ui->RefreshCatUI();
  // 10 s of waiting plus the slide. The side and bottom groups leave even with the panel open;
  // only the top bar is held back.
  game.RunFor(13.5);
  Groups g = Where();
  EXPECT_EQ(g.upper, 0);
  EXPECT_EQ(g.down, 1000);
  EXPECT_EQ(g.upleft, -1000);
  // Closing the last panel brings everything back and restarts the wait.
  ui->ClosePopup();
  game.RunFor(0.55);
  EXPECT_TRUE(AllIn());
  EXPECT_FALSE(ui->popupOn);
  // About 10.75 s after the closing, the slide has started but need not have ended, hence a check
  // for more than 0 and not for 200.
  game.RunFor(10.2);
  EXPECT_GT(Where().upper, 0) << "no panel open: the top bar leaves too";
}

TEST_F(HudTest, TheBackKeyClosesThePagesThenAsksToQuit) {
  ui->PageOpen();
  EXPECT_TRUE(ui->pages->activeSelf());
  EXPECT_TRUE(ui->popupOn);
  BackKey();
  EXPECT_FALSE(ui->pages->activeSelf());
  EXPECT_TRUE(ui->Popups.empty());
  EXPECT_FALSE(ui->popupOn);
  EXPECT_FALSE(ui->exitObj->activeSelf());
  EXPECT_TRUE(ControlManager_Unified::instance->controllable) << "the zoom comes back with the pages gone";
  BackKey();
  EXPECT_TRUE(ui->exitObj->activeSelf());
  // On the quit question a further back key means no: it closes the question and requests no quit.
  BackKey();
  EXPECT_FALSE(ui->exitObj->activeSelf());
  EXPECT_FALSE(game.QuitRequested());
}

TEST_F(HudTest, EveryWayOutOfAFullScreenPanelGivesTheCameraBack) {
  ControlManager_Unified& control = *ControlManager_Unified::instance;
  Camera& camera = *control.myCamera;
  // Each row pairs a way in with a way out. The ways out differ on purpose: some use the panel's
  // button or the back key, one goes through the edit manager, and the last switches the object
  // off directly. The view has to be handed back in each case, so a new way of leaving a full
  // screen panel deserves a row here.
  const struct {
    const char* name;
    std::function<void(HudTest&)> open, leave;
  } cases[] = {
      {"pages, their button", [](HudTest& t) { t.ui->PageOpen(); },
       [](HudTest& t) { t.Tap(t.ui->pages->Find("Body/BtnClose")); }},
      {"pages, the back key", [](HudTest& t) { t.ui->PageOpen(); }, [](HudTest& t) { t.BackKey(); }},
      {"pages, a new piece placed from them", [](HudTest& t) { t.ui->PageOpen(); },
       [](HudTest&) {
         PlayManager::instance->CreateOneObject(3204001);
         EditManager::instance->HidingUI();
       }},
      {"fishing, its button", [](HudTest& t) { t.ui->FishingOpen(); },
       [](HudTest& t) { t.Tap(t.ui->fishingUI->Find("BtnBack")); }},
      {"fishing, the back key", [](HudTest& t) { t.ui->FishingOpen(); }, [](HudTest& t) { t.BackKey(); }},
      {"the info popup, its button", [](HudTest& t) { t.ui->OpenInfo(2000000); },
       [](HudTest& t) { t.Tap(t.ui->popupInfo->Find("Body/BtnClose")); }},
      {"the info popup, the game hiding it", [](HudTest& t) { t.ui->OpenInfo(2000000); },
       [](HudTest& t) { t.ui->popupInfo->SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A view chosen by the test and set again for each row, so that a value left over from the
    // previous row can't pass for a restored one.
    camera.orthographicSize = 12.0f;
    camera.transform().SetPosition({2.0f, 3.0f, camera.transform().position().z});
    c.open(*this);
    game.Frame();
    c.leave(*this);
    game.Frame();
    EXPECT_TRUE(control.controllable);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 12.0f) << "the view from before";
    // The controllable flag alone would not prove that input arrives, so the wheel is really
    // turned; a positive step zooms in, which makes the orthographic size smaller.
    Input::Wheel(0.1f);
    game.Frame();
    Input::EndFrame();
    EXPECT_LT(camera.orthographicSize, 12.0f) << "the wheel zooms";
    while (!ui->Popups.empty()) ui->ClosePopup();
  }
}

TEST_F(HudTest, TheBackKeyClosesTheReviewPromptFirst) {
  ui->PageOpen();
  // Raised by hand, so the test needn't collect cats to get the prompt.
  ui->uiPop->SetActive(true);
  BackKey();
  EXPECT_FALSE(ui->uiPop->activeSelf());
  EXPECT_TRUE(ui->pages->activeSelf()) << "the pages under the prompt stay";
  BackKey();
  EXPECT_FALSE(ui->pages->activeSelf());
}

// However a panel closes, it leaves the stack: the HUD comes back and
// leaves again 10 s later, and the next back key acts.
TEST_F(HudTest, APanelClosedByItsOwnButtonLeavesTheStack) {
  const struct {
    const char* name;
    std::function<void(HudTest&)> open;
    const char* button;
  } cases[] = {
      {"pages", [](HudTest& t) { t.Tap(t.ui->canvasGameDown->gameObject()->Find("BtnPages")); }, "Body/BtnClose"},
      {"fishing", [](HudTest& t) { t.ui->FishingOpen(); }, "BtnBack"},
      {"quest board", [](HudTest& t) { t.Tap(t.ui->canvasGameDown->gameObject()->Find("BtnQuests")); }, "Panel/Close"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open(*this);
    // An assertion that stops the test, because back() on an empty stack is undefined. It also
    // shows that opening pushed the panel exactly once.
    ASSERT_EQ(ui->Popups.size(), 1u);
    GameObject* panel = ui->Popups.back();
    GameObject* close = panel->Find(c.button);
    ASSERT_NE(close, nullptr);
    Tap(close);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(ui->Popups.empty());
    EXPECT_FALSE(ui->popupOn);
    // The 10 s wait plus the slide. A panel left on the stack would keep the top bar in place and
    // fail the next check.
    game.RunFor(13.5);
    EXPECT_GT(Where().upper, 0) << "the HUD leaves once the panel is gone";
    BackKey();
    // If a closed panel were still on the stack, this press would be spent on it and no question
    // would appear.
    EXPECT_TRUE(ui->exitObj->activeSelf()) << "the first back key asks to quit";
    BackKey();
    // Undoes the row: the press above dismissed the quit question, and this touch calls the HUD
    // back, since a later row taps one of its buttons.
    TapGarden();
  }
}

// The back key closes what lies on top and leaves what is under it.
TEST_F(HudTest, TheBackKeyClosesWhatIsOnTop) {
  // Looked up through the scene, which also finds objects that are still closed;
  // SceneInspector::Find would not.
  GameObject* options = Scene::Current().Find("Options");
  GameObject* confirm = Scene::Current().Find("confirmLoad");
  ASSERT_NE(options, nullptr);
  ASSERT_NE(confirm, nullptr);
  // The rows stack two things in different ways: the load's confirmation is simply switched on,
  // while others go through OpenPopup or a real button. top and under are functions, so they are
  // evaluated after open has run.
  const struct {
    const char* name;
    std::function<void(HudTest&)> open;
    std::function<GameObject*(HudTest&)> top, under;
  } cases[] = {
      {"the info popup over the pages",
       [](HudTest& t) {
         t.ui->PageOpen();
         t.ui->OpenInfo(2000000);
       },
       [](HudTest& t) { return t.ui->popupInfo; }, [](HudTest& t) { return t.ui->pages; }},
      {"the load's confirmation over the options",
       [options, confirm](HudTest& t) {
         t.ui->OpenPopup(options);
         confirm->SetActive(true);
       },
       [confirm](HudTest&) { return confirm; }, [options](HudTest&) { return options; }},
      {"the quit question over the options",
       [options](HudTest& t) {
         t.ui->OpenPopup(options);
         t.Tap(options->Find("Body/Quit/BtnQuit"));
       },
       [](HudTest& t) { return t.ui->exitObj; }, [options](HudTest&) { return options; }},
      {"the skills over the fishing screen",
       [](HudTest& t) {
         t.ui->FishingOpen();
         t.ui->OpenPopup(t.ui->fishingUpgradeUI);
       },
       [](HudTest& t) { return t.ui->fishingUpgradeUI; }, [](HudTest& t) { return t.ui->fishingUI; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open(*this);
    GameObject* top = c.top(*this);
    GameObject* under = c.under(*this);
    ASSERT_TRUE(top->activeSelf());
    ASSERT_TRUE(under->activeSelf());
    BackKey();
    EXPECT_FALSE(top->activeSelf());
    EXPECT_TRUE(under->activeSelf());
    // The second press must close the lower panel and stop there; the check on exitObj below
    // catches a press that also falls through to the quit question.
    BackKey();
    EXPECT_FALSE(under->activeSelf());
    EXPECT_TRUE(ui->Popups.empty());
    EXPECT_FALSE(ui->exitObj->activeSelf());
    EXPECT_TRUE(ControlManager_Unified::instance->controllable);
  }
}

TEST_F(HudTest, TheViewControllerHearsPanelsOpenAndClose) {
  ControlManager_Unified& control = *ControlManager_Unified::instance;
  ui->PageOpen();
  // The controller's state is 1 while a panel is open and 0 once none is.
  EXPECT_EQ(control.state, 1);
  ui->ClosePopup();
  EXPECT_EQ(control.state, 0);
  // The quest board is opened through its own manager, and that route has to send the signal as
  // well.
  DailyQuestManager::instance->OpenUI();
  EXPECT_EQ(control.state, 1);
  game.Restart();
  // The signal is static and survives the restart. A controller that failed to unsubscribe would
  // make this 2, and the next panel would call into a destroyed object.
  EXPECT_EQ(Popup::popupOn.Count(), 1u) << "the old controller left the signal";
}

TEST_F(HudTest, TabsShowTheirPageAndDrawTheirButtonOverTheBody) {
  ui->PageOpen();
  ui->BtnPageTab(2);
  // Exactly one of the four tabs may be active. For tab 2, button 2 gets order 1051 while 0, 1 and
  // 3 get 950.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ui->pageTabs[size_t(i)]->activeSelf(), i == 2) << i;
    EXPECT_EQ(ui->pageButtonsCanvas[size_t(i)]->sortingOrder, i == 2 ? 1051 : 950) << i;
  }
}

TEST_F(HudTest, TheBiteIndicatorFollowsTheLastBobberOnly) {
  // Bites are given as absolute clock times, so both are counted from one reading: 3 s and 6 s
  // from now.
  double now = WallClock::NowSeconds();
  ui->StartBobberTimer(WallClock::FromSeconds(now + 3));
  ui->StartBobberTimer(WallClock::FromSeconds(now + 6));
  // At 4 s the first bite is past and the second is not, so a visible bubble would mean the first
  // timer survived. At 6.5 s the second one is due.
  game.RunFor(4.0);
  EXPECT_FALSE(ui->fishBubble->activeSelf()) << "the first bobber's bite no longer counts";
  game.RunFor(2.5);
  EXPECT_TRUE(ui->fishBubble->activeSelf());

  // Opening the fishing panel hides it and zooms out; closing brings the
  // view back and takes the panel off the stack.
  float size = Camera::main->orthographicSize;
  Tap(ui->fishBubble);
  SoundManager::instance->Play_Lake();  // the lake's own tap starts it
  ASSERT_TRUE(SoundManager::instance->asLake->isPlaying());
  EXPECT_FALSE(ui->fishBubble->activeSelf());
  EXPECT_TRUE(ui->fishingUI->activeSelf());
  // The fishing screen sets its own fixed zoom, so size, read before the tap, is what the closing
  // has to bring back.
  EXPECT_EQ(Camera::main->orthographicSize, 19);
  EXPECT_FALSE(ControlManager_Unified::instance->controllable);
  Tap(ui->fishingUI->Find("BtnBack"));
  EXPECT_FALSE(ui->fishingUI->activeSelf());
  EXPECT_EQ(Camera::main->orthographicSize, size);
  EXPECT_TRUE(ControlManager_Unified::instance->controllable);
  // Leaving also silences the lake, whose sound was confirmed as playing above; otherwise this
  // check would pass without proving anything.
  EXPECT_FALSE(SoundManager::instance->asLake->isPlaying());
  EXPECT_TRUE(ui->Popups.empty());
}

TEST_F(HudTest, TheSoundSwitchFlipsRecord99AndItsLook) {
  Tap(ui->imgsoundToggle->gameObject());  // the options are closed: the tap misses
  EXPECT_EQ(Item(99), 1);
  ui->BtnSoundToggle();
  EXPECT_EQ(Item(99), 0);
  EXPECT_EQ(ui->imgsoundToggle->sprite, ui->spOff);
  EXPECT_EQ(SoundManager::instance->asLake->volume, 0);
  game.Restart();
  // The restart built a new UI manager; the old pointer must not be used from here on.
  ui = UIManager::instance;
  EXPECT_EQ(Item(99), 0);
  EXPECT_EQ(ui->imgsoundToggle->sprite, ui->spOff) << "the full refresh applies the stored switch";
  EXPECT_EQ(SoundManager::instance->asLake->volume, 0);
  ui->BtnSoundToggle();
  EXPECT_EQ(Item(99), 1);
  EXPECT_EQ(ui->imgsoundToggle->sprite, ui->spOn);
  // Switching on returns the lake to its configured volume, not simply to 1.
  EXPECT_FLOAT_EQ(SoundManager::instance->asLake->volume, SoundManager::instance->lakeVolume);
}

TEST_F(HudTest, TheLanguageButtonCyclesAndRedrawsEveryLabel) {
  // The game starts in Korean, so three presses give English, Korean, English. Ending on English
  // matters: after the restart, Korean would look the same as a choice that was never saved.
  const char* settings[] = {"Settings", "설정", "Settings"};
  for (const char* expected : settings) {
    ui->BtnLanguageChange();
    EXPECT_EQ(ui->Options[0]->text, expected);
  }
  EXPECT_EQ(Item(100), 1);
  EXPECT_EQ(ui->Dailys[0]->text, "Daily Quests");
  EXPECT_EQ(ui->Options[3]->text, "English");
  EXPECT_EQ(Item(99), 1) << "the sound switch is not touched";
  // Saved at once: a quit right after the switch keeps it.
  game.Restart();
  EXPECT_EQ(Item(100), 1);
  EXPECT_EQ(UIManager::instance->Dailys[0]->text, "Daily Quests");
}

TEST_F(HudTest, APressOnAGardenButtonsNamePressesTheButton) {
  double gold = Item(1);
  // The label is a child of the button, so the press lands on the text first and has to be passed
  // up to the button.
  Tap(ui->canvasGameDown->gameObject()->Find("BtnQuests/Label"));
  EXPECT_FALSE(ui->Popups.empty()) << "the quest board opens";
  // A tap on the garden earns 1, so an unchanged amount shows that the press did not also go
  // through to it.
  EXPECT_EQ(Item(1), gold) << "not a tap on the garden";
}

TEST_F(HudTest, OneBackKeyClosesTheQuestBoardAfterAClaim) {
  // Brings quest 2 far enough for its reward button to pay out when tapped below.
  DataManager::instance->AddDailyCount(2, 30);
  Tap(ui->canvasGameDown->gameObject()->Find("BtnQuests"));
  GameObject* board = ui->Popups.empty() ? nullptr : ui->Popups.back();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->activeSelf());
  double dia = Item(3);
  Tap(board->Find("Panel/itemParent/DailyUIItem2/btnReward"));
  EXPECT_EQ(Item(3), dia + 10);
  // The gain must not be pushed as a second panel, or the single back key at the end would close
  // it and leave the board open.
  EXPECT_EQ(ui->Popups.size(), 1u);
  // The gain shows over the board, on the screen.
  DrawList list;
  // Commands are painted in list order, so a higher index lies on top. Comparing the index of the
  // gain's text with that of the board's title tells which one covers the other.
  SceneDrawer::Build(list, Screen::width, Screen::height);
  // -1 stands for not found, which is why the gain's index is checked against 0 before it is
  // compared.
  int gain = -1, title = -1;
  for (int i = 0; i < int(list.commands.size()); ++i) {
    const DrawCommand& c = list.commands[size_t(i)];
    // The kind is checked first because the lines below follow the text pointer, which is meant
    // for text commands.
    if (c.kind != DrawCommand::Kind::Text) continue;
    if (c.text->text == "+10") gain = i;
    if (c.text == ui->Dailys[0]) title = i;
  }
  ASSERT_GE(gain, 0) << "no gain pop-up";
  EXPECT_GT(gain, title) << "drawn under the board";
  // The local origin put through the command's transform gives the place on the screen where the
  // gain is drawn.
  Vector2 at = list.commands[size_t(gain)].transform.Apply({0, 0});
  EXPECT_TRUE(at.x > 0 && at.x < float(Screen::width) && at.y > 0 && at.y < float(Screen::height));
  BackKey();
  EXPECT_FALSE(board->activeSelf());
  EXPECT_TRUE(ui->Popups.empty());
}

TEST_F(HudTest, TheTenCatFishDrawButtonPaysAndBringsCats) {
  // 900 + 5100 = 6000, exactly the price of one ten-cat draw, so a single press empties the
  // counter and the next one can't be paid.
  DataManager::instance->AddItemValue(0, 6000 - 900);
  ui->PageOpen();
  ui->BtnPageTab(3);
  int cats = DataManager::instance->uCatData.size();
  Tap(ui->pageTabs[3]->Find("FishDraw/BtnTen"));
  EXPECT_EQ(Item(0), 0);
  EXPECT_EQ(ui->txtFish->text, "0");
  EXPECT_GT(DataManager::instance->uCatData.size(), cats);
  // The label has the form owned/limit, and only the part before the slash is compared.
  EXPECT_EQ(ui->txtCatCount->text.substr(0, ui->txtCatCount->text.find('/')),
            std::to_string(DataManager::instance->uCatData.size()));
  // With nothing left, the next press draws nothing.
  ui->gachaAnim->AllEnd();
  // The draw may have raised the review prompt as well as the reveal. Both have to be gone, or the
  // next tap could land on them and the unchanged cat count would prove nothing.
  ui->uiPop->SetActive(false);
  int after = DataManager::instance->uCatData.size();
  Tap(ui->pageTabs[3]->Find("FishDraw/BtnTen"));
  EXPECT_EQ(DataManager::instance->uCatData.size(), after);
}

// The review prompt has its own record; a game saved before it existed has
// not been asked yet, whatever its sound switch says.
TEST_F(HudTest, TheReviewPromptShowsOnceAtTheSeventhCatAndLeavesTheSoundAlone) {
  ui->BtnSoundToggle();  // an older game with the sound off
  ASSERT_EQ(Item(99), 0);
  // This makes the game one that was saved before the review record existed: the record is absent,
  // not merely 0.
  ASSERT_FALSE(DataManager::duItemData.ContainsKey(DataManager::kReviewItem));
  game.Restart();
  ui = UIManager::instance;
  DataManager* data = DataManager::instance;
  // Counts owned cats and not draws, so a draw that adds no new entry just repeats. The prompt is
  // checked before each draw, at every count below seven.
  while (data->uCatData.size() < 7) {
    EXPECT_FALSE(ui->uiPop->activeSelf()) << data->uCatData.size() << " cats";
    data->CatADNormalGacha(1);
  }
  // The prompt waits until the draw's reveal is closed.
  ASSERT_TRUE(ui->gachaAnim->IsOpen());
  EXPECT_FALSE(ui->uiPop->activeSelf());
  // Closing the reveal is what lets the prompt appear.
  ui->gachaAnim->AllEnd();
  EXPECT_TRUE(ui->uiPop->activeSelf());
  // 0 now means asked. Item would give -1 if the record were still missing, so this also proves
  // that it was written.
  EXPECT_EQ(Item(DataManager::kReviewItem), 0);
  EXPECT_EQ(Item(99), 0);
  EXPECT_EQ(ui->imgsoundToggle->sprite, ui->spOff);

  ui->uiPop->SetActive(false);
  while (data->uCatData.size() < 9) data->CatADNormalGacha(1);
  // Two more cats, another closed reveal and a full refresh repeat what could raise the prompt
  // again, and the record has to hold it back.
  ui->gachaAnim->AllEnd();
  ui->RefreshAllUI();
  EXPECT_FALSE(ui->uiPop->activeSelf()) << "asked once only";
  EXPECT_EQ(Item(99), 0);

  // Accepting: the store page opens, the prompt thanks, the offer goes away.
  ui->uiPop->SetActive(true);
  // The address is static, so it is emptied first; a match afterwards can only come from this tap.
  Device::lastOpenedURL.clear();
  Tap(ui->btnReview->gameObject());
  EXPECT_EQ(Device::lastOpenedURL, ui->storeURL);
  EXPECT_EQ(ui->reviewA->text, "고맙다냥!!");
  EXPECT_FALSE(ui->btnReview->interactable);
  EXPECT_FALSE(ui->uiReview->activeSelf());
  EXPECT_FALSE(ui->uiPop->activeSelf()) << "the prompt closes after Rate";
  EXPECT_EQ(Item(99), 0);
  // From here ui is out of date, hence the direct use of UIManager::instance in the last check.
  game.Restart();
  EXPECT_EQ(Item(DataManager::kReviewItem), 0) << "saved";
  EXPECT_FALSE(UIManager::instance->uiPop->activeSelf());
}

}  // namespace

namespace {

TEST_F(HudTest, TheGiftButtonTakesTheGardensGiftOnce) {
  GameObject* button = ui->canvasGameUpright->gameObject()->Find("BtnAccumulate");
  GameObject* box = BuffHud::instance->objBtnAutoAccumulate;
  ASSERT_NE(button, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(button->activeSelf());
  double fish = Item(0), gold = Item(1);
  Tap(button);
  EXPECT_EQ(Item(0), fish + 100);
  EXPECT_EQ(Item(1), gold + 1000);
  // The button copies the box's state on a frame, so one has to pass before both are checked.
  game.Frame();
  EXPECT_FALSE(box->activeSelf());
  EXPECT_FALSE(button->activeSelf()) << "the button follows the box";
  // The hidden button still yields a centre. A second gift would add 1000; the single 1 shows that
  // the tap reached only the garden.
  Tap(button);  // now a tap on the garden behind it: only the tap's gold
  EXPECT_EQ(Item(0), fish + 100);
  EXPECT_EQ(Item(1), gold + 1000 + 1);
}

TEST_F(HudTest, TheFreeFishDrawDrawsOneCatAndWaitsAnHour) {
  ui->PageOpen();
  ui->BtnPageTab(3);
  GameObject* free = ui->pageTabs[3]->Find("FishDraw/btnFishGacha");
  ASSERT_NE(free, nullptr);
  double fish = Item(0);
  // Counter 4 of the daily quests rises by one with this draw, which makes it a sure sign of a
  // draw even if the list of cats does not grow.
  int drawn = DataManager::instance->uDailyQuest->counts[4];
  Tap(free);
  EXPECT_EQ(DataManager::instance->uDailyQuest->counts[4], drawn + 1);
  EXPECT_EQ(Item(0), fish) << "free";
  // Gives the cooldown and its display time to update before the button, timer and offer are
  // checked.
  game.RunFor(1.5);
  EXPECT_TRUE(BuffManager::instance->buffFishGachaCool);
  EXPECT_FALSE(free->GetComponent<Button>()->interactable);
  EXPECT_TRUE(BuffHud::instance->txtTimerFreeFishCool->gameObject()->activeInHierarchy());
  EXPECT_FALSE(BuffHud::instance->objGachaFish->activeSelf());
  // The button is visible but not interactable, so the tap must change nothing.
  Tap(free);
  EXPECT_EQ(DataManager::instance->uDailyQuest->counts[4], drawn + 1) << "locked while it cools down";
}

TEST_F(HudTest, AutoFishingLocksItsButtonAndCountsDown) {
  Button* button = BuffHud::instance->btnAuto;
  Tap(button->gameObject());
  game.RunFor(2.0);
  EXPECT_TRUE(BuffManager::instance->buffAuto);
  EXPECT_FALSE(button->interactable);
  Text* countdown = BuffHud::instance->txtTimerAutoeBuff;
  EXPECT_TRUE(countdown->gameObject()->activeInHierarchy());
  // About 2 s into a boost of ten minutes the countdown reads a little under 10:00. Only the
  // minute is compared, so the test does not depend on the exact second.
  EXPECT_EQ(countdown->text.substr(0, 2), "9:");
  // Locked also after a restart, while the boost still runs.
  game.Restart();
  // The new HUD needs frames to read the stored boost and lock its button again.
  game.RunFor(1.0);
  EXPECT_FALSE(BuffHud::instance->btnAuto->interactable);
  // Moving the clock by the boost's full 600 s puts it past the end, since some seconds had
  // already gone; the frames that follow let the HUD notice and unlock the button.
  game.AdvanceClock(600);
  game.RunFor(1.5);
  EXPECT_TRUE(BuffHud::instance->btnAuto->interactable);
  EXPECT_FALSE(BuffHud::instance->txtTimerAutoeBuff->gameObject()->activeSelf());
}

}  // namespace
