#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "field/GardenFixture.h"
#include "field/cats/Cat.h"
#include "field/edit/HUDEditBtnConfirm.h"
#include "field/edit/HUDEditBtnMove.h"
#include "field/edit/HudEditMode.h"
#include "field/edit/HudOpenPopup.h"
#include "field/grid/Block.h"
#include "field/grid/Grid.h"
#include "field/grid/GridSprites.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/Scene.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "ui/ObjectUIItem.h"
#include "ui/PopupInfo.h"
#include "ui/UIManager.h"

namespace {

// The starting garden's pieces the tests handle.
constexpr int kWell = 54;   // a 1 x 1 decoration
constexpr int kHedge = 34;  // a 2 x 1 decoration

// Edit mode played through the game's pointer router, as a player's finger
// does it.
class EditModeTest : public GardenTest {
 protected:
  void TearDown() override {
    Input::Reset();
    GardenTest::TearDown();
  }
  void Step() {
    game->Frame();
    Input::EndFrame();
  }
  static Camera& Cam() { return *Camera::main; }
  static Vector2 ScreenOf(Vector3 world) { return Cam().WorldToScreenPoint(world).xy(); }
  // Interface elements take their places when the canvases are laid out.
  static Vector2 ScreenOf(const GameObject& o) {
    Canvas::ForceUpdateCanvases();
    return ScreenOf(o.transform.position());
  }
  static Vector3 WorldOf(Vector2 screen) { return Cam().ScreenToWorldPoint(Vector3(screen)); }
  static void LookAt(Vector3 world) {
    Cam().transform().SetPosition({world.x, world.y, -10.0f});
    ControlManager_Unified::instance->CorrectCameraPosition();
  }
  void Press(Vector2 screen, int pointer = 0) {
    Input::PointerDown(pointer, screen);
    Step();
  }
  void Release(Vector2 screen, int pointer = 0) {
    Input::PointerUp(pointer, screen);
    Step();
  }
  void Tap(Vector2 screen) {
    Press(screen);
    Release(screen);
  }
  void Tap(const GameObject& o) { Tap(ScreenOf(o)); }
  // A finger pressed at from, moved to to in steps, and lifted.
  void Drag(Vector2 from, Vector2 to, int steps = 8, bool lift = true) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      Input::PointerMove(0, from + (to - from) * (float(i) / float(steps)));
      Step();
    }
    if (lift) Release(to);
  }
  // A point of the root's picture on screen where a press lands on the picture
  // itself, looking at it first.
  Vector2 OnPicture(GameObject& root) {
    LookAt(root.transform.position());
    GameObject* picture = root.children().front();
    Rect box = picture->GetComponent<SpriteRenderer>()->bounds();
    for (float fy : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f})
      for (float fx : {0.5f, 0.4f, 0.6f}) {
        Vector2 p = ScreenOf(Vector3{box.x + box.width * fx, box.y + box.height * fy, 0.0f});
        if (EventSystem::current->RaycastScreen(p) == picture) return p;
      }
    ADD_FAILURE() << "no free point on " << root.name;
    return {};
  }
  static GameObject& Hud() { return *Edit().objectHud; }
  static GameObject& EditButton(const std::string& name) { return *Edit().hudEdit->Find(name); }
  static HUDEditBtnMove& Mover() { return *EditButton("HUDEditBtnMove").GetComponent<HUDEditBtnMove>(); }
  // Opens edit mode on a placed decoration through its object HUD.
  void EditDecoration(int installId) {
    Tap(OnPicture(*Play().dObjObject.At(installId)));
    ASSERT_TRUE(Edit().hem->gameObject()->activeInHierarchy());
    Tap(*Edit().hem->gameObject());
    ASSERT_TRUE(Edit().editMode);
  }
  // Edit mode is closed and the garden is as it is between edits: HUD,
  // cats, no lattice, no edit HUD, solid footprints, single-cell pieces
  // without active cells.
  static void ExpectGardenSettled() {
    EXPECT_FALSE(Edit().editMode);
    EXPECT_TRUE(UIManager::instance->gameCanvas->activeSelf());
    EXPECT_TRUE(Play().catObjsParent->activeSelf());
    EXPECT_FALSE(GridSprites::instance->gridParent->activeSelf());
    EXPECT_FALSE(Edit().hudEdit->activeSelf());
    for (auto& [id, root] : Play().dObjObject) {
      const Object& piece = *root->GetComponent<Object>();
      bool single = std::max(piece.sizeX, piece.sizeY) < 2;
      for (const Block* cell : piece.blocks) {
        EXPECT_FALSE(cell->col->isTrigger) << "piece " << id;
        EXPECT_EQ(cell->gameObject()->activeSelf(), !single) << "piece " << id;
      }
    }
    for (auto& [id, root] : Play().dObjBuilding)
      for (const Block* cell : root->GetComponent<Building>()->blocks) EXPECT_FALSE(cell->col->isTrigger) << id;
  }
  // Where the pointer goes for the edited piece's first cell to land on the
  // lattice point nearest to cell: the lattice counts columns and rows in
  // whole world units under the pointer.
  static Vector3 PointerFor(Vector3 cell) {
    float a = std::nearbyint(cell.x / 1.024f);
    float h = std::fmod(a, 2.0f) == 0.0f ? 0.0f : 0.5f;
    float b = std::nearbyint((cell.y + 0.1f) / 1.08f - h);
    return {a, b, 0.0f};
  }
  // Drags the move button until the edited piece's first cell stands on the
  // lattice point nearest to cell, and lets the piece land.
  void MoveTo(Vector3 cell) {
    Vector3 pointer = PointerFor(cell);
    LookAt(pointer);
    Drag(ScreenOf(EditButton("HUDEditBtnMove")), ScreenOf(pointer));
    game->Frames(8);
  }
};

