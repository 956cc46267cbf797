// The shop's diamond-to-gold exchanges, pressed as a player does.
#include <gtest/gtest.h>
#include <vector>

#include "UiFixture.h"
#include "draw/GetItem.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/Text.h"
#include "ui/ShopManager.h"
#include "ui/UIManager.h"

namespace {

class ShopTest : public UiFixture {};

TEST_F(ShopTest, AnExchangeTradesOnlyDiamondsTheGardenHasAndAlwaysSaves) {
  struct Case {
    int num;
    double dia;
    double goldGain, diaLeft;
  };
  const Case cases[] = {
      {3, 150, 1000, 50},                    // paid
      {3, 80, 0, 80},                        // short: nothing changes
      {0, 10, 100, 0},                       // the exact price
      {5, 499, 0, 499},   {9, 150, 0, 150},  // no such exchange
      {-1, 150, 0, 150},
  };
  for (const Case& c : cases) {
    SetItem(3, c.dia);
    const double gold = Item(1);
    ShopManager::instance->BtnBuyElixir(c.num);
    EXPECT_DOUBLE_EQ(Item(1), gold + c.goldGain) << c.num << " with " << c.dia;
    EXPECT_DOUBLE_EQ(Item(3), c.diaLeft) << c.num << " with " << c.dia;
  }
}

// An exchange shows the gold gained and the diamonds paid, each in its own
// place: "+1000" and, under it, "-100".
TEST_F(ShopTest, AnExchangeShowsTheGainAndThePriceApart) {
  SetItem(3, 150);
  ShopManager::instance->BtnBuyElixir(3);
  std::vector<GameObject*> shown;
  for (GameObject* popup : ui->overPanels->children())
    if (popup->activeSelf() && popup->GetComponent<GetItem>()) shown.push_back(popup);
  ASSERT_EQ(shown.size(), 2u);
  auto text = [](GameObject* popup) { return popup->children().front()->GetComponent<Text>()->text; };
  EXPECT_EQ(text(shown[0]), "+1000");
  EXPECT_EQ(text(shown[1]), "-100");
  EXPECT_GT(shown[0]->transform.position().y - shown[1]->transform.position().y, 1.0f) << "one under the other";
  game.Frame();
  ShopManager::instance->BtnBuyElixir(0);
  GameObject* later = nullptr;
  for (GameObject* popup : ui->overPanels->children())
    if (popup->activeSelf() && popup->GetComponent<GetItem>() && text(popup) == "+100") later = popup;
  ASSERT_NE(later, nullptr);
  EXPECT_NEAR(later->transform.position().y, Camera::main->transform().position().y, 0.01f)
      << "a later gain starts in the middle again";
}

TEST_F(ShopTest, ThePageButtonTradesAndEvenAnUnknownExchangeSavesEverything) {
  ui->OpenPopup(Scene::Current().Find("Shop"));
  SetItem(3, 150);
  const double gold = Item(1);
  Tap(Scene::Current().Find("Shop")->Find("Body/Deals/Deal3/btnBuyElixir"));
  EXPECT_DOUBLE_EQ(Item(1), gold + 1000);
  EXPECT_DOUBLE_EQ(Item(3), 50);
  // A tap beside the page closes it.
  Vector2 beside{4, float(Screen::height) - 4};
  Press(beside);
  Release(beside);
  EXPECT_FALSE(Scene::Current().Find("Shop")->activeSelf());
  EXPECT_TRUE(ui->Popups.empty());

  // A change held only in memory reaches the disk with the save of exchange 9.
  DataManager::duBuildingData.At(2000003)->level = 4;
  ShopManager::instance->BtnBuyElixir(9);
  game.Restart();
  EXPECT_EQ(DataManager::duBuildingData.At(2000003)->level, 4);
  EXPECT_DOUBLE_EQ(Item(1), gold + 1000);
  EXPECT_DOUBLE_EQ(Item(3), 50);
}

}  // namespace
