/*
 * Checks what happens when a second Manager of one type joins the scene: the first keeps the
 * static instance, the second goes with its whole GameObject, and the pointer is null once the
 * first is destroyed.
 */
#include "platform/SceneFixture.h"
#include "platform/core/GameObject.h"
#include "startup/Singleton.h"

namespace {

class TestManager : public Manager<TestManager> {
 public:
  // Shows whether the Wake hook ran for this copy.
  int wakes = 0;

 protected:
  void Wake() override { ++wakes; }
};

using ManagerConvention = SceneTest;

TEST_F(ManagerConvention, ALaterDuplicateDestroysItselfAndTheFirstStays) {
  GameObject* first = GameObject::Create("first");
  TestManager* a = first->AddComponent<TestManager>();
  GameObject* second = GameObject::Create("second");
  TestManager* b = second->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::instance, a);
  EXPECT_EQ(a->wakes, 1);
  EXPECT_EQ(b->wakes, 0) << "the duplicate does no wake work";
  Frame();
  EXPECT_EQ(TestManager::instance, a);
  EXPECT_EQ(Scene::Current().Find("second"), nullptr);
  EXPECT_EQ(Scene::Current().Find("first"), first);
  GameObject::Destroy(first);
  Frame();
  EXPECT_EQ(TestManager::instance, nullptr);
}

}  // namespace
