/*
 * Checks how ImageManager turns lists of sprites into tables keyed by id, using a throw-away tree
 * of generated pictures. SetUp writes the pictures, points Resources at them, fills the CSVLoader
 * tables and then creates the ImageManager. The tests hand it sprite lists through its public
 * fields, call LoadAllResourcesImages, and read the static tables back or expect a StartupError.
 * The manifest test leaves the manager aside and checks the sprites Resources builds. The search
 * path and the tables are global state, so TearDown restores the one and empties the others.
 */
#include <gtest/gtest.h>
#include <memory>

#include "platform/SceneFixture.h"
#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"
#include "startup/StartupError.h"
#include "support/PngFixture.h"

namespace {

std::vector<std::string> Names(const std::vector<Sprite*>& sprites) {
  std::vector<std::string> out;
  for (Sprite* s : sprites) out.push_back(s->name);
  return out;
}

class ImageManagerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Must be read before SetSearchPath replaces it below; TearDown puts it back.
    saved_ = Resources::SearchPath();
    res_ = std::make_unique<ResourceFixture>("images");
    Color c{1, 1, 1, 1};
    // Cat 1000000: idle frames (10 sorts after 2), sit frames, one extra; cat 1000001 has idles only.
    for (int f : {0, 1, 2, 10}) res_->Solid("CatAnim/Idles/1000000/" + std::to_string(f), 8, 8, c);
    for (int f : {0, 1}) res_->Solid("CatAnim/Sits/1000000sit/" + std::to_string(f), 8, 8, c);
    res_->Solid("CatAnim/Walks/1000000walk/0", 8, 8, c);
    res_->Solid("CatAnim/ExtrasA/1000000ExtraA/0", 8, 8, c);
    res_->Solid("CatAnim/Idles/1000001/0", 8, 8, c);
    res_->Folder("CatAnim/ExtrasB/1000001ExtraB");  // empty folder: an empty set
    // The two icons differ in size, and neither is square, so a mixed-up id or swapped axes would
    // fail the size checks.
    res_->Solid("Sprites/BuildingIcons/2000000", 30, 20, c);
    res_->Solid("Sprites/BuildingIcons/2000001", 44, 33, c);
    res_->Solid("Sprites/CatIcons/1000000", 8, 8, c);
    res_->Solid("Sprites/ObjectInstall/3101001", 8, 8, c);
    res_->Solid("Sprites/ObjectInstall/3101002", 8, 8, c);
    // Three names that are not the plain decimal form of an id: no digits, a leading zero, a
    // trailing letter.
    res_->Solid("Sprites/Misnamed/cat", 8, 8, c);
    res_->Solid("Sprites/Misnamed/01000000", 8, 8, c);
    res_->Solid("Sprites/Misnamed/1000000x", 8, 8, c);
    // Same file name as the picture in Sprites/CatIcons, so two different sprites claim id
    // 1000000.
    res_->Solid("Sprites/Dup/1000000", 8, 8, c);
    Resources::SetSearchPath({res_->root().string()});
    // The tables are static and outlive a test, so they are emptied before the rows are added.
    CSVLoader::dCatData.Clear();
    CSVLoader::dCatData.Add(1000000, CatData(1000000, 0, 2, 2, 1, 0));
    CSVLoader::dCatData.Add(1000001, CatData(1000001, 0, 2, 2, 1, 0));
    CSVLoader::dObjectData.Clear();
    // The order of these rows matters: the out-of-order check depends on 3101001 coming first.
    CSVLoader::dObjectData.Add(3101001, ObjectData(3101001, 2, 1, 1, 10));
    CSVLoader::dObjectData.Add(3101002, ObjectData(3101002, 2, 1, 1, 10));
    images_ = GameObject::Create("ImageManager")->AddComponent<ImageManager>();
  }
  void TearDown() override {
    CSVLoader::dCatData.Clear();
    CSVLoader::dObjectData.Clear();
    // The path is put back while the fixture still exists, so Resources is not left pointing at a
    // root whose fixture is gone.
    Resources::SetSearchPath(saved_);
    res_.reset();
    SceneTest::TearDown();
  }
  std::unique_ptr<ResourceFixture> res_;
  std::vector<std::string> saved_;
  ImageManager* images_ = nullptr;
};

