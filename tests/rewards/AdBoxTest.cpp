#include <cmath>

#include "economy/BuffManager.h"
#include "economy/DataManager.h"
#include "field/GardenFixture.h"
#include "platform/core/Scene.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "rewards/AdBox.h"
#include "ui/BuffHud.h"

namespace {

// Looks the box up on each call, so code after a Restart reaches the one in the current scene.
AdBox& Box() { return *Scene::Current().Find("Garden/AdBox")->GetComponent<AdBox>(); }

TEST_F(GardenTest, TheGiftBoxTurnsUpOnAWholeSpotEachTimeAndSortsByItsHeight) {
  GameObject* box = Box().gameObject();
  ASSERT_TRUE(box->activeInHierarchy());
  EXPECT_EQ(BuffHud::instance->objBtnAutoAccumulate, box);
  for (int shown = 0; shown < 60; ++shown) {
    Reshow(box);
    Vector3 at = box->transform.localPosition;
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    EXPECT_EQ(at.x, std::floor(at.x));
    EXPECT_EQ(at.y, std::floor(at.y));
    EXPECT_GE(at.x, -17.0f);
    EXPECT_LE(at.x, 16.0f);
    EXPECT_GE(at.y, -14.0f);
    EXPECT_LE(at.y, 13.0f);
    EXPECT_EQ(at.z, -1.0f);
    EXPECT_EQ(Box().boxSpr->sortingOrder, int(box->transform.position().y * -4.0f));
    EXPECT_EQ(Box().adSpr->sortingOrder, Box().boxSpr->sortingOrder + 1);
  }
}

// Wherever it turns up, the box stands on open lawn, off the lake and every
// footprint, and a tap where it is drawn takes it.
// Each time it turns up again (half an hour after it was taken), the box
// stands on open lawn, off the lake and every footprint, and a tap where it
// is drawn takes it.
TEST_F(GardenTest, TheGiftBoxLandsOnOpenLawnWhereATapTakesIt) {
  GameObject* box = Box().gameObject();
  Camera& camera = *Camera::main;
  for (int shown = 0; shown < 40; ++shown) {
    game->AdvanceClock(31 * 60);
    game->RunFor(1.1);
    ASSERT_TRUE(box->activeInHierarchy());
    Vector3 at = box->transform.position();
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    for (Collider2D* c : Physics2D::OverlapCircleAll(at.xy(), 0.5f, Physics2D::AllLayers))
      EXPECT_NE(c->tag(), "Block") << "on " << c->gameObject()->name;
    camera.transform().SetPosition({at.x, at.y, -10.0f});
    const double fish = Item(0);
    Vector2 screen = camera.WorldToScreenPoint(at).xy();
    GameObject* hit = EventSystem::current->RaycastScreen(screen);
    Input::PointerDown(0, screen);
    game->Frame();
    Input::EndFrame();
    Input::PointerUp(0, screen);
    game->Frame();
    Input::EndFrame();
    EXPECT_EQ(Item(0), fish + 100) << "the tap took the box; on top: " << (hit ? hit->name : "nothing");
    EXPECT_FALSE(box->activeInHierarchy());
  }
}

TEST_F(GardenTest, PressingTheGiftBoxGrantsTheBoxOfGoodsOnceAndTakesItAway) {
  const double fish = Item(0), gold = Item(1);
  const int requests = Data().uDailyQuest->counts[5];
  PointerEventData press;
  Box().OnPointerDown(press);
  EXPECT_EQ(Item(0), fish + 100);
  EXPECT_EQ(Item(1), gold + 1000);
  EXPECT_EQ(Data().uDailyQuest->counts[5], requests + 1);
  EXPECT_FALSE(Box().gameObject()->activeInHierarchy()) << "so the click of the same tap finds nothing";
}

TEST_F(GardenTest, TheGiftBoxComesBackHalfAnHourAfterItWasTakenEvenAcrossARestart) {
  PointerEventData press;
  Box().OnPointerDown(press);
  const double taken = game->Now();
  const double fish = Item(0);
  // Restarting does not bring the box back early.
  for (double later : {1.0, 600.0, 1790.0}) {
    SCOPED_TRACE(later);
    // AdvanceClock takes a difference, so this lands exactly `later` seconds after the press,
    // whatever time earlier rounds used.
    game->AdvanceClock(taken + later - game->Now());
    game->Restart();
    game->RunFor(1.5);
    EXPECT_FALSE(Box().gameObject()->activeInHierarchy());
    EXPECT_EQ(Item(0), fish);
  }
  const UserBuffData* wait = nullptr;
  for (const auto& record : Data().uBuffData)
    if (record->id == 6) wait = record.get();
  ASSERT_NE(wait, nullptr) << "the wait is kept as boost record 6";
  EXPECT_EQ(wait->endtimeStamp, taken + 1800);
  // Half an hour after it was taken it is there again, in the same run.
  game->RunFor(12);
  // The last round ended about 1791.5 seconds after the press, so 12 more seconds pass the 1800
  // mark.
  EXPECT_TRUE(Box().gameObject()->activeInHierarchy());
  game->Restart();
  game->RunFor(1.5);
  EXPECT_TRUE(Box().gameObject()->activeInHierarchy());
}

}  // namespace
