#include <vector>

#include "draw/ObjPool.h"
#include "field/GardenFixture.h"
#include "field/drops/Trash.h"
#include "field/drops/TrashField.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/Scene.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

TrashField& Field() { return *TrashField::instance; }

// The pieces out in the garden now.
std::vector<Trash*> PiecesOut() {
  std::vector<Trash*> out;
  const ObjPool& pool = *ObjPool::instance;
  for (std::size_t k = 0; k < pool.originObjs.size(); ++k)
    for (GameObject* copy : pool.cloneObjs[k])
      if (copy->activeInHierarchy())
        if (auto* trash = copy->GetComponent<Trash>()) out.push_back(trash);
  return out;
}

// Stops the loop and clears the field, as at a fresh start.
void Clear() {
  Field().StopCoroutine(Field().crRegen);
  for (Trash* piece : PiecesOut()) ObjPool::SetParentBack(piece->gameObject());
  Field().count = 0;
}

}  // namespace

// A new piece comes only while fewer than the limit are out, so a limit of
// 2.5 allows three; each lands inside the field's rectangle.
TEST_F(GardenTest, TheTrashLimitCountsWholePiecesBelowAFractionalRegenCount) {
  struct Case {
    float regenCount;
    int out;
  };
  for (Case c : {Case{3, 3}, Case{2.5f, 3}, Case{0.5f, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.regenCount);
    Clear();
    Field().regenCount = c.regenCount;
    for (int attempt = 0; attempt < 6; ++attempt) Field().TrashRegen();
    EXPECT_EQ(Field().count, c.out);
    std::vector<Trash*> out = PiecesOut();
    ASSERT_EQ(int(out.size()), c.out);
    for (Trash* piece : out) {
      Vector3 at = piece->transform().position();
      EXPECT_GE(at.x, Field().minX);
      EXPECT_LE(at.x, Field().maxX);
      EXPECT_GE(at.y, Field().minY);
      EXPECT_LE(at.y, Field().maxY);
      EXPECT_EQ(at.z, -5.0f);
    }
  }
}

// The loop fills the field within its waits, then waits; a press pays the
// piece's reward, takes it away and makes room for the next one.
TEST_F(GardenTest, TrashTurnsUpToTheLimitAndAPressPaysAndMakesRoom) {
  Clear();
  Field().regenCount = 3;
  Field().regenSpeedMin = 1;
  Field().regenSpeedMax = 2;
  Field().TrashRegenStart();
  game->RunFor(4.1);
  EXPECT_EQ(PiecesOut().size(), 3u);
  game->RunFor(20);
  ASSERT_EQ(PiecesOut().size(), 3u);

  Trash* piece = PiecesOut().front();
  const double before = Item(piece->productItemID);
  PointerEventData press;
  piece->OnPointerDown(press);
  EXPECT_EQ(Item(piece->productItemID), before + piece->productItemValue);
  EXPECT_FALSE(piece->gameObject()->activeInHierarchy());
  EXPECT_EQ(Field().count, 2);
  game->RunFor(2.1);
  EXPECT_EQ(PiecesOut().size(), 3u);
}

// A press on a piece is the piece's alone: the object HUD over a pressed
// decoration stays, no tap gold comes, and a drag that starts on the piece
// does not pan the garden.
TEST_F(GardenTest, APressOnAPieceGoesToThePieceAlone) {
  for (int finger : {0, 1}) {
    SCOPED_TRACE(finger ? "a finger" : "the mouse");
    Clear();
    Field().regenCount = 1;
    Field().TrashRegen();
    ASSERT_EQ(PiecesOut().size(), 1u);
    Trash* piece = PiecesOut().front();
    // On open lawn: where the gift box stands, the box put away.
    GameObject* box = Scene::Current().Find("Garden/AdBox");
    Vector3 lawn = box->transform.position();
    box->SetActive(false);
    piece->transform().SetPosition({lawn.x, lawn.y, -5.0f});
    Camera& camera = *Camera::main;
    camera.transform().SetPosition({piece->transform().position().x, piece->transform().position().y, -10.0f});
    ControlManager_Unified::instance->CorrectCameraPosition();
    game->Frames(2);
    EditManager& edit = *EditManager::instance;
    edit.SelectTarget(&Play().dObjObject.begin()->second->transform, Play().dObjObject.begin()->first);
    edit.OpenObjectHud(Play().dObjObject.begin()->second->transform.position());
    ASSERT_TRUE(edit.objectHud->activeSelf());
    // Near the edge of its picture, where a finger on the piece may land.
    Rect drawn = piece->GetComponent<SpriteRenderer>()->bounds();
    Vector2 at =
        camera.WorldToScreenPoint(Vector3{drawn.x + drawn.width * 0.85f, drawn.y + drawn.height * 0.8f, 0.0f}).xy();
    ASSERT_EQ(EventSystem::current->RaycastScreen(at), piece->gameObject());
    const double gold = Item(1) + (piece->productItemID == 1 ? piece->productItemValue : 0.0);
    const Vector3 view = camera.transform().position();
    Input::PointerDown(finger, at);
    game->Frame();
    Input::EndFrame();
    EXPECT_FALSE(piece->gameObject()->activeInHierarchy()) << "the piece paid and went";
    for (int i = 1; i <= 8; ++i) {
      Input::PointerMove(finger, at + Vector2{25.0f * float(i), 0.0f});
      game->Frame();
      Input::EndFrame();
    }
    Input::PointerUp(finger, at + Vector2{200.0f, 0.0f});
    game->Frame();
    Input::EndFrame();
    EXPECT_TRUE(edit.objectHud->activeSelf()) << "the object HUD stays";
    EXPECT_EQ(Item(1), gold) << "no tap gold";
    EXPECT_EQ(camera.transform().position(), view) << "no pan";
  }
}