TEST_F(ImageManagerTest, CatAnimationsComeFromTheirFoldersInFrameOrder) {
  EXPECT_EQ(ImageManager::CatAnimPath(1000000, ImageManager::Anim::Sit), "CatAnim/Sits/1000000sit");
  EXPECT_EQ(ImageManager::CatAnimPath(1000000, ImageManager::Anim::Idle), "CatAnim/Idles/1000000");
  // Id 1000007 has no folder and no table row: the path is built from the id and the kind alone.
  EXPECT_EQ(ImageManager::CatAnimPath(1000007, ImageManager::Anim::ExtraD), "CatAnim/ExtrasD/1000007ExtraD");
  images_->LoadAllResourcesImages();
  EXPECT_EQ(ImageManager::CatAnims(1000002), nullptr) << "not in the cat table";
  // Stops the test here on a null result, because both pointers are dereferenced below.
  ASSERT_TRUE(ImageManager::CatAnims(1000000) && ImageManager::CatAnims(1000001));
  const CatAnimsDic& a = *ImageManager::CatAnims(1000000);
  // Numeric order; sorting the names as text would give 0, 1, 10, 2.
  EXPECT_EQ(Names(a.Idle), (std::vector<std::string>{"0", "1", "2", "10"}));
  EXPECT_EQ(Names(a.Sit), (std::vector<std::string>{"0", "1"}));
  // Compares pointers: the list must hold the same Sprite object that LoadSprite returns for that
  // path.
  EXPECT_EQ(a.Sit[0], Resources::LoadSprite("CatAnim/Sits/1000000sit/0"));
  EXPECT_EQ(a.Walk.size(), 1u);
  EXPECT_EQ(a.ExtraA.size(), 1u);
  EXPECT_TRUE(a.ExtraB.empty());
  // A cat without extras (or sits and walks) gets empty lists.
  const CatAnimsDic& b = *ImageManager::CatAnims(1000001);
  EXPECT_EQ(b.Idle.size(), 1u);
  // ExtraB has a folder with nothing in it and the other lists have no folder; both cases must end
  // as an empty list, not as an error.
  for (auto* list : {&b.Sit, &b.Walk, &b.ExtraA, &b.ExtraB, &b.ExtraC, &b.ExtraD}) EXPECT_TRUE(list->empty());
}

TEST_F(ImageManagerTest, IconsByIdAndBuildingSizesFromTheIcons) {
  images_->buildingIcons = Resources::LoadAllSprites("Sprites/BuildingIcons");
  images_->catICons = Resources::LoadAllSprites("Sprites/CatIcons");
  images_->objectInstall = Resources::LoadAllSprites("Sprites/ObjectInstall");
  // Borrows the cat icon folder for its single picture. That picture is named 1000000, not
  // 2000003, and is still accepted: animation frames are not matched to the building's id.
  images_->b2000003 = Resources::LoadAllSprites("Sprites/CatIcons");
  images_->LoadAllResourcesImages();
  EXPECT_EQ(ImageManager::dCatIcon.At(1000000), Resources::LoadSprite("Sprites/CatIcons/1000000"));
  ASSERT_EQ(ImageManager::dBuildingSize.size(), 2u);
  const BuildingSpriteSizes& size = ImageManager::dBuildingSize.At(2000001);
  EXPECT_EQ(size.ID, 2000001);
  EXPECT_EQ(size.SizeX, 44.0f);
  EXPECT_EQ(size.SizeY, 33.0f);
  EXPECT_EQ(ImageManager::dObjectInstall.At(3101002)->name, "3101002");
  // One animation list was filled, yet there are 11 entries: a building whose list is empty still
  // gets its key, as 2000010 shows.
  EXPECT_EQ(ImageManager::dBuildingAnim.size(), 11u);
  EXPECT_EQ(ImageManager::dBuildingAnim.At(2000003).size(), 1u);
  EXPECT_TRUE(ImageManager::dBuildingAnim.At(2000010).empty());
}

