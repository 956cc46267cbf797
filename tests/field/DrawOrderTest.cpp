#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "field/GardenFixture.h"
#include "field/cats/Cat.h"
#include "field/grid/Block.h"
#include "field/grid/Footprint.h"
#include "field/grid/Grid.h"
#include "field/grid/PathFinding.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "startup/CSVLoader.h"

namespace {

// Which side of a footprint a point lies on, as the eye sees it: behind
// (further up the lattice in i or in j, not in front in the other), in front,
// or neither (on it, or off a side corner).
enum class Side { Behind, InFront, Neither };

Side SideOf(Vector2 point, Vector3 firstCell, bool flipped, int sizeX, int sizeY) {
  sizeX = std::max(sizeX, 1);
  sizeY = std::max(sizeY, 1);
  float u = (point.x - firstCell.x) / Footprint::kCellHalfWidth * (flipped ? -1.0f : 1.0f);
  float v = (point.y - firstCell.y) / Footprint::kCellHalfHeight;
  float i = (v - u) * 0.5f, j = (v + u) * 0.5f;
  const float lowI = -0.5f, lowJ = -0.5f, highI = float(sizeX) - 0.5f, highJ = float(sizeY) - 0.5f;
  bool behind = (i > highI || j > highJ) && i >= lowI && j >= lowJ;
  bool inFront = (i < lowI || j < lowJ) && i <= highI && j <= highJ;
  if (behind == inFront) return Side::Neither;
  return behind ? Side::Behind : Side::InFront;
}

class DrawOrderTest : public GardenTest {
 protected:
  void SetUp() override {
    GardenTest::SetUp();
    Data().CreateCatData(1000001);
    cat = Play().dObjCat.At(1000001)->children().front()->GetComponent<Cat>();
    PathFinding* walker = cat->GetComponent<PathFinding>();
    walker->StopAllCoroutines();
    walker->SetEnabled(false);
  }

  // The cat's draw order standing at p.
  int CatOrderAt(Vector3 p) {
    cat->transform().SetPosition(p);
    cat->ChangeOrder();
    return cat->spr->sortingOrder;
  }

  // Stands the cat on every walkable cell of the walk grid from two cells in
  // front of the footprint to three units behind it, within the picture's
  // width, and checks that it is drawn behind the picture when it stands
  // behind the footprint and in front when it stands in front.
  void CheckCatsAround(const std::string& what, const SpriteRenderer& picture, Vector3 firstCell, bool flipped,
                       int sizeX, int sizeY) {
    SCOPED_TRACE(what);
    int behind = 0, inFront = 0;
    const float w = Footprint::kCellHalfWidth, h = Footprint::kCellHalfHeight;
    const float sx = float(std::max(sizeX, 1)), sy = float(std::max(sizeY, 1));
    const float left = firstCell.x + (flipped ? -sy : -sx) * w, right = firstCell.x + (flipped ? sx : sy) * w;
    const float bottom = firstCell.y - h - 2.0f, top = firstCell.y + (sx + sy - 1.0f) * h + 3.0f;
    for (const Node& node : Grid::instance->grid) {
      Vector3 p = node.worldPosition;
      if (!node.walkable || p.x <= left || p.x >= right || p.y < bottom || p.y > top) continue;
      Side side = SideOf(p.xy(), firstCell, flipped, sizeX, sizeY);
      if (side == Side::Neither) continue;
      int order = CatOrderAt(p);
      if (side == Side::Behind) {
        ++behind;
        EXPECT_LT(order, picture.sortingOrder) << "a cat behind at " << p.x << ", " << p.y;
      } else {
        ++inFront;
        EXPECT_GT(order, picture.sortingOrder) << "a cat in front at " << p.x << ", " << p.y;
      }
    }
    EXPECT_GT(behind, 0) << "no cell behind was tried";
    EXPECT_GT(inFront, 0) << "no cell in front was tried";
  }

  Cat* cat = nullptr;
};

TEST_F(DrawOrderTest, CatsBehindABuildingAreDrawnBehindItAndCatsInFrontInFront) {
  ASSERT_EQ(Play().dObjBuilding.size(), CSVLoader::dBuildingData.size());
  for (auto& [id, root] : Play().dObjBuilding) {
    Building& b = BuildingOf(id);
    const BuildingData& kind = CSVLoader::dBuildingData.At(id);
    CheckCatsAround(std::to_string(id), *b.spr, b.blocks.front()->transform().position(),
                    root->transform.localScale.x < 0, kind.SizeX, kind.SizeY);
  }
}

TEST_F(DrawOrderTest, CatsBehindADecorationOfEveryKindAreDrawnBehindItAndCatsInFrontInFront) {
  // Each upright kind in turn, on open lawn west of the lake, mirrored and not.
  const Vector3 place{-9.0f, -6.0f, 0.0f};
  for (const auto& [objid, kind] : CSVLoader::dObjectData) {
    if (objid <= Object::kLastFloorKind) continue;
    GameObject* root = Play().CreateOneObject(objid);
    ASSERT_NE(root, nullptr);
    Edit().HidingUI();
    Object& piece = *root->GetComponent<Object>();
    for (bool flipped : {false, true}) {
      root->transform.localScale = {flipped ? -1.0f : 1.0f, 1.0f, 1.0f};
      root->transform.SetPosition(place);
      piece.ChangeOrder();
      game->Frames(2);
      Grid::instance->CreateGrid();
      CheckCatsAround(std::to_string(objid) + (flipped ? " mirrored" : ""), *piece.spr, piece.blockParent->position(),
                      flipped, kind.SizeX, kind.SizeY);
    }
    root->transform.SetPosition({0.0f, 40.0f, 0.0f});
    game->Frames(2);
  }
}

TEST_F(DrawOrderTest, CatsBehindAGrassTuftAreDrawnBehindItAndCatsInFrontInFront) {
  int tried = 0;
  for (GameObject* tuft : Scene::Current().Find("Garden/GrassTufts")->children()) {
    Vector3 at = tuft->transform.position();
    int order = tuft->GetComponent<SpriteRenderer>()->sortingOrder;
    for (const Node& node : Grid::instance->grid) {
      Vector3 p = node.worldPosition;
      float dy = p.y - at.y;
      if (!node.walkable || std::abs(p.x - at.x) > 0.6f || std::abs(dy) < 0.5f || std::abs(dy) > 1.5f) continue;
      ++tried;
      if (dy > 0)
        EXPECT_LT(CatOrderAt(p), order) << "a cat behind the tuft at " << at.x << ", " << at.y;
      else
        EXPECT_GT(CatOrderAt(p), order) << "a cat in front of the tuft at " << at.x << ", " << at.y;
    }
  }
  EXPECT_GT(tried, 50);
}

}  // namespace