// Where a piece's first footprint cell lies.
Vector3 FirstCell(const std::vector<Block*>& blocks) { return blocks.front()->transform().position(); }

// A lattice point on the dirt path, clear of every footprint and the lake.
const Vector3 kClearSpot{0.0f, -1.18f, 0.0f};

TEST_F(EditModeTest, APressShowsTheObjectHudWithTheButtonsOfWhatWasPressed) {
  struct Case {
    const char* what;
    GameObject* root;
    int hopId;
    bool editButton;
  };
  int ruin = Play().dObjBuilding.begin()->first;
  const Case cases[] = {
      {"building", Play().dObjBuilding.At(ruin), ruin, false},
      {"decoration", Play().dObjObject.At(kWell), ObjectOf(kWell).objid, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer& picture = *c.root->children().front()->GetComponent<SpriteRenderer>();
    int order = picture.sortingOrder;
    Tap(OnPicture(*c.root));
    ASSERT_TRUE(Hud().activeInHierarchy());
    EXPECT_EQ(Edit().target, &c.root->transform);
    EXPECT_EQ(Edit().hop->id, c.hopId);
    EXPECT_TRUE(Edit().hop->gameObject()->activeInHierarchy());
    EXPECT_EQ(Edit().hem->gameObject()->activeInHierarchy(), c.editButton);
    if (c.editButton) {
      EXPECT_LT(Edit().hop->transform().position().x, Edit().hem->transform().position().x);
    }
    // Raised above everything while the HUD is open.
    EXPECT_EQ(picture.sortingOrder, 200);
    // A press on open ground closes the HUD and puts the picture back in order.
    Tap(ScreenOf(kClearSpot + Vector3{0.0f, 0.5f, 0.0f}));
    EXPECT_FALSE(Hud().activeSelf());
    EXPECT_EQ(picture.sortingOrder, order);
  }
}

TEST_F(EditModeTest, APressDoesNothingDuringTheTutorialOrInEditMode) {
  GameObject* well = Play().dObjObject.At(kWell);
  GameObject* hedge = Play().dObjObject.At(kHedge);
  UIManager::instance->tutorialEnded = false;
  double gold = Item(1);
  Tap(OnPicture(*well));
  EXPECT_FALSE(Hud().activeSelf());
  EXPECT_NE(Edit().target, &well->transform);
  EXPECT_DOUBLE_EQ(Item(1), gold);

  UIManager::instance->tutorialEnded = true;
  EditDecoration(kWell);
  Vector2 onHedge = OnPicture(*hedge);
  LookAt(well->transform.position());
  Tap(onHedge);
  EXPECT_TRUE(Edit().editMode);
  EXPECT_EQ(Edit().target, &well->transform);
  EXPECT_FALSE(Hud().activeSelf());
  EXPECT_EQ(Edit().id, kWell);
}

TEST_F(EditModeTest, TheSnapLatticeLiftsOddColumnsHalfARowAndRoundsHalfwayToEven) {
  struct Case {
    Vector2 pointer;
    Vector2 root;
  };
  const Case cases[] = {
      {{2.6f, 3.3f}, {3 * 1.024f, 5.84f}},   // odd column: half a row up
      {{2.5f, 0.0f}, {2 * 1.024f, 2.06f}},   // halfway: to the even column
      {{3.5f, -0.5f}, {4 * 1.024f, 2.06f}},  // halfway both ways, to even
      {{-2.7f, 0.2f}, {-3 * 1.024f, 2.6f}},  // an odd column left of the middle
      {{0.4f, -1.6f}, {0.0f, -0.1f}},
  };
  for (const Case& c : cases) {
    Vector2 at = EditManager::SnapPoint(c.pointer);
    EXPECT_NEAR(at.x, c.root.x, 1e-5f) << c.pointer.x << ", " << c.pointer.y;
    EXPECT_NEAR(at.y, c.root.y, 1e-5f) << c.pointer.x << ", " << c.pointer.y;
  }
}

TEST_F(EditModeTest, TheMoveButtonGlidesTheObjectToTheLatticePointUnderTheFingerWithoutPanning) {
  EditDecoration(kHedge);
  Transform& hedge = Play().dObjObject.At(kHedge)->transform;
  LookAt({1.0f, 3.0f, 0.0f});
  Vector3 camera = Cam().transform().position();
  Vector3 from = hedge.position();
  Vector3 goal{3 * 1.024f, 5.84f, -1.0f};
  Drag(ScreenOf(EditButton("HUDEditBtnMove")), ScreenOf(Vector3{2.6f, 3.3f, 0.0f}), 8, false);
  // On its way, not there yet.
  Vector3 now = hedge.position();
  EXPECT_NE(now, goal);
  EXPECT_GT(Vector3::Distance(now, from), 0.0f);
  game->Frames(8);
  EXPECT_NEAR(hedge.position().x, goal.x, 1e-5f);
  EXPECT_NEAR(hedge.position().y, goal.y, 1e-5f);
  EXPECT_FLOAT_EQ(hedge.position().z, goal.z);
  EXPECT_EQ(ObjectOf(kHedge).spr->sortingOrder, 200);
  EXPECT_EQ(Cam().transform().position(), camera);
  Release(ScreenOf(Vector3{2.6f, 3.3f, 0.0f}));
}

// A new piece placed from the collection opens in edit mode at once; it can
// be confirmed only where its cells touch no other footprint.
TEST_F(EditModeTest, ConfirmIsRefusedOnAnotherFootprintAndSavesAClearPlace) {
  struct Case {
    const char* what;
    Vector3 obstacle;
    Vector3 clear;
  };
  int ruin = Play().dObjBuilding.begin()->first;
  const Case cases[] = {
      {"a building's footprint", FirstCell(BuildingOf(ruin).blocks), kClearSpot},
      {"a 1 x 1 piece", FirstCell(ObjectOf(kWell).blocks), kClearSpot - Vector3{0.0f, 1.08f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* lamp = Play().CreateOneObject(3204001);
    ASSERT_TRUE(Edit().editMode);
    int id = Data().justCreatedObjID;
    auto& record = *DataManager::duInstallObjectData.At(id);
    HUDEditBtnConfirm& confirm = *EditButton("HUDEditBtnConfirm").GetComponent<HUDEditBtnConfirm>();

    MoveTo(c.obstacle);
    EXPECT_GT(lamp->GetComponent<Object>()->clash, 0);
    EXPECT_FALSE(confirm.button->interactable);
    EXPECT_EQ(lamp->GetComponent<Object>()->blocks.front()->spr->color, Edit().red);
    Tap(EditButton("HUDEditBtnConfirm"));
    game->Frames(4);
    EXPECT_TRUE(Edit().editMode);
    EXPECT_FLOAT_EQ(record.posX, 0.0f);
    EXPECT_FLOAT_EQ(record.posY, 0.0f);

    MoveTo(c.clear);
    EXPECT_EQ(lamp->GetComponent<Object>()->clash, 0);
    EXPECT_TRUE(confirm.button->interactable);
    EXPECT_EQ(lamp->GetComponent<Object>()->blocks.front()->spr->color, Edit().green);
    Tap(EditButton("HUDEditBtnConfirm"));
    EXPECT_FALSE(Edit().editMode);
    Vector3 placed = lamp->transform.position();
    EXPECT_FLOAT_EQ(record.posX, placed.x);
    EXPECT_FLOAT_EQ(record.posY, placed.y);
    EXPECT_NEAR(placed.y - 2.16f, c.clear.y, 1e-5f);
    ExpectGardenSettled();
  }
  // Outside edit mode the 1 x 1 well is no obstacle for walking cats.
  EXPECT_TRUE(Grid::instance->NodeContaining(FirstCell(ObjectOf(kWell).blocks).xy())->walkable);
}

TEST_F(EditModeTest, CancelPutsThePieceBackExactlyAndKeepsItsMirror) {
  int order = ObjectOf(kHedge).spr->sortingOrder;
  EditDecoration(kHedge);
  Transform& hedge = Play().dObjObject.At(kHedge)->transform;
  Vector3 first = hedge.position();
  ASSERT_EQ(Edit().firstPos, first);
  bool flip = DataManager::duInstallObjectData.At(kHedge)->flip;
  Tap(EditButton("HUDEditBtnRotate"));
  EXPECT_FLOAT_EQ(hedge.localScale.x, flip ? 1.0f : -1.0f);
  // The edit HUD still reads left to right on the mirrored piece.
  EXPECT_LT(ScreenOf(EditButton("HUDEditBtnUnInstall")).x, ScreenOf(EditButton("HUDEditBtnCancle")).x);
  MoveTo(kClearSpot);
  ASSERT_NE(hedge.position(), first);
  Tap(EditButton("HUDEditBtnCancle"));
  EXPECT_FALSE(Edit().editMode);
  EXPECT_EQ(hedge.position(), first);
  EXPECT_EQ(ObjectOf(kHedge).spr->sortingOrder, order);
  ExpectGardenSettled();

  game->Restart();
  auto& record = *DataManager::duInstallObjectData.At(kHedge);
  EXPECT_EQ(record.flip, !flip);
  EXPECT_FLOAT_EQ(record.posX, first.x);
  EXPECT_FLOAT_EQ(record.posY, first.y);
}

TEST_F(EditModeTest, ANewBuildingWhosePlacementIsCancelledStaysUnplacedAcrossARestart) {
  // A garden that lacks one building, which the player then buys.
  int id = Play().dObjBuilding.begin()->first;
  for (int i = 0; i < Data().uBuildingData.size(); ++i)
    if (Data().uBuildingData[std::size_t(i)]->id == id) Data().uBuildingData.RemoveAt(i);
  Data().SaveBuildingData();
  game->Restart();
  ASSERT_FALSE(Play().dObjBuilding.ContainsKey(id));

  Data().CreateBuildingData(id);
  Play().BuildingEditMode(id);
  ASSERT_TRUE(Edit().editMode);
  EXPECT_EQ(Edit().type, eInfoType::Building);
  MoveTo(kClearSpot);
  Tap(EditButton("HUDEditBtnCancle"));
  EXPECT_FALSE(Edit().editMode);
  Vector3 at = Play().dObjBuilding.At(id)->transform.position();
  EXPECT_FLOAT_EQ(at.x, 0.0f);
  EXPECT_FLOAT_EQ(at.y, -0.08f);
  EXPECT_FALSE(BuildingRecord(id).install);
  ExpectGardenSettled();

  game->Restart();
  EXPECT_FALSE(Play().dObjBuilding.ContainsKey(id));
  EXPECT_FALSE(BuildingRecord(id).install);
}

TEST_F(EditModeTest, RemovingADecorationFreesItsRecordIdAndKeepsTheKindOwned) {
  int kind = ObjectOf(kWell).objid;
  if (!DataManager::duObjectData.ContainsKey(kind)) Data().CreateObjectData(kind);
  std::vector<int> others;
  for (auto& [id, record] : DataManager::duInstallObjectData)
    if (id != kWell) others.push_back(id);
  GameObject* well = Play().dObjObject.At(kWell);
  EditDecoration(kWell);
  Tap(EditButton("HUDEditBtnUnInstall"));
  EXPECT_FALSE(Edit().editMode);
  EXPECT_FALSE(DataManager::duInstallObjectData.ContainsKey(kWell));
  EXPECT_FALSE(Play().dObjObject.ContainsKey(kWell));
  EXPECT_FALSE(Scene::Current().Holds(well)) << "the well is gone at the end of the tap's frame";
  EXPECT_TRUE(DataManager::duObjectData.ContainsKey(kind));
  // The edit HUD did not go with the piece.
  EXPECT_FALSE(Edit().hudEdit->destroyed());
  game->Frames(2);
  ExpectGardenSettled();

  game->Restart();
  EXPECT_FALSE(DataManager::duInstallObjectData.ContainsKey(kWell));
  for (int id : others) EXPECT_TRUE(DataManager::duInstallObjectData.ContainsKey(id)) << id;
  Play().CreateOneObject(kind);
  EXPECT_EQ(Data().justCreatedObjID, kWell);
  EXPECT_TRUE(Edit().editMode);
}

// A piece the garden started with is stored as the player's own copy (a kind
// already owned keeps its count): listed under the owned decorations and
// placed again from its info popup, also after a restart.
TEST_F(EditModeTest, AStoredStartingDecorationIsOwnedAndPlacedAgain) {
  int piece = kWell;
  for (bool ownedBefore : {false, true}) {
    SCOPED_TRACE(ownedBefore ? "a kind already owned" : "a starting piece");
    int kind = ObjectOf(piece).objid;
    if (ownedBefore) {
      Data().CreateObjectData(kind);
      Data().AddObjectNumber(kind, 1);
      UIManager::instance->RefreshObjectUI();
    }
    ASSERT_EQ(DataManager::duObjectData.ContainsKey(kind), ownedBefore);
    EditDecoration(piece);
    Tap(EditButton("HUDEditBtnUnInstall"));
    game->Frames(2);
    ASSERT_TRUE(DataManager::duObjectData.ContainsKey(kind)) << "the stored piece is the player's";
    EXPECT_EQ(DataManager::duObjectData.At(kind)->count, ownedBefore ? 2 : 1);
    UIManager& ui = *UIManager::instance;
    EXPECT_EQ(ui.dObjectUI.At(kind)->gameObject()->parent(), ui.uiParentObjectOwn) << "listed as owned";

    game->Restart();
    ASSERT_TRUE(DataManager::duObjectData.ContainsKey(kind));
    UIManager::instance->OpenInfo(kind);
    PopupInfo& info = *PopupInfo::instance;
    ASSERT_TRUE(info.editBuild->activeInHierarchy());
    Tap(Harness::Centre(info.editBuild));
    ASSERT_TRUE(Edit().editMode) << "placed again";
    int placed = Data().justCreatedObjID;
    EXPECT_EQ(ObjectOf(placed).objid, kind);
    MoveTo(kClearSpot);
    Tap(EditButton("HUDEditBtnConfirm"));
    ExpectGardenSettled();
    game->Restart();
    EXPECT_EQ(DataManager::duInstallObjectData.At(placed)->objectid, kind);
    // The kind unowned again for the next case.
    piece = placed;
    Data().uObjectData.Clear();
    Data().SaveObjectData();
    game->Restart();
  }
}

TEST_F(EditModeTest, RemovingABuildingHidesItAndLeavesItUnplaced) {
  int id = Play().dObjBuilding.begin()->first;
  Play().BuildingEditMode(id);
  ASSERT_TRUE(Edit().editMode);
  Tap(EditButton("HUDEditBtnUnInstall"));
  EXPECT_FALSE(Edit().editMode);
  EXPECT_FALSE(Play().dObjBuilding.At(id)->activeSelf());
  EXPECT_FALSE(BuildingRecord(id).install);
  // Its footprint no longer blocks the walk grid.
  EXPECT_TRUE(Grid::instance->NodeContaining(FirstCell(BuildingOf(id).blocks).xy())->walkable);
  game->Restart();
  EXPECT_FALSE(Play().dObjBuilding.ContainsKey(id));

  // Placed again from its info popup: back on the field, in edit mode.
  Play().InstallBulding(id);
  Play().BuildingEditMode(id);
  ASSERT_TRUE(Edit().editMode);
  EXPECT_EQ(Edit().target, &Play().dObjBuilding.At(id)->transform);
  MoveTo(kClearSpot);
  ASSERT_EQ(BuildingOf(id).clash, 0);
  Tap(EditButton("HUDEditBtnConfirm"));
  ExpectGardenSettled();
  Vector3 at = Play().dObjBuilding.At(id)->transform.position();
  EXPECT_TRUE(BuildingRecord(id).install);
  EXPECT_FLOAT_EQ(BuildingRecord(id).posX, at.x);
  EXPECT_FLOAT_EQ(BuildingRecord(id).posY, at.y);
}

TEST_F(EditModeTest, EditModeHidesTheHudAndTheCatsAndLeavingItRebuildsTheWalkGrid) {
  std::vector<int> cats = {1000018, 1000020, 1000025};
  for (int id : cats) Data().CreateCatData(id);
  game->RunFor(2.0);
  std::vector<Vector3> before;
  for (int id : cats) before.push_back(Play().dObjCat.At(id)->children().front()->transform.position());
  GameObject& lattice = *GridSprites::instance->gridParent;
  EXPECT_EQ(lattice.children().size(), std::size_t(37 * 29));
  EXPECT_FALSE(lattice.activeSelf());
  // Every cell picture stands on a point of the placement lattice.
  for (GameObject* cell : lattice.children()) {
    Vector3 at = cell->transform.position();
    float a = at.x / 1.024f;
    float b = (at.y + 0.1f) / 1.08f - (std::fmod(std::fabs(std::nearbyint(a)), 2.0f) == 1.0f ? 0.5f : 0.0f);
    ASSERT_NEAR(a, std::nearbyint(a), 1e-3f) << at.x << ", " << at.y;
    ASSERT_NEAR(b, std::nearbyint(b), 1e-3f) << at.x << ", " << at.y;
  }
  Vector3 oldCell = FirstCell(ObjectOf(kHedge).blocks);
  ASSERT_FALSE(Grid::instance->NodeContaining(oldCell.xy())->walkable);

  // A selected cat is no piece to arrange.
  Edit().SelectTarget(&Play().dObjCat.At(cats[0])->transform, cats[0]);
  Edit().HudEditMode();
  EXPECT_FALSE(Edit().editMode);
  EXPECT_TRUE(Play().catObjsParent->activeSelf());

  EditDecoration(kHedge);
  EXPECT_FALSE(UIManager::instance->gameCanvas->activeSelf());
  EXPECT_FALSE(Play().catObjsParent->activeSelf());
  EXPECT_TRUE(lattice.activeSelf());
  EXPECT_TRUE(Edit().hudEdit->activeInHierarchy());
  EXPECT_EQ(Edit().hudEdit->parent(), Play().dObjObject.At(kHedge));
  EXPECT_EQ(ObjectOf(kHedge).blocks.front()->spr->color, Edit().green);
  EXPECT_EQ(ObjectOf(kWell).blocks.front()->spr->color, Edit().red);
  EXPECT_TRUE(ObjectOf(kWell).blocks.front()->spr->enabled());

  MoveTo(kClearSpot);
  Tap(EditButton("HUDEditBtnConfirm"));
  ASSERT_FALSE(Edit().editMode);
  EXPECT_TRUE(UIManager::instance->gameCanvas->activeSelf());
  EXPECT_TRUE(Play().catObjsParent->activeSelf());
  EXPECT_FALSE(lattice.activeSelf());
  EXPECT_FALSE(Edit().hudEdit->activeSelf());
  EXPECT_FALSE(ObjectOf(kWell).blocks.front()->spr->enabled());
  for (std::size_t i = 0; i < cats.size(); ++i)
    EXPECT_NE(Play().dObjCat.At(cats[i])->children().front()->transform.position(), before[i]) << cats[i];
  EXPECT_TRUE(Grid::instance->NodeContaining(oldCell.xy())->walkable);
  EXPECT_FALSE(Grid::instance->NodeContaining(FirstCell(ObjectOf(kHedge).blocks).xy())->walkable);
}

// What a player may do wrong in edit mode never leaves the garden half
// edited, and nothing but a confirmed place is saved.
// The back key in edit mode cancels the edit as the cancel button does; a
// quit after it keeps the last confirmed place.
TEST_F(EditModeTest, TheBackKeyCancelsTheEditAndQuittingKeepsTheLastConfirmedPlace) {
  Vector3 first = Play().dObjObject.At(kHedge)->transform.position();
  EditDecoration(kHedge);
  MoveTo(kClearSpot);
  Input::KeyDown(KeyCode::Escape);
  Step();
  Input::KeyUp(KeyCode::Escape);
  EXPECT_FALSE(UIManager::instance->exitObj->activeSelf()) << "it does not ask to quit";
  EXPECT_FALSE(Edit().editMode);
  EXPECT_EQ(Play().dObjObject.At(kHedge)->transform.position(), first);
  EXPECT_TRUE(UIManager::instance->gameCanvas->activeSelf()) << "the HUD is back";
  game->Restart();
  auto& record = *DataManager::duInstallObjectData.At(kHedge);
  EXPECT_FLOAT_EQ(record.posX, first.x);
  EXPECT_FLOAT_EQ(record.posY, first.y);
  EXPECT_EQ(Play().dObjObject.At(kHedge)->transform.position(), first);
  EXPECT_FALSE(Edit().editMode);
}

TEST_F(EditModeTest, ASecondFingerOrAPointerOutsideTheWindowCannotMisplaceThePiece) {
  EditDecoration(kHedge);
  Transform& hedge = Play().dObjObject.At(kHedge)->transform;
  Vector3 pointer = PointerFor(kClearSpot);
  LookAt(pointer);
  Vector2 handle = ScreenOf(EditButton("HUDEditBtnMove"));
  Drag(handle, ScreenOf(pointer), 8, false);
  game->Frames(8);
  Vector3 held = hedge.position();
  // A second finger on the handle drags nothing.
  Vector2 second = ScreenOf(EditButton("HUDEditBtnMove"));
  Input::PointerDown(1, second);
  Step();
  for (int i = 1; i <= 6; ++i) {
    Input::PointerMove(1, second + Vector2{30.0f * float(i), 0.0f});
    Step();
  }
  game->Frames(8);
  EXPECT_EQ(hedge.position(), held);
  Input::PointerUp(1, second);
  Step();
  // The first finger leaves the window: the piece stops at its edge.
  for (int i = 1; i <= 6; ++i) {
    Input::PointerMove(0, ScreenOf(pointer) + Vector2{-200.0f * float(i), -300.0f * float(i)});
    Step();
  }
  game->Frames(8);
  Vector3 corner = WorldOf({0.0f, 0.0f});
  EXPECT_NEAR(hedge.position().x, corner.x, 1.1f);
  EXPECT_NEAR(hedge.position().y - 2.16f, corner.y, 1.1f);
  Release(ScreenOf(pointer) + Vector2{-1200.0f, -1800.0f});
  EXPECT_TRUE(Edit().editMode);
  Tap(EditButton("HUDEditBtnCancle"));
  EXPECT_EQ(hedge.position(), Edit().firstPos);
  ExpectGardenSettled();
}

TEST_F(EditModeTest, AConfirmPressedWhileThePieceGlidesWaitsForItToLand) {
  int ruin = Play().dObjBuilding.begin()->first;
  EditDecoration(kHedge);
  MoveTo(FirstCell(BuildingOf(ruin).blocks));
  ASSERT_GT(ObjectOf(kHedge).clash, 0);
  // Dragged off the ruin, and confirm pressed before the piece has landed.
  Vector3 clear = PointerFor(kClearSpot);
  LookAt(clear);
  Drag(ScreenOf(EditButton("HUDEditBtnMove")), ScreenOf(clear), 3);
  Tap(EditButton("HUDEditBtnConfirm"));
  game->Frames(8);
  EXPECT_FALSE(Edit().editMode);
  auto& record = *DataManager::duInstallObjectData.At(kHedge);
  Vector2 landed = EditManager::SnapPoint(clear.xy());
  EXPECT_FLOAT_EQ(record.posX, landed.x);
  EXPECT_FLOAT_EQ(record.posY, landed.y);
}

}  // namespace
