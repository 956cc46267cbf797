#include <algorithm>
#include <string>

#include "draw/GachaAnim.h"
#include "draw/popGacha.h"
#include "economy/DataManager.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"
#include "ui/UiFixture.h"

namespace {

int Grade(int id) { return CSVLoader::dCatData.At(id).Grade; }

int Shown(const std::vector<GameObject*>& objects) {
  return int(std::count_if(objects.begin(), objects.end(), [](GameObject* o) { return o->activeInHierarchy(); }));
}

// The first cat of the table with that grade.
int CatOfGrade(int grade) {
  for (const auto& [id, cat] : CSVLoader::dCatData)
    if (cat.Grade == grade) return id;
  return 0;
}

}  // namespace

class GachaAnimTest : public UiFixture {
 protected:
  GachaAnim* anim = GachaAnim::instance;

  void Open(GameObject* o) {
    ASSERT_TRUE(o->activeInHierarchy()) << o->name << " is not shown";
    Tap(o);
  }
  // Plays one cat's reveal as a player does: waits for each step button and taps it.
  void RevealOne() {
    game.RunFor(3.6);
    Open(anim->btnA);
    game.RunFor(1.1);
    Open(anim->btnB);
  }
  // The board shows exactly the drawn cats, each with its icon and grade + 1 marks.
  void ExpectBoard(const std::vector<int>& ids) {
    ASSERT_TRUE(anim->sceneResult->activeInHierarchy());
    EXPECT_FALSE(anim->sceneAnim->activeInHierarchy());
    EXPECT_FALSE(anim->sceneCat->activeInHierarchy());
    EXPECT_FALSE(anim->skipAll->activeInHierarchy());
    EXPECT_EQ(Shown(anim->icons), int(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE("icon " + std::to_string(i) + ", cat " + std::to_string(ids[i]));
      EXPECT_TRUE(anim->icons[i]->activeInHierarchy());
      EXPECT_EQ(anim->iconImgs[i]->sprite, ImageManager::dCatIcon.At(ids[i]));
      EXPECT_EQ(Shown(anim->objGradeimgs[i]), Grade(ids[i]) + 1);
    }
  }
};

// Skipping at any moment of a ten-draw, from the first scene to the last cat,
// shows the board of all ten, and no step of the walk comes back after it.
TEST_F(GachaAnimTest, ASkipAtAnyMomentOfATenDrawShowsAllTenWithTheirGrades) {
  struct Moment {
    const char* what;
    int catsRevealed;  // whole reveals played before
    double wait;       // then seconds into the next scene
    bool openIt;       // then tap btnA and wait 0.5 s
  };
  const Moment moments[] = {
      {"at once", 0, 0, false},          {"mid scene", 0, 2.0, false},      {"after the picture change", 0, 3.2, false},
      {"with btnA up", 0, 3.6, false},   {"with the cat up", 0, 3.6, true}, {"at the fifth cat", 4, 1.0, false},
      {"at the last cat", 9, 3.6, true},
  };
  data->SetItemValue(3, 10000);
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    ui->PageOpen();
    ui->BtnPageTab(3);
    Tap(ui->pageTabs[3]->Find("DiaDraw/BtnTen"));
    std::vector<int> drawn = data->gachaCatArr;
    ASSERT_EQ(drawn.size(), 10u);
    ASSERT_TRUE(anim->IsOpen());
    for (int k = 0; k < m.catsRevealed; ++k) RevealOne();
    EXPECT_EQ(anim->state, m.catsRevealed);
    game.RunFor(m.wait);
    if (m.openIt) {
      Open(anim->btnA);
      game.RunFor(0.5);
    }
    Open(anim->skipAll);
    ExpectBoard(drawn);
    game.RunFor(4);  // pending scene changes and step buttons were cancelled
    ExpectBoard(drawn);
    EXPECT_FALSE(anim->btnA->activeInHierarchy());
    EXPECT_FALSE(anim->btnB->activeInHierarchy());
    Open(anim->btnC);
    EXPECT_FALSE(anim->IsOpen());
    EXPECT_FALSE(anim->sceneResult->activeInHierarchy());
    ui->uiPop->SetActive(false);  // the seventh cat's review prompt, after the reveal
    ui->ClosePopup();
  }
}

// A list of neither one nor ten cats plays as a single draw of its first:
// one reveal and no board, or a board of that one cat when skipped.
TEST_F(GachaAnimTest, ADrawOfNeitherOneNorTenPlaysAsASingleDraw) {
  const std::vector<int> three{1000001, 1000002, 1000003};
  anim->GachaAnimPlay(three);
  EXPECT_FALSE(anim->type);
  RevealOne();
  EXPECT_FALSE(anim->IsOpen()) << "a single draw ends without a board";
  EXPECT_FALSE(anim->sceneResult->activeInHierarchy());

  anim->GachaAnimPlay(three);
  game.RunFor(1);
  Open(anim->skipAll);
  ExpectBoard({1000001});
}

