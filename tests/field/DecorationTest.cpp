/*
 * Moves decorations about a booted garden and checks what their footprint cells do to the walk
 * grid, to the clash counts, to grass and to their own look in edit mode. Creating a piece opens
 * edit mode and HidingUI leaves it, so the tests pair the two calls. After a move they run two
 * frames before reading a counter, because contacts are only noticed as frames pass. The last test
 * takes a mirrored piece through a save and a restart.
 */
#include "field/GardenFixture.h"
#include "field/grid/Block.h"
#include "field/grid/Grass.h"
#include "field/grid/Grid.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// The walk grid's cell whose tested centre is nearest to p.
const Node& CellNear(Vector2 p) {
  // Linear scan in which the strict comparison keeps the earlier cell on a tie. The grid must not
  // be empty, or the null start value would be dereferenced.
  const Node* best = nullptr;
  float bestDistance = 1e9f;
  for (const Node& node : Grid::instance->grid) {
    float d = Vector2::Distance(node.worldPosition.xy(), p);
    if (d < bestDistance) {
      bestDistance = d;
      best = &node;
    }
  }
  return *best;
}

Vector2 FirstCell(Object& piece) { return piece.blocks.front()->transform().position().xy(); }

// Puts a decoration where its first footprint cell lies on p.
void PlaceCellOn(GameObject* root, Vector2 p) { root->transform.SetPosition({p.x, p.y + 2.16f, 0.0f}); }

TEST_F(GardenTest, ASingleCellPieceLeavesTheWalkGridOpenButCountsInEditMode) {
  Object& well = ObjectOf(54);   // 1 x 1
  Object& hedge = ObjectOf(34);  // 2 x 1
  ASSERT_EQ(well.objid, 3206002);
  ASSERT_EQ(hedge.objid, 3202005);
  EXPECT_TRUE(CellNear(FirstCell(well)).walkable);
  EXPECT_FALSE(CellNear(FirstCell(hedge)).walkable);

  // A new piece dragged onto the well in edit mode touches its footprint.
  GameObject* lamp = Play().CreateOneObject(3204001);
  ASSERT_TRUE(Edit().editMode);
  EXPECT_TRUE(well.blocks.front()->gameObject()->activeInHierarchy());
  PlaceCellOn(lamp, FirstCell(well));
  game->Frames(2);
  EXPECT_GT(lamp->GetComponent<Object>()->clash, 0);
  EXPECT_GT(well.clash, 0);
  // Moving the lamp's cell away, with its root at y -12 + 2.16 = -9.84, must bring both counts
  // back to 0, not just the lamp's.
  PlaceCellOn(lamp, {0.0f, -12.0f});
  game->Frames(2);
  EXPECT_EQ(lamp->GetComponent<Object>()->clash, 0);
  EXPECT_EQ(well.clash, 0);

  Edit().HidingUI();
  EXPECT_FALSE(well.blocks.front()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(CellNear(FirstCell(well)).walkable);
}

TEST_F(GardenTest, GrassUnderTwoFootprintsShowsAgainOnlyWhenBothHaveLeft) {
  GameObject* tuft = Scene::Current().Find("Garden/GrassTufts")->children().front();
  Grass& grass = *tuft->GetComponent<Grass>();
  Vector2 at = tuft->transform.position().xy();
  GameObject* a = Play().CreateOneObject(3102001);  // 2 x 2
  Edit().HidingUI();
  GameObject* b = Play().CreateOneObject(3201008);  // 2 x 2
  Edit().HidingUI();
  game->Frames(2);
  ASSERT_EQ(grass.count, 0);
  ASSERT_TRUE(grass.spr->enabled());

  PlaceCellOn(a, at);
  // The 0.3 shift keeps the two cells from coinciding while both still cover the tuft.
  PlaceCellOn(b, at + Vector2{0.0f, -0.3f});
  game->Frames(2);
  EXPECT_EQ(grass.count, 2);
  EXPECT_FALSE(grass.spr->enabled());
  PlaceCellOn(a, {0.0f, 12.0f});
  game->Frames(2);
  // One footprint remains, so the tuft stays hidden: visibility hangs on the count reaching 0, not
  // on a single departure.
  EXPECT_EQ(grass.count, 1);
  EXPECT_FALSE(grass.spr->enabled());
  PlaceCellOn(b, {6.0f, 12.0f});
  game->Frames(2);
  EXPECT_EQ(grass.count, 0);
  EXPECT_TRUE(grass.spr->enabled());
}

TEST_F(GardenTest, EditModeShowsEveryFootprintAndTheEditedPieceInGreen) {
  Play().ObjectEditMode(20);
  ASSERT_TRUE(Edit().editMode);
  EXPECT_EQ(Edit().id, 20);
  for (auto& [id, object] : Play().dObjObject) {
    for (Block* cell : ObjectOf(id).blocks) {
      EXPECT_TRUE(cell->gameObject()->activeInHierarchy()) << id;
      EXPECT_TRUE(cell->spr->enabled());
      EXPECT_EQ(cell->spr->sortingOrder, 200);
      EXPECT_EQ(cell->spr->color, id == 20 ? Edit().green : Edit().red) << id;
      // Only the edited piece's cells become triggers; leaving edit mode makes them solid again.
      EXPECT_EQ(cell->col->isTrigger, id == 20) << id;
    }
  }
  EXPECT_FALSE(Play().catObjsParent->activeSelf());
  Edit().HidingUI();
  EXPECT_TRUE(Play().catObjsParent->activeSelf());
  for (Block* cell : ObjectOf(20).blocks) EXPECT_FALSE(cell->col->isTrigger);
}

TEST_F(GardenTest, AMirroredPieceKeepsItsMirrorAcrossARestart) {
  ObjectOf(12).ChangeFlip();
  EXPECT_EQ(Play().dObjObject.At(12)->transform.localScale.x, 1.0f);
  Data().SaveInstallData();
  game->Restart();
  EXPECT_EQ(Play().dObjObject.At(12)->transform.localScale.x, 1.0f);
  // Piece 13 was not flipped and serves as the control: its -1 shows that loading does not give
  // every piece a scale of 1.
  EXPECT_EQ(Play().dObjObject.At(13)->transform.localScale.x, -1.0f);
}

}  // namespace
