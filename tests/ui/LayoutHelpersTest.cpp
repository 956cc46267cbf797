// The small behaviours the scene puts on interface objects.
#include <gtest/gtest.h>
#include <vector>

#include "platform/SceneFixture.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/VerticalLayoutGroup.h"
#include "ui/LayoutHelpers.h"
#include "ui/Popup.h"

namespace {

using LayoutHelpers = SceneTest;

// Without a parent the element is created with a null one. Each gets a RectTransform, which the
// layout behaviours below work on.
GameObject* Element(const char* name, GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>();
  return o;
}

TEST_F(LayoutHelpers, APanelTellsItsSubscribersWhenItOpensAndCloses) {
  GameObject* panel = Element("Panel");
  // Starts closed, so the first SetActive(true) below is a real change from closed to open.
  panel->SetActive(false);
  panel->AddComponent<Popup>();
  std::vector<int> heard;
  int owner = 0;
  // The address of owner is the key that Remove takes later; its value is not used.
  Popup::popupOn.Add(&owner, [&](int v) { heard.push_back(v); });
  panel->SetActive(true);
  panel->SetActive(false);
  Popup::popupOn.Remove(&owner);
  panel->SetActive(true);  // no subscriber left: nothing heard
  // 1 for opening and 0 for closing. The last opening would have added another 1 had Remove not
  // worked.
  EXPECT_EQ(heard, (std::vector<int>{1, 0}));
}

TEST_F(LayoutHelpers, ContentSizeRefreshRebuildsOnceAndSwitchesItsParentsLayoutOnEachTime) {
  GameObject* list = Element("List");
  auto* stack = list->AddComponent<VerticalLayoutGroup>();
  GameObject* item = Element("Item", list);
  item->SetActive(false);
  auto* refresh = item->AddComponent<ContentSizeRefresh>();
  for (int i = 0; i < 3; ++i) {
    // Switched off before every round, so finding it on again proves that this activation did it,
    // not an earlier one. check, in contrast, is not reset between rounds.
    stack->SetEnabled(false);
    item->SetActive(true);
    EXPECT_TRUE(refresh->check);
    EXPECT_TRUE(stack->enabled()) << i;
    item->SetActive(false);
  }
}

TEST_F(LayoutHelpers, AScrolledListIsTwoHundredHighPerEntry) {
  GameObject* content = Element("Content");
  content->SetActive(false);
  // The rows are added while the content is inactive, so all are there when it is activated: 7 *
  // 200 = 1400.
  for (int i = 0; i < 7; ++i) Element("Row", content);
  content->AddComponent<ViewScrollContent>();
  content->SetActive(true);
  EXPECT_EQ(content->GetComponent<RectTransform>()->sizeDelta, (Vector2{0, 1400}));
}

TEST_F(LayoutHelpers, HIdeImageOnStartClearsOrBlackensItsImage) {
  for (bool hide : {true, false}) {
    GameObject* o = Element("Cover");
    o->SetActive(false);
    auto* image = o->AddComponent<Image>();
    // hide is set while the object is still inactive, so the behaviour finds it when it starts.
    o->AddComponent<HIdeImageOnStart>()->hide = hide;
    o->SetActive(true);
    EXPECT_EQ(image->color, hide ? (Color{0, 0, 0, 0}) : Color::black()) << hide;
  }
}

TEST_F(LayoutHelpers, PunchholePlacesTheEdgeControlsClearOfTheSafeArea) {
  // These are globals shared with other tests, so they are saved here and put back at the end. The
  // EXPECT checks do not return early, so the restoring lines are reached.
  const int width = Screen::width, height = Screen::height;
  const Rect safe = Screen::safeArea;
  Screen::width = 2400;
  Screen::height = 1080;
  // Leaves 60 on either side: 2400 - 2280 = 120 in total.
  Screen::safeArea = {60, 0, 2280, 1080};
  GameObject* holder = Element("Holder");
  holder->SetActive(false);
  auto* hole = holder->AddComponent<punchhole>();
  hole->MenuButton = Element("Menu");
  hole->JumpButton = Element("Jump");
  hole->NoadUI = Element("Noad");
  hole->AttackButton = Element("Attack");
  // The four controls must be assigned before this activation, and a frame is run before their
  // places are checked.
  holder->SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(hole->SafeAreaWidth, 120);
  EXPECT_EQ(Device::targetFrameRate, 60);
  // The full 120 is kept clear on both sides, so x is 2400 - 120 = 2280 on the right and 120 on
  // the left. A y of 1080 is the top edge.
  EXPECT_EQ(hole->MenuButton->transform.position(), (Vector3{2280, 1080, 0}));
  EXPECT_EQ(hole->JumpButton->transform.position(), (Vector3{120, 0, 0}));
  EXPECT_EQ(hole->NoadUI->transform.position(), (Vector3{120, 1080, 0}));
  EXPECT_EQ(hole->AttackButton->transform.position(), (Vector3{2280, 0, 0}));
  Screen::width = width;
  Screen::height = height;
  Screen::safeArea = safe;
}

}  // namespace
