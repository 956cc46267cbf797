/*
 * Checks the object pool in a bare scene first, then the pay-out effects that draw on it in a
 * booted garden. A pay-out adds to the stored amount at once, and the icons and the amount pop-up
 * are only a show that plays afterwards and switches itself off. The tests step game time past
 * each stage and look at what is still active, where it ended and whether a reused copy starts
 * afresh.
 */
#include "audio/SoundManager.h"
#include "draw/GetFail.h"
#include "draw/GetItem.h"
#include "draw/ObjPool.h"
#include "economy/GameManager.h"
#include "field/GardenFixture.h"
#include "field/drops/ItemManager.h"
#include "field/drops/RootItem.h"
#include "platform/SceneFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "startup/ImageManager.h"
#include "ui/UIManager.h"

namespace {

class PoolTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    pool = GameObject::Create("ObjPool")->AddComponent<ObjPool>();
    // The prefab hangs below the scene's template root, while a copy handed out must be active and
    // have no parent. The test checks both to tell a real copy from the prefab.
    prefab = GameObject::Create("Puff", Scene::Current().Templates());
  }
  ObjPool* pool = nullptr;
  GameObject* prefab = nullptr;
};

TEST_F(PoolTest, ASecondCopyIsMadeFromTheFirstWhileItIsInUseAndFreeCopiesComeBack) {
  GameObject* first = pool->Pooling(prefab);
  ASSERT_NE(first, prefab);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(first->parent(), nullptr);
  // The odd scale is a marker: the prefab never gets it, so finding it on the second object shows
  // that the copy was made from the first.
  first->transform.localScale = {3.0f, 3.0f, 3.0f};

  GameObject* second = pool->Pooling(prefab);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->transform.localScale, Vector3(3.0f, 3.0f, 3.0f)) << "a copy of the first copy";
  // Copies are kept in one list for each prefab, so two copies of the same prefab make one list of
  // two.
  ASSERT_EQ(pool->cloneObjs.size(), 1u);
  EXPECT_EQ(pool->cloneObjs[0].size(), 2u);

  ObjPool::SetParentBack(first);
  // Once given back, the first copy is free while the second is still in use, so the pool must
  // return it without making a third.
  EXPECT_EQ(pool->Pooling(prefab), first);
  EXPECT_EQ(pool->cloneObjs[0].size(), 2u);

  // Under a hidden parent a copy is free, and handed out again.
  GameObject* holder = GameObject::Create("holder");
  // The first copy is in use again at this point, so the second is the only one that can be free.
  // Its own active flag is still on; it counts as free because its parent hides it.
  second->SetParent(holder);
  holder->SetActive(false);
  EXPECT_EQ(pool->Pooling(prefab), second);

  // A copy destroyed with its parent is forgotten, never handed out.
  GameObject::Destroy(holder);
  // Destruction is carried out in the course of the frame, so the list is only checked after one
  // has run. The second copy was still below the holder when it was handed out again, and so goes
  // with it.
  Frame();
  ASSERT_EQ(pool->cloneObjs[0].size(), 1u);
  ObjPool::SetParentBack(first);
  EXPECT_EQ(pool->Pooling(prefab), first);
  EXPECT_EQ(pool->originObjs, std::vector<GameObject*>{prefab});
}