// The cat scene shows grade + 1 marks: one for grade 0, five for grade 4;
// rare grades add their banner.
TEST_F(GachaAnimTest, TheCatSceneShowsOneMarkMoreThanItsGrade) {
  struct Case {
    int grade, marks;
    bool banner;
  };
  for (Case c : {Case{0, 1, false}, Case{4, 5, true}, Case{2, 3, false}}) {
    int id = CatOfGrade(c.grade);
    ASSERT_NE(id, 0) << "no cat of grade " << c.grade;
    SCOPED_TRACE(id);
    anim->GachaPlay(id);
    game.RunFor(3.6);
    Open(anim->btnA);
    EXPECT_EQ(Shown(anim->objGradeimg), c.marks);
    EXPECT_EQ(anim->objBanner->activeInHierarchy(), c.banner);
    EXPECT_EQ(anim->txtName->text, DataManager::dSelectedLanguage->At(id).Name);
    const CatAnimsDic* anims = ImageManager::CatAnims(id);
    ASSERT_TRUE(anims && !anims->Sit.empty());
    EXPECT_EQ(anim->catSprite->sprite, anims->Sit[0]);
    game.RunFor(1.1);
    Open(anim->btnB);
    EXPECT_FALSE(anim->IsOpen());
  }
}

// Walking a ten-draw cat by cat: each cat says whether it is new or became a
// piece (owned before the draw, or drawn earlier in it), then the board.
TEST_F(GachaAnimTest, EachCatOfATenDrawSaysWhetherItIsNewOrAPiece) {
  std::vector<int> owned;
  for (const auto& cat : data->uCatData) owned.push_back(cat->id);
  data->CatADNormalGacha(10);
  std::vector<int> drawn = data->gachaCatArr;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    int id = drawn[std::size_t(i)];
    bool before = std::count(owned.begin(), owned.end(), id) > 0;
    game.RunFor(3.6);
    Open(anim->btnA);
    EXPECT_EQ(anim->id, id);
    EXPECT_EQ(anim->objPiece->activeInHierarchy(), before);
    EXPECT_EQ(anim->objNew->activeInHierarchy(), !before);
    owned.push_back(id);
    game.RunFor(1.1);
    Open(anim->btnB);
  }
  ExpectBoard(drawn);
  // The board names each cat and tags it new or a piece, as the walk did.
  owned.resize(owned.size() - 10);
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    int id = drawn[i];
    bool before = std::count(owned.begin(), owned.end(), id) > 0;
    EXPECT_EQ(anim->iconNames[i]->text, DataManager::TextOf(id)->Name);
    EXPECT_EQ(anim->iconPieces[i]->activeInHierarchy(), before);
    EXPECT_EQ(anim->iconNews[i]->activeInHierarchy(), !before);
    GameObject* tag = before ? anim->iconPieces[i] : anim->iconNews[i];
    EXPECT_EQ(tag->children().front()->GetComponent<Text>()->text,
              DataManager::TextOf(before ? 9004011 : 9004010)->Name);
    owned.push_back(id);
  }
}

// A second quick press on a draw button lands on the reveal: one draw, paid once.
TEST_F(GachaAnimTest, ADrawButtonPressedTwiceQuicklyPaysOnceAndPlaysOneReveal) {
  data->SetItemValue(0, 5000);
  ui->PageOpen();
  ui->BtnPageTab(3);
  GameObject* one = ui->pageTabs[3]->Find("FishDraw/BtnOne");
  Vector2 at = Centre(one);
  for (int i = 0; i < 2; ++i) {
    Press(at);
    Release(at);
  }
  EXPECT_EQ(Item(0), 5000 - DataManager::kFishDrawPrice);
  EXPECT_EQ(data->gachaCatArr.size(), 1u);
  EXPECT_TRUE(anim->IsOpen());
  EXPECT_EQ(anim->state, 0);
  EXPECT_TRUE(anim->sceneAnim->activeInHierarchy());
}

// The offer panel shows the currency and the prices the draws charge; its
// buttons draw that kind once per press, and a kind without a draw sells none.
TEST_F(GachaAnimTest, TheOfferPanelSellsTheDrawOfItsCurrencyAtItsPrice) {
  popGacha* offer = ui->gachaOffer;
  ASSERT_NE(offer, nullptr);
  struct Case {
    int num, icon;
    const char* one;
    const char* ten;
    int item;  // what a press pays, or -1
  };
  data->SetItemValue(0, 5000);
  data->SetItemValue(3, 5000);
  for (Case c : {Case{0, 0, "600", "6000", 0}, Case{2, 3, "100", "1000", 3}, Case{1, 2, "100", "1000", -1}}) {
    SCOPED_TRACE(c.num);
    ui->PageOpen();
    ui->BtnPageTab(3);
    ui->OpenPopup(offer->gameObject());
    offer->OpenUI(c.num);
    EXPECT_EQ(offer->productOne->sprite, ImageManager::instance->itemIcons[std::size_t(c.icon)]);
    EXPECT_EQ(offer->costOne->text, c.one);
    EXPECT_EQ(offer->costTen->text, c.ten);
    const double fish = Item(0), dia = Item(3);
    Open(offer->gachaOne->gameObject());
    EXPECT_FALSE(offer->gameObject()->activeSelf()) << "a press closes the offer";
    EXPECT_EQ(Item(0), fish - (c.item == 0 ? 600 : 0));
    EXPECT_EQ(Item(3), dia - (c.item == 3 ? 100 : 0));
    EXPECT_EQ(anim->IsOpen(), c.item >= 0);
    anim->AllEnd();
    ui->uiPop->SetActive(false);
    ui->ClosePopup();
  }
  // Another value only takes away the draw the panel sold before.
  offer->OpenUI(0);
  offer->OpenUI(7);
  ui->OpenPopup(offer->gameObject());
  const double fish = Item(0);
  Open(offer->gachaOne->gameObject());
  EXPECT_EQ(Item(0), fish);
  EXPECT_FALSE(anim->IsOpen());
}