TEST_F(ImageManagerTest, IconsNamedOtherThanByTheirIdStopStartUp) {
  // Read as a number, 01000000 equals the valid id 1000000, so it can be refused only by comparing
  // the text as well.
  for (const char* name : {"cat", "01000000", "1000000x"}) {
    images_->catICons = {Resources::LoadSprite(std::string("Sprites/Misnamed/") + name)};
    try {
      images_->LoadAllResourcesImages();
      ADD_FAILURE() << name << " was accepted";
    } catch (const StartupError& e) {
      // The message has to contain the sprite's name, so that the wrong picture can be found.
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  images_->catICons = {Resources::LoadSprite("Sprites/CatIcons/1000000"), Resources::LoadSprite("Sprites/Dup/1000000")};
  EXPECT_THROW(images_->LoadAllResourcesImages(), StartupError) << "two icons for one id";
  // Without this the duplicate icons would still throw and hide the result of the checks below.
  images_->catICons.clear();
  // More installed pictures than objects, or one out of its row's place.
  images_->objectInstall = {Resources::LoadSprite("Sprites/ObjectInstall/3101002"),
                            Resources::LoadSprite("Sprites/ObjectInstall/3101001")};
  // The first row is 3101001 but the first picture is 3101002.
  EXPECT_THROW(images_->LoadAllResourcesImages(), StartupError) << "out of order";
  images_->objectInstall.push_back(images_->objectInstall[0]);
  EXPECT_THROW(images_->LoadAllResourcesImages(), StartupError) << "too many";
}

TEST_F(ImageManagerTest, ManifestGivesPivotScaleAndBorderWithoutDecoding) {
  res_->Solid("Sprites/UI/Panel", 40, 20, {1, 1, 1, 1});
  res_->Manifest("# path\tpivotX\tpivotY\tpixelsPerUnit\tborderL\tborderB\tborderR\tborderT");
  // The pivot is given as fractions of the size: 0.25 of 40 is 10 and 0.1 of 20 is 2. The four
  // border values differ, so swapped sides would show.
  res_->Manifest("Sprites/UI/Panel\t0.25\t0.1\t48\t4\t3\t2\t1");
  Resources::SetSearchPath({res_->root().string(), "/nonexistent"});  // a new path drops the caches
  Sprite* s = Resources::LoadSprite("Sprites/UI/Panel");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect, Rect(0, 0, 40, 20));
  EXPECT_EQ(s->pivot, Vector2(10, 2));
  EXPECT_EQ(s->pixelsPerUnit, 48.0f);
  EXPECT_EQ(s->border, Vector4(4, 3, 2, 1));
  EXPECT_FALSE(s->image->HasPixels()) << "the size comes from the file's header";
  Sprite* plain = Resources::LoadSprite("Sprites/CatIcons/1000000");
  // With no manifest row the pivot is the centre, half of 8 by 8, and the scale is 96 pixels per
  // unit.
  EXPECT_EQ(plain->pivot, Vector2(4, 4));
  EXPECT_EQ(plain->pixelsPerUnit, 96.0f);
  EXPECT_EQ(Resources::LoadSprite("Sprites/UI/None"), nullptr);
  EXPECT_TRUE(Resources::LoadAllSprites("CatAnim/Idles/9999999").empty());
  // Asking for the pixels loads them on demand, four bytes each: 40 x 20 x 4 = 3200.
  EXPECT_EQ(s->image->Pixels().size(), 40u * 20u * 4u);
}

}  // namespace