TEST_F(GardenTest, APayOutOfThreeHundredHeartsIsAddedAtOnceThenShownAndFlown) {
  const Vector3 building = Play().dObjBuilding.At(2000000)->transform.position();
  // Read before the pay-out, because the amount is raised inside the call, before any icon has
  // moved.
  const double hearts = Item(2);
  ItemManager::instance->RootItem(2, 300, building + Vector3{0.0f, 4.0f, 0.0f}, nullptr);
  EXPECT_EQ(Item(2), hearts + 300);

  // The flying icons hang below the camera's third child, so this depends on the order of the
  // camera's children. Inactive icons are leftovers in the pool and are not counted: 300 hearts
  // show as three.
  GameObject* holder = GameManager::instance->mainCamera->gameObject()->children()[2];
  std::vector<RootItem*> icons;
  for (GameObject* child : holder->children())
    if (auto* icon = child->GetComponent<RootItem>(); icon && child->activeSelf()) icons.push_back(icon);
  ASSERT_EQ(icons.size(), 3u);
  for (RootItem* icon : icons) {
    EXPECT_EQ(icon->transform().localScale, (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(icon->transform().localScale, (Vector3{2.0f, 2.0f, 2.0f}));
    // The icon's way is its end point in the holder's space. The x may lie anywhere from 1.5 to
    // 3.5, while the height is fixed at 18, and the icon's local position is compared with it
    // after the flight.
    EXPECT_GE(icon->way.x, 1.5f);
    EXPECT_LE(icon->way.x, 3.5f);
    EXPECT_EQ(icon->way.y, 18.0f);
  }
  GameObject* popup = nullptr;
  for (GameObject* child : ItemManager::instance->canvasFish->children())
    if (child->activeSelf() && child->GetComponent<GetItem>()) popup = child;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetComponent<GetItem>()->value->text, "+300");
  // The pay-out was asked for 4 above the building and the pop-up appears another 4 higher. Its
  // depth is set to 0.
  EXPECT_NEAR(popup->transform.position().y, building.y + 8.0f, 1e-4);
  EXPECT_EQ(popup->transform.position().z, 0.0f);

  // Burst (up to 0.7 s) and flight (up to 0.9 s), then back to the pool.
  game->RunFor(0.5);
  bool flying = false;
  // Icons may finish at different moments, so one that is still active is enough here.
  for (RootItem* icon : icons) flying = flying || icon->gameObject()->activeSelf();
  EXPECT_TRUE(flying);
  // Together with the first half second this makes 1.7 s, just past the longest burst and flight
  // of 0.7 + 0.9 = 1.6 s.
  game->RunFor(1.2);
  for (RootItem* icon : icons) {
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_NEAR(icon->transform().localPosition.x, icon->way.x, 1e-4);
    EXPECT_NEAR(icon->transform().localPosition.y, 18.0f, 1e-4) << "at its counter";
  }
  EXPECT_FALSE(popup->activeSelf()) << "the pop-up went back after 0.6 s";
  // They ended on the heart counter of the top bar.
  Vector3 counter = ItemManager::instance->itemTop[2]->position();
  for (RootItem* icon : icons) {
    Vector3 landed = Camera::main->WorldToScreenPoint(icon->transform().position());
    // The counter's position is compared directly with screen coordinates. The sideways tolerance
    // is wide because the end points differ in x by up to 2 units; the height is the same for all
    // of them.
    EXPECT_NEAR(landed.x, counter.x, 30.0f);
    EXPECT_NEAR(landed.y, counter.y, 5.0f);
  }
}

TEST_F(GardenTest, AnAmountPopUpReadsTheGeneralNumberFormAndRestartsWhenReused) {
  GameObject* overUI = UIManager::instance->overUI;
  ItemManager::instance->RootItem(1, 1500, {2.0f, 1.0f, 0.0f});
  ASSERT_EQ(overUI->children().size(), 1u);
  GameObject* popup = overUI->children().front();
  GetItem& item = *popup->GetComponent<GetItem>();
  EXPECT_EQ(item.value->text, "+1500");
  EXPECT_EQ(popup->transform.localScale, Vector3(0.5f, 0.5f, 0.5f));
  // Asked for at y 1, shown at y 5: the same lift of 4 as for the pay-out over a building.
  EXPECT_NEAR(popup->transform.position().y, 5.0f, 1e-4);
  game->RunFor(0.7);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_NEAR(popup->transform.position().y, 6.2f, 1e-3) << "rose 1.2";
  EXPECT_EQ(item.value->color.a, 0.0f);

  // Spoils the copy on purpose. Together with the alpha of 0 left by the fade, this shows that a
  // reused pop-up resets its scale and colour and does not rely on being new.
  popup->transform.localScale = {2.0f, 2.0f, 2.0f};
  ItemManager::instance->RootItem(3, 2.5);
  EXPECT_TRUE(popup->activeSelf()) << "the same copy, reused";
  EXPECT_EQ(item.value->text, "+2.5");
  EXPECT_EQ(popup->transform.localScale, Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(item.value->color, Color::black());
  EXPECT_EQ(item.spritem->sprite, ImageManager::instance->itemIcons[3]);
  game->RunFor(0.3);
  EXPECT_TRUE(popup->activeSelf()) << "a reused pop-up plays its whole 0.6 s";
  game->RunFor(0.4);
  EXPECT_FALSE(popup->activeSelf());
}

// The caller places the copy after the pool has handed it out, so the rise has to start from that
// later position. It climbs 0.5: from 2.0 to 2.5 on the first use and from 3.0 to 3.5 on the
// second, which also shows that no height is kept between uses.
TEST_F(GardenTest, AMissPopUpRisesAndFadesForTwoSecondsEachTimeItIsShown) {
  GameObject* first = nullptr;
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    GameObject* miss = ObjPool::instance->Pooling(UIManager::instance->getFail);
    if (use == 0) first = miss;
    EXPECT_EQ(miss, first) << "the same copy, reused";
    miss->SetParent(UIManager::instance->overUI);
    miss->transform.SetPosition({1.0f, 2.0f + float(use), 0.0f});
    game->Frame();
    Text& text = *miss->GetComponent<Text>();
    EXPECT_EQ(text.color.r, 1.0f) << "white";
    game->RunFor(1.0);
    EXPECT_TRUE(miss->activeSelf());
    EXPECT_GT(text.color.a, 0.0f);
    EXPECT_LT(text.color.a, 1.0f);
    // 1.0 + 1.1 s and the single frame before them pass the 2 s of the effect, while the check
    // after 1 s falls in the middle of the fade.
    game->RunFor(1.1);
    EXPECT_FALSE(miss->activeSelf());
    EXPECT_NEAR(miss->transform.position().y, 2.5f + float(use), 1e-3);
  }
}

TEST_F(GardenTest, ArrivalsWithinATwentiethOfASecondBounceTheCounterEachTimeWithOneSound) {
  // A fresh object stands in for the real counter, so its scale starts at 1 and nothing else in
  // the garden changes it.
  GameObject* counter = GameObject::Create("HeartCounter");
  ItemManager::instance->itemTop[2] = &counter->transform;
  AudioSource& arrival = *SoundManager::instance->asBtnTouch.at(1);
  ItemManager::instance->Boing(2);
  // Only 0.02 s pass before the next two arrivals, which is inside the 0.05 s cool-down. They
  // restart the bounce but add no sound.
  game->Frames(1, 0.02f);
  ItemManager::instance->Boing(2);
  ItemManager::instance->Boing(2);
  EXPECT_EQ(arrival.SoundingCount(), 1);
  EXPECT_GT(counter->transform.localScale.x, 1.0f) << "the new bounce starts where the stopped one was";
  // Counted from the restarted bounce, three frames of 0.02 s reach the peak of 1.15 and three
  // more bring the scale back to 1.
  game->Frames(3, 0.02f);
  EXPECT_NEAR(counter->transform.localScale.x, 1.15f, 1e-4);
  EXPECT_EQ(counter->transform.localScale.z, 1.0f);
  game->Frames(3, 0.02f);
  EXPECT_NEAR(counter->transform.localScale.x, 1.0f, 1e-4);
  // This arrival comes 0.14 s after the first. The count reaches 2 because the first sound is
  // still playing when the second one starts.
  ItemManager::instance->Boing(2);
  EXPECT_EQ(arrival.SoundingCount(), 2) << "the cool-down is over";
}

}  // namespace
