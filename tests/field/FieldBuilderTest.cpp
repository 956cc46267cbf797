/*
 * Tests how the field turns saved records into scene objects, and how placing, removing and
 * restarting keep the two in step. A test changes the garden through the play or data calls, then
 * compares the object's transform, picture and footprint cells with its record. Where a record
 * must outlive the session, the test restarts the game and looks the objects up again, because
 * pointers taken before a restart belong to the old garden. Ids tie the parts together: an object,
 * its record and the edit manager's selection are matched by the same number.
 */
#include <string>

#include "field/GardenFixture.h"
#include "field/cats/CatParent.h"
#include "field/grid/Block.h"
#include "field/grid/Footprint.h"
#include "field/grid/Grid.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"
#include "ui/UIManager.h"

namespace {

// A piece's picture sits on the first child of its root, so the root must have at least one child.
// Callers use the result without a null check.
SpriteRenderer* Picture(GameObject* root) { return root->children().front()->GetComponent<SpriteRenderer>(); }

TEST_F(GardenTest, ANewGardenStandsEveryRuinAndDecorationAtItsPlaceWithHiddenFootprints) {
  ASSERT_EQ(Play().dObjBuilding.size(), 11u);
  for (auto& [id, object] : Play().dObjBuilding) {
    SCOPED_TRACE(id);
    const UserBuildingData& record = BuildingRecord(id);
    EXPECT_EQ(object->name, std::to_string(id));
    EXPECT_EQ(object->parent(), Play().buildingObjsParent);
    EXPECT_EQ(object->transform.position(), Vector3(record.posX, record.posY, 0.0f));
    EXPECT_EQ(object->transform.localScale.x, record.flip ? -1.0f : 1.0f);
    const BuildingData& kind = CSVLoader::dBuildingData.At(id);
    ImageManager& images = *ImageManager::instance;
    // Width is tested before height: 1 wide gives the small ruin and 3 wide the big one, whatever
    // the height. Only the remaining widths look at SizeY, so 2 x 1 takes wreckTwoOne and 2 x 2
    // takes wreckMiddle.
    const auto& ruin = kind.SizeX == 1   ? images.wreckSmall
                       : kind.SizeX == 3 ? images.wreckBig
                       : kind.SizeY == 1 ? images.wreckTwoOne
                                         : images.wreckMiddle;
    ASSERT_FALSE(ruin.empty());
    EXPECT_EQ(Picture(object)->sprite, ruin.front());
    Building& building = BuildingOf(id);
    ASSERT_EQ(building.blocks.size(), std::size_t(kind.SizeX * kind.SizeY));
    // A placed building's cells stay active with solid colliders so that they block, and only
    // their pictures are switched off.
    for (Block* cell : building.blocks) {
      EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
      EXPECT_FALSE(cell->col->isTrigger);
      EXPECT_FALSE(cell->spr->enabled());
      EXPECT_EQ(cell->spr->sortingOrder, -200);
    }
  }

  ASSERT_EQ(Play().dObjObject.size(), 65u);
  for (auto& [id, object] : Play().dObjObject) {
    SCOPED_TRACE(id);
    const UserInstalledObjectData& record = *DataManager::duInstallObjectData.At(id);
    Object& piece = ObjectOf(id);
    EXPECT_EQ(piece.objid, record.objectid);
    EXPECT_EQ(object->transform.position(), Vector3(record.posX, record.posY, 0.0f));
    EXPECT_EQ(object->transform.localScale.x, -1.0f) << "every piece of a new garden is mirrored";
    EXPECT_EQ(Picture(object)->sprite, ImageManager::dObjectInstall.At(record.objectid));
    EXPECT_NE(Picture(object)->sprite, nullptr);
    // The kind's number picks the layer: 3102002 is within the limit and lies on the floor, while
    // 3201001 is above it and goes to Default.
    EXPECT_EQ(Picture(object)->sortingLayerName, record.objectid <= 3199999 ? "floor" : "Default");
    const ObjectData& kind = CSVLoader::dObjectData.At(record.objectid);
    // The longer side decides, so a 2 x 1 piece keeps its cells active and a 1 x 1 piece has them
    // switched off.
    bool solid = std::max(kind.SizeX, kind.SizeY) >= 2;
    for (Block* cell : piece.blocks) {
      EXPECT_EQ(cell->gameObject()->activeInHierarchy(), solid);
      EXPECT_FALSE(cell->spr->enabled());
    }
  }
  EXPECT_FALSE(Edit().editMode);
  EXPECT_EQ(Grid::instance->grid.size(), std::size_t(Grid::instance->gridSizeX * Grid::instance->gridSizeY));
  EXPECT_GT(Grid::instance->grid.size(), 0u);
}

TEST_F(GardenTest, ABuildingOffTheFieldGetsItsObjectWhenItIsPlaced) {
  // The flag has to be saved before the restart, since the restarted garden is built from the
  // saved records.
  BuildingRecord(2000004).install = false;
  Data().SaveBuildingData();
  game->Restart();
  EXPECT_EQ(Play().dObjBuilding.size(), 10u);
  EXPECT_FALSE(Play().dObjBuilding.ContainsKey(2000004));

  GameObject* pages = UIManager::instance->pages;
  ASSERT_NE(pages, nullptr);
  pages->SetActive(true);
  Play().InstallBulding(2000004);
  EXPECT_FALSE(pages->activeSelf());
  ASSERT_TRUE(Play().dObjBuilding.ContainsKey(2000004));
  GameObject* building = Play().dObjBuilding.At(2000004);
  EXPECT_TRUE(building->activeInHierarchy());
  // This is a point of the placement lattice: column 1 lies at 1.024, and being odd it is lifted
  // half a row, so row 5 gives 5.5 * 1.08 + 2.06 = 8.0.
  EXPECT_EQ(building->transform.position(), Vector3(1.024f, 8.0f, 0.0f));
  EXPECT_TRUE(BuildingRecord(2000004).install);
  game->Restart();
  EXPECT_EQ(Play().dObjBuilding.size(), 11u);
}

TEST_F(GardenTest, APlacedDecorationOpensInEditModeWhereNewThingsStand) {
  const struct {
    int kind;
    // The repeated kind shows that two copies of one decoration get separate ids and records.
    const char* layer;
  } cases[] = {{3102002, "floor"}, {3201001, "Default"}, {3201001, "Default"}};
  int expectedId = 65;
  for (auto c : cases) {
    SCOPED_TRACE(c.kind);
    GameObject* object = Play().CreateOneObject(c.kind);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Data().justCreatedObjID, expectedId);
    EXPECT_EQ(Play().dObjObject.At(expectedId), object);
    EXPECT_EQ(ObjectOf(expectedId).objid, c.kind);
    // A new object stands slightly below the origin while its record still holds (0, 0); the two
    // agree only once a place is confirmed or the garden is rebuilt from the record.
    EXPECT_EQ(object->transform.position(), Vector3(0.0f, -0.08f, 0.0f));
    EXPECT_EQ(Picture(object)->sortingLayerName, c.layer);
    const UserInstalledObjectData& record = *DataManager::duInstallObjectData.At(expectedId);
    EXPECT_EQ(record.posX, 0.0f);
    EXPECT_EQ(record.posY, 0.0f);
    EXPECT_TRUE(Edit().editMode);
    EXPECT_EQ(Edit().id, expectedId);
    EXPECT_EQ(Edit().type, eInfoType::Object);
    for (Block* cell : ObjectOf(expectedId).blocks) EXPECT_TRUE(cell->col->isTrigger);
    EXPECT_FALSE(object->children().front()->GetComponent<PolygonCollider2D>()->points.empty())
        << "the new piece can be pressed";
    Edit().HidingUI();
    // An unconfirmed piece still occupies its id, so the three passes expect 65, 66 and 67.
    ++expectedId;
  }
  // Never confirmed: the records keep (0, 0), and so do the objects after a restart.
  game->Restart();
  EXPECT_EQ(Play().dObjObject.At(67)->transform.position(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(GardenTest, TheSmallestFreeInstallIdIsReusedAfterARemoval) {
  Play().CreateOneObject(3201001);
  Edit().HidingUI();
  GameObject* second = Play().CreateOneObject(3202001);
  Edit().HidingUI();
  ASSERT_EQ(Play().dObjObject.At(66), second);
  // Counted while both new pieces exist, so removing one must take exactly one hook from each
  // list.
  const std::size_t hooks = Edit().gridOn.size();

  GameObject* first = Play().dObjObject.At(65);
  Data().RemoveInstallObjectData(65);
  GameObject::Destroy(first);
  Edit().HidingUI();
  // Destruction takes effect at the end of a frame, so the lookups and hook counts are checked
  // only after one has run.
  game->Frame();
  EXPECT_FALSE(Play().dObjObject.ContainsKey(65));
  EXPECT_EQ(Edit().gridOn.size(), hooks - 1);
  EXPECT_EQ(Edit().gridOff.size(), hooks - 1);

  GameObject* again = Play().CreateOneObject(3203001);
  // Id 65 is a gap below the occupied 66, and the new piece fills it instead of taking 67.
  EXPECT_EQ(Data().justCreatedObjID, 65);
  EXPECT_EQ(Play().dObjObject.At(65), again);
  EXPECT_EQ(Play().dObjObject.At(66), second);
  EXPECT_EQ(ObjectOf(66).id, 66);
  Edit().HidingUI();
}

TEST_F(GardenTest, AGardenWithoutRecordsStillBuildsItsWalkGrid) {
  Data().uBuildingData.Clear();
  Data().SaveBuildingData();
  Data().uInstallObjectData.Clear();
  Data().SaveInstallData();
  game->Restart();
  EXPECT_TRUE(Play().dObjBuilding.empty());
  EXPECT_TRUE(Play().dObjObject.empty());
  ASSERT_FALSE(Grid::instance->grid.empty());
  // Only the lake, at (0.5, -6.4), blocks an empty garden.
  for (const Node& node : Grid::instance->grid) {
    // The lake is an ellipse with half-axes 5.0 and 2.9. A node at (6.5, -6.4) gives dx = 1.2 and
    // a sum of 1.44, so it must be walkable; at (3.5, -6.4) the sum is 0.36 and either state
    // passes.
    float dx = (node.worldPosition.x - 0.5f) / 5.0f, dy = (node.worldPosition.y + 6.4f) / 2.9f;
    EXPECT_TRUE(node.walkable || dx * dx + dy * dy <= 1.0f) << node.worldPosition.x << "," << node.worldPosition.y;
  }
}

TEST_F(GardenTest, APressOnABuildingPaysTapGoldAndSelectsItExceptInEditMode) {
  GameObject* fishery = Play().dObjBuilding.At(2000007);
  // Aims at the picture's own position, not the root's, so that the press lands on what the player
  // sees.
  Vector3 screen = Camera::main->WorldToScreenPoint(fishery->children().front()->transform.position());
  auto press = [&] {
    Input::PointerDown(0, screen.xy());
    game->Frame();
    Input::PointerUp(0, screen.xy());
    game->Frame();
  };
  const double gold = Item(1);
  press();
  EXPECT_GT(Item(1), gold);
  EXPECT_EQ(Edit().target, &fishery->transform);
  EXPECT_EQ(Edit().id, 2000007);

  Play().ObjectEditMode(3);
  game->RunFor(0.2);
  // Read again because the first press has already raised the gold; comparing with the earlier
  // amount would fail.
  const double before = Item(1);
  press();
  EXPECT_EQ(Item(1), before) << "no tap gold while editing";
  EXPECT_EQ(Edit().id, 3) << "and no new selection";
}

// A cat as the field builder sees one.
class RecordingCat : public Behaviour<RecordingCat>, public FieldCat {
 public:
  // Stays -1 until OnCreated runs, so a missed call cannot pass for a real id.
  int createdWith = -1;
  void OnCreated(int id) override { createdWith = id; }
};

TEST_F(GardenTest, AWonCatJoinsTheFieldAndAnUnplacedOneStaysHidden) {
  GameObject* root = GameObject::Create("Cat", Scene::Current().Templates());
  root->AddComponent<CatParent>();
  GameObject::Create("CatBody", root)->AddComponent<RecordingCat>();
  // The template must be in place before the cat data is created, because that call also builds
  // the cat's object from it.
  Play().preCat = root;

  const int id = CSVLoader::dCatData.begin()->first;
  Data().CreateCatData(id);
  ASSERT_TRUE(Play().dObjCat.ContainsKey(id));
  GameObject* cat = Play().dObjCat.At(id);
  EXPECT_EQ(cat->name, std::to_string(id));
  EXPECT_EQ(cat->parent(), Play().catObjsParent);
  EXPECT_EQ(cat->children().front()->GetComponent<RecordingCat>()->createdWith, id);
  EXPECT_TRUE(cat->activeInHierarchy());

  Log::StartCapture();
  Play().UnInstallCat(id);
  EXPECT_TRUE(Log::Contains("Cat Uninstall"));
  // Unplacing only deactivates the object, which is why the same pointer can be checked again
  // after InstallCat.
  EXPECT_FALSE(cat->activeInHierarchy());
  EXPECT_FALSE(DataManager::duCatData.At(id)->install);
  Play().InstallCat(id);
  EXPECT_TRUE(cat->activeInHierarchy());
  EXPECT_TRUE(DataManager::duCatData.At(id)->install);
}

}  // namespace
