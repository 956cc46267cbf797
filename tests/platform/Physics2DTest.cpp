/*
 * Checks collider shapes, overlap queries, trigger callbacks and pointer hits on small scenes, and
 * lastly the naming of layers. The fixture builds objects that carry a collider and a logger; the
 * loggers append to one shared list, which tests empty and compare after a physics step. Lines not
 * taken stay in that list and would show up in the next comparison, so some tests take and drop
 * them first. Layer names, transform syncing and the pointer hit test are global state, which the
 * fixture sets or removes around each of its tests.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderHitTest.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace {

// One list for all loggers, so that the order of callbacks across objects can be compared. It
// outlives a test, hence the clearing in SetUp.
std::vector<std::string> contacts;

// Writes every trigger callback its object gets, with the other's tag.
class ContactLog : public Behaviour<ContactLog> {
 public:
  // Runs after the enter line is written and lets a test change the scene in the middle of a
  // callback. Left empty, it does nothing.
  std::function<void(Collider2D&)> onEnter;

  void OnTriggerEnter2D(Collider2D& other) override {
    Write("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override { Write("stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }

 private:
  // The receiver comes first, then the other object's name and the collider's tag. Name and tag
  // can differ: a cat tagged Block gives "zone enter cat:Block".
  void Write(const char* what, Collider2D& other) {
    contacts.push_back(gameObject()->name + " " + what + " " + other.gameObject()->name + ":" + other.tag());
  }
};

// Layer numbers are bit positions in a mask, so layer 8 is the bit 1 << 8.
constexpr int kBlockLayer = 8;
constexpr int kDecorLayer = 9;

class Physics : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    contacts.clear();
    LayerMask::SetLayerName(kBlockLayer, "Block");
    LayerMask::SetLayerName(kDecorLayer, "Decor");
    // Set before each test, so that none depends on what an earlier one left behind.
    Physics2D::autoSyncTransforms = true;
  }

  // The position is local to the parent if there is one. The name doubles as the tag, so lines
  // read "zone enter cat:cat" unless a test sets another tag.
  template <class C>
  static C* Make(const std::string& name, Vector2 at, bool trigger = false, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.localPosition = {at.x, at.y, 0.0f};
    go->tag = name;
    C* c = go->AddComponent<C>();
    c->isTrigger = trigger;
    go->AddComponent<ContactLog>();
    return c;
  }

  void TearDown() override {
    // The installed hit test is global, so it is taken out here rather than left for the next
    // test.
    ColliderHitTest::Install(nullptr);
    SceneTest::TearDown();
  }

  static void Step() { Frame(0.02f); }  // exactly one physics step

  // The swap leaves the shared list empty, so each call returns just the lines written since the
  // last one.
  static std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(contacts);
    return out;
  }
};

using Log = std::vector<std::string>;

bool Has(const Log& log, const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }

// Each row makes one object and asks about one point. Many rows come in pairs around an edge: a
// circle of radius 0.5 at x = 2 has its rim at 2.5, so 2.49 is inside and 2.51 is not.
TEST_F(Physics, ShapesFollowTheirObjectsPositionScaleAndRotation) {
  struct Case {
    const char* name;
    std::function<Collider2D*(GameObject*)> make;
    Vector3 position, scale;
    float rotation;
    Vector2 point;
    bool inside;
  };
  // The inner lambdas here and below copy their arguments, because they run from the table after
  // the outer call has returned.
  auto circle = [](float r, Vector2 offset = {}) {
    return [=](GameObject* go) {
      auto* c = go->AddComponent<CircleCollider2D>();
      c->radius = r;
      c->offset = offset;
      return c;
    };
  };
  auto box = [](Vector2 size, Vector2 offset = {}) {
    return [=](GameObject* go) {
      auto* c = go->AddComponent<BoxCollider2D>();
      c->size = size;
      c->offset = offset;
      return c;
    };
  };
  auto capsule = [](Vector2 size, CapsuleDirection2D dir) {
    return [=](GameObject* go) {
      auto* c = go->AddComponent<CapsuleCollider2D>();
      c->size = size;
      c->direction = dir;
      return c;
    };
  };
  // An L whose notch is at the upper right: (1.5, 1.5) lies within its bounding box but outside
  // its outline.
  std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  auto polygon = [](std::vector<Vector2> pts) {
    return [=](GameObject* go) {
      auto* c = go->AddComponent<PolygonCollider2D>();
      c->points = pts;
      return c;
    };
  };
  // The same outline in the opposite winding, which must not change what is inside.
  std::vector<Vector2> ellBackwards(ell.rbegin(), ell.rend());
  const auto V = CapsuleDirection2D::Vertical;
  const auto H = CapsuleDirection2D::Horizontal;
  const Vector3 one{1, 1, 1};
  // Worked numbers: scale (1, 3) grows radius 0.5 to 1.5, so the circle at x = 2 ends at 3.5.
  // Offset 1 under scale 2 puts the centre at 2 with radius 2, covering 0 to 4. The 1 by 3 capsule
  // has its upper cap centre at y = 1 with radius 0.5, and (0.45, 1.45) is about 0.64 from it. A
  // vertical 2 by 1 capsule is a disc of radius 1, and (0.75, 0.75) is 1.06 away.
  const Case cases[] = {
      {"circle rim", circle(0.5f), {2, 1, 0}, one, 0, {2.49f, 1}, true},
      {"circle past rim", circle(0.5f), {2, 1, 0}, one, 0, {2.51f, 1}, false},
      {"circle grows with the larger scale", circle(0.5f), {2, 1, 0}, {1, 3, 1}, 0, {3.4f, 1}, true},
      {"circle grown to 1.5 only", circle(0.5f), {2, 1, 0}, {1, 3, 1}, 0, {3.6f, 1}, false},
      {"circle offset is scaled", circle(1, {1, 0}), {0, 0, 0}, {2, 2, 1}, 0, {3.9f, 0}, true},
      {"circle offset leaves the centre", circle(1, {1, 0}), {0, 0, 0}, {2, 2, 1}, 0, {-0.1f, 0}, false},
      {"box turned upright", box({2, 1}), {0, 0, 0}, one, 90, {0, 0.9f}, true},
      {"box turned, old width gone", box({2, 1}), {0, 0, 0}, one, 90, {0.9f, 0}, false},
      {"box mirrored with its offset", box({1, 1}, {1, 0}), {0, 0, 0}, {-1, 1, 1}, 0, {-1, 0}, true},
      {"box mirrored away", box({1, 1}, {1, 0}), {0, 0, 0}, {-1, 1, 1}, 0, {1, 0}, false},
      {"vertical capsule cap", capsule({1, 3}, V), {0, 0, 0}, one, 0, {0, 1.45f}, true},
      {"vertical capsule is round", capsule({1, 3}, V), {0, 0, 0}, one, 0, {0.45f, 1.45f}, false},
      {"vertical capsule side", capsule({1, 3}, V), {0, 0, 0}, one, 0, {0.45f, 0.9f}, true},
      {"horizontal capsule cap", capsule({3, 1}, H), {0, 0, 0}, one, 0, {1.45f, 0}, true},
      {"horizontal capsule is round", capsule({3, 1}, H), {0, 0, 0}, one, 0, {1.45f, 0.45f}, false},
      {"short capsule is a disc", capsule({2, 1}, V), {0, 0, 0}, one, 0, {0, 0.9f}, true},
      {"short capsule disc rim", capsule({2, 1}, V), {0, 0, 0}, one, 0, {0.75f, 0.75f}, false},
      {"capsule scaled and moved", capsule({1, 3}, V), {5, 5, 0}, {2, 1, 1}, 0, {5.95f, 5}, true},
      {"polygon arm", polygon(ell), {0, 0, 0}, one, 0, {1.5f, 0.5f}, true},
      {"polygon notch", polygon(ell), {0, 0, 0}, one, 0, {1.5f, 1.5f}, false},
      {"polygon other arm", polygon(ell), {0, 0, 0}, one, 0, {0.5f, 1.5f}, true},
      {"polygon given backwards, notch", polygon(ellBackwards), {0, 0, 0}, one, 0, {1.5f, 1.5f}, false},
      {"polygon given backwards, arm", polygon(ellBackwards), {0, 0, 0}, one, 0, {1.5f, 0.5f}, true},
      {"polygon scaled arm", polygon(ell), {0, 0, 0}, {2, 2, 1}, 0, {3, 1}, true},
      {"polygon scaled notch", polygon(ell), {0, 0, 0}, {2, 2, 1}, 0, {3, 3}, false},
      {"polygon of two points", polygon({{0, 0}, {1, 1}}), {0, 0, 0}, one, 0, {0.5f, 0.5f}, false},
  };
  for (const Case& c : cases) {
    // Without this, shapes from earlier rows would still lie around the origin and could answer
    // the world query below.
    Scene::Current().Clear();
    GameObject* go = GameObject::Create(c.name);
    go->transform.localPosition = c.position;
    go->transform.localScale = c.scale;
    go->transform.localEulerAngles = {0, 0, c.rotation};
    Collider2D* col = c.make(go);
    EXPECT_EQ(col->OverlapPoint(c.point), c.inside) << c.name;
    // Asks the whole world as well: the answer must be this very collider exactly when the point
    // is inside.
    EXPECT_EQ(Physics2D::OverlapPoint(c.point, Physics2D::AllLayers) == col, c.inside) << c.name;
  }
}

TEST_F(Physics, ACollidersPlaceComesThroughItsParents) {
  GameObject* parent = GameObject::Create("footprint");
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localScale = {-2, 1, 1};
  // The parent's scale turns local x = 1 into -2, and 10 - 2 = 8. The cell covers 7 to 9, so 7.1
  // is inside and 9.1 outside.
  auto* cell = Make<BoxCollider2D>("cell", {1, 0}, false, parent);  // world centre (8, 0), 2 wide
  EXPECT_TRUE(cell->OverlapPoint({7.1f, 0}));
  EXPECT_FALSE(cell->OverlapPoint({9.1f, 0}));
  // Only the parent moves, yet the cell's centre goes to 0 - 2 = -2, and the query finds it with
  // no physics step between.
  parent->transform.localPosition = {0, 0, 0};
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), cell) << "queries see where the object stands now";
}

TEST_F(Physics, OverlapCircleFindsOnlyEnabledCollidersOfTheMasksLayers) {
  auto* block = Make<CapsuleCollider2D>("block", {0, 0});
  block->gameObject()->layer = kBlockLayer;
  block->direction = CapsuleDirection2D::Horizontal;
  block->size = {2, 1};
  auto* decor = Make<CircleCollider2D>("decor", {0, 3});
  decor->gameObject()->layer = kDecorLayer;
  auto* hidden = Make<BoxCollider2D>("hidden", {5, 0});
  hidden->gameObject()->layer = kBlockLayer;
  hidden->gameObject()->SetActive(false);
  auto* off = Make<BoxCollider2D>("off", {-5, 0});
  off->gameObject()->layer = kBlockLayer;
  off->SetEnabled(false);
  auto* trigger = Make<CircleCollider2D>("trigger", {0, -5}, true);
  trigger->gameObject()->layer = kBlockLayer;

  const int blockMask = LayerMask::GetMask({"Block"});
  // The capsule's top is at y = 0.5. A circle of radius 0.45 at y = 0.9 reaches down to 0.45 and
  // overlaps; at 1.1 it reaches only 0.65.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0.9f}, 0.45f, blockMask), block) << "reaches the capsule's round top";
  EXPECT_EQ(Physics2D::OverlapCircle({0, 1.1f}, 0.45f, blockMask), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 3}, 0.45f, blockMask), nullptr) << "another layer does not block";
  EXPECT_EQ(Physics2D::OverlapCircle({0, 3}, 0.45f, Physics2D::AllLayers), decor);
  EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.45f, blockMask), nullptr) << "hidden";
  EXPECT_EQ(Physics2D::OverlapCircle({-5, 0}, 0.45f, blockMask), nullptr) << "disabled";
  EXPECT_EQ(Physics2D::OverlapCircle({0, -5}, 0.45f, blockMask), trigger) << "triggers count";

  // Both enter the world anew here, hidden first. That is why they come after trigger in the list
  // below, although they were created before it.
  hidden->gameObject()->SetActive(true);
  off->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.45f, blockMask), hidden);
  EXPECT_EQ(Physics2D::OverlapCircle({-5, 0}, 0.45f, blockMask), off);

  // A wide circle meets them all, in the order they entered the world.
  auto all = Physics2D::OverlapCircleAll({0, 0}, 6, blockMask);
  // The decor circle is within reach too, but the mask leaves it out.
  EXPECT_EQ(all, (std::vector<Collider2D*>{block, trigger, hidden, off}));
}

TEST_F(Physics, QueriesSeeMovedObjectsUnlessSyncingIsLeftToTheCaller) {
  auto* box = Make<BoxCollider2D>("box", {0, 0});
  box->gameObject()->transform.localPosition = {4, 0, 0};
  // This query also brings the collider to x = 4, the place that the next query still sees once
  // syncing is off.
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), box);

  Physics2D::autoSyncTransforms = false;
  box->gameObject()->transform.localPosition = {8, 0, 0};
  EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), nullptr) << "still where the last sync left it";
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), box);
  Physics2D::autoSyncTransforms = true;
}

TEST_F(Physics, PointTestsListEveryColliderUnderThePointAndSkipIgnoreRaycast) {
  auto* low = Make<BoxCollider2D>("low", {0, 0});
  auto* high = Make<CircleCollider2D>("high", {0.2f, 0}, true);
  auto* ignored = Make<BoxCollider2D>("ignored", {0, 0});
  ignored->gameObject()->layer = Physics2D::IgnoreRaycastLayer;
  // The default mask leaves out the Ignore Raycast layer; AllLayers includes it. Results come in
  // the order of creation here, and OverlapPoint gives the first of them.
  EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0}), (std::vector<Collider2D*>{low, high}));
  EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0}, Physics2D::AllLayers),
            (std::vector<Collider2D*>{low, high, ignored}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0}), low);
  // The high circle is centred at 0.2, so it reaches further right than the box around 0.
  EXPECT_EQ(Physics2D::OverlapPoint({0.65f, 0}), high);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
}

TEST_F(Physics, TriggerContactsEnterStayAndExitOnBothObjects) {
  auto* zone = Make<CircleCollider2D>("zone", {0, 0}, true);
  zone->radius = 1;
  auto* cat = Make<BoxCollider2D>("cat", {5, 0});
  cat->gameObject()->tag = "Block";
  Transform& catAt = cat->gameObject()->transform;
  Step();
  EXPECT_TRUE(Take().empty());

  // The box is one unit wide, so it now covers 0.7 to 1.7 and crosses the zone's rim at 1. At 1.45
  // it still starts at 0.95; at 3 it starts at 2.5 and is clear.
  catAt.localPosition = {1.2f, 0, 0};
  Step();
  // The first step of a contact sends enter and stay, each to both sides, with the object created
  // first hearing first.
  EXPECT_EQ(Take(), (Log{"zone enter cat:Block", "cat enter zone:zone", "zone stay cat:Block", "cat stay zone:zone"}));
  Step();
  EXPECT_EQ(Take(), (Log{"zone stay cat:Block", "cat stay zone:zone"}));
  // Each of the two steps sends one stay to each side, hence four lines.
  Frame(0.04f);  // two physics steps in one frame
  EXPECT_EQ(Take().size(), 4u);

  catAt.localPosition = {1.45f, 0, 0};  // still over the rim
  Step();
  EXPECT_EQ(Take().size(), 2u);
  catAt.localPosition = {3, 0, 0};
  Step();
  EXPECT_EQ(Take(), (Log{"zone exit cat:Block", "cat exit zone:zone"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Physics, DisablingHidingOrDestroyingEndsAContactAtOnce) {
  auto* zone = Make<CircleCollider2D>("zone", {0, 0}, true);
  auto* cat = Make<CircleCollider2D>("cat", {0.5f, 0});
  Step();
  // Drops the enter and stay lines of the first step, so that the next comparison sees only the
  // exits.
  Take();

  // The exits are sent during this call; Take follows with no frame in between.
  cat->SetEnabled(false);
  EXPECT_EQ(Take(), (Log{"zone exit cat:cat", "cat exit zone:zone"})) << "no step needed";
  Step();
  EXPECT_TRUE(Take().empty());
  cat->SetEnabled(true);
  Step();
  EXPECT_EQ(Take().front(), "zone enter cat:cat");

  zone->gameObject()->SetActive(false);
  EXPECT_EQ(Take(), (Log{"zone exit cat:cat", "cat exit zone:zone"})) << "the hidden side hears it too";
  Step();
  EXPECT_TRUE(Take().empty());
  zone->gameObject()->SetActive(true);
  Step();
  EXPECT_TRUE(Has(Take(), "zone enter cat:cat"));

  GameObject::Destroy(cat->gameObject());
  Step();  // the destruction happens at the end of this frame
  Log log = Take();
  // The range below starts at log.end() - 2, which needs at least two lines.
  ASSERT_GE(log.size(), 2u);
  // The cat is still there during the step, so stay lines may come before the exits. Only the last
  // two lines are examined.
  EXPECT_TRUE(Has({log.end() - 2, log.end()}, "zone exit cat:cat"));
  EXPECT_EQ(Physics2D::ContactCount(), 0u);
  // The zone is the one collider left.
  EXPECT_EQ(Physics2D::ColliderCount(), 1u);
}

TEST_F(Physics, DisablingAColliderEndsOnlyItsOwnContactsWhicheverSideEnteredFirst) {
  Make<CircleCollider2D>("before", {-0.5f, 0}, true);
  auto* cat = Make<CircleCollider2D>("cat", {0, 0});
  Make<CircleCollider2D>("after", {0.5f, 0}, true);
  Step();
  // All three pairs touch, including before with after, which lie on either side of the cat.
  ASSERT_EQ(Physics2D::ContactCount(), 3u);
  Take();

  cat->SetEnabled(false);
  // Within each pair the object created first hears first, so the cat comes second with before but
  // first with after.
  EXPECT_EQ(Take(),
            (Log{"before exit cat:cat", "cat exit before:before", "cat exit after:after", "after exit cat:cat"}));
  EXPECT_EQ(Physics2D::ContactCount(), 1u) << "the two zones still touch";
  Step();
  EXPECT_EQ(Take(), (Log{"before stay after:after", "after stay before:before"}));
}

TEST_F(Physics, AColliderThatGrowsOrShrinksInPlaceStartsAndEndsContacts) {
  auto* zone = Make<CircleCollider2D>("zone", {0, 0}, true);
  zone->radius = 0.5f;
  Make<CircleCollider2D>("cat", {2, 0});
  Step();
  EXPECT_TRUE(Take().empty());

  zone->radius = 1.6f;  // reaches the cat without moving
  Step();
  EXPECT_TRUE(Has(Take(), "zone enter cat:cat"));
  Step();
  EXPECT_EQ(Take(), (Log{"zone stay cat:cat", "cat stay zone:zone"})) << "neither moved: still touching";

  // The scale counts in the radius: 1.6 × 0.5 = 0.8, too short to reach the cat at x = 2.
  zone->gameObject()->transform.localScale = {0.5f, 0.5f, 1};
  Step();
  EXPECT_EQ(Take(), (Log{"zone exit cat:cat", "cat exit zone:zone"}));
}

TEST_F(Physics, AContactNeedsATriggerOnOneSideAndTwoObjects) {
  struct Case {
    const char* name;
    bool aTrigger, bTrigger, sameObject, contact;
  };
  const Case cases[] = {
      {"solid and solid", false, false, false, false},  {"trigger and solid", true, false, false, true},
      {"solid and trigger", false, true, false, true},  {"trigger and trigger", true, true, false, true},
      {"both on one object", true, false, true, false},
  };
  for (const Case& c : cases) {
    Scene::Current().Clear();
    // Emptied after the scene, so that lines logged while the old objects go do not stay for this
    // row.
    contacts.clear();
    auto* a = Make<CircleCollider2D>("a", {0, 0}, c.aTrigger);
    CircleCollider2D* b;
    if (c.sameObject) {
      // Added directly rather than through Make, which would create a second object.
      b = a->gameObject()->AddComponent<CircleCollider2D>();
      b->isTrigger = c.bTrigger;
    } else {
      b = Make<CircleCollider2D>("b", {0.5f, 0}, c.bTrigger);
    }
    Step();
    EXPECT_EQ(Physics2D::InContact(*a, *b), c.contact) << c.name;
    size_t enters = 0;
    // Each comparison adds 0 or 1. The spaces around the word keep it from matching part of a
    // name.
    for (auto& line : Take()) enters += line.find(" enter ") != std::string::npos;
    EXPECT_EQ(enters, c.contact ? 2u : 0u) << c.name << ": one enter on each side";
  }
}

TEST_F(Physics, CellsOfOneBodyNeverTouchEachOther) {
  // Two footprints of two overlapping cells each, side by side; the edited
  // one's cells are triggers.
  auto footprint = [](const char* name, float x, bool trigger, bool body) {
    GameObject* root = GameObject::Create(name);
    root->transform.localPosition = {x, 0, 0};
    // The body sits on the root, two levels above the cells, so a cell finds its body through its
    // ancestors.
    if (body) root->AddComponent<Rigidbody2D>();
    GameObject* blocks = GameObject::Create("blocks", root);
    std::vector<Collider2D*> cells;
    for (int j = 0; j < 2; ++j) {
      GameObject* cell = GameObject::Create(std::string(name) + std::to_string(j), blocks);
      // Each cell is shifted by half its size from the one before, so neighbours overlap.
      cell->transform.localPosition = {j * 1.024f, j * 0.54f, 0};
      auto* col = cell->AddComponent<CapsuleCollider2D>();
      col->direction = CapsuleDirection2D::Horizontal;
      col->size = {2.048f, 1.08f};
      col->isTrigger = trigger;
      cells.push_back(col);
    }
    return cells;
  };
  auto edited = footprint("edited", 0, true, true);
  auto other = footprint("other", 2.5f, false, true);
  auto loose = footprint("loose", -20, true, false);
  Step();
  EXPECT_EQ(edited[0]->attachedRigidbody(), edited[1]->attachedRigidbody());
  EXPECT_NE(edited[0]->attachedRigidbody(), nullptr);
  EXPECT_FALSE(Physics2D::InContact(*edited[0], *edited[1])) << "one body";
  // The cells' inner segments, at y = 0.54 and y = 0, end at x = 1.508 and 2.016. They are about
  // 0.74 apart, less than the two radii of 0.54 together, so the capsules overlap.
  EXPECT_TRUE(Physics2D::InContact(*edited[1], *other[0])) << "two bodies";
  EXPECT_TRUE(Physics2D::InContact(*loose[0], *loose[1])) << "no body: two colliders";
  // One contact between edited and other, and one inside loose. The outer cells of the two
  // footprints are too far apart to add more.
  EXPECT_EQ(Physics2D::ContactCount(), 2u);
}

TEST_F(Physics, MakingTheTriggerSolidEndsTheContactAtTheNextStep) {
  auto* edited = Make<CapsuleCollider2D>("edited", {0, 0}, true);
  auto* other = Make<CapsuleCollider2D>("other", {0.3f, 0});
  Step();
  Take();
  // Two solid colliders make no contact, so the pair ends although nothing moved. A trigger on the
  // other side alone is enough to start it again.
  edited->isTrigger = false;
  Step();
  EXPECT_EQ(Take(), (Log{"edited exit other:other", "other exit edited:edited"}));
  other->isTrigger = true;
  Step();
  EXPECT_EQ(Take().front(), "edited enter other:other");
}

TEST_F(Physics, ASideThatNeverHeardTheEnterHearsNoExit) {
  auto* zone = Make<CircleCollider2D>("zone", {0, 0}, true);
  auto* cat = Make<CircleCollider2D>("cat", {0.5f, 0});
  // The zone hears the enter first and disables the cat before the cat's own enter is sent. The
  // cat therefore gets neither enter nor exit, while the zone gets its exit, and no stay follows.
  zone->GetComponent<ContactLog>()->onEnter = [](Collider2D& other) { other.SetEnabled(false); };
  Step();
  EXPECT_EQ(Take(), (Log{"zone enter cat:cat", "zone exit cat:cat"}));
  EXPECT_FALSE(Physics2D::InContact(*zone, *cat));
}

TEST_F(Physics, TemplatesStayOutOfTheWorldAndTheirCopiesJoinIt) {
  // An object under Templates() keeps its collider out of counts and queries. Only the copy adds
  // one, so the origin stays empty though the prototype was never moved.
  GameObject* proto = GameObject::Create("cell", Scene::Current().Templates());
  proto->AddComponent<BoxCollider2D>();
  EXPECT_EQ(Physics2D::ColliderCount(), 0u);
  GameObject* copy = GameObject::Instantiate(*proto);
  copy->transform.localPosition = {3, 0, 0};
  EXPECT_EQ(Physics2D::ColliderCount(), 1u);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), copy->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// Counts the presses delivered to its object, so a press that misses shows as an unchanged number.
class Presses : public Behaviour<Presses>, public IPointerDownHandler {
 public:
  int downs = 0;
  void OnPointerDown(PointerEventData&) override { ++downs; }
};

TEST_F(Physics, PointerPressesFindWorldObjectsByTheirColliders) {
  // Must come before ColliderHitTest::Current() is used below; TearDown removes the hit test
  // again.
  Physics2D::UseForPointerHits();
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform.localPosition = {0, 0, -10};
  Camera* camera = eye->AddComponent<Camera>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();

  auto* cat = Make<CircleCollider2D>("cat", {0, 0});
  cat->radius = 1;
  cat->gameObject()->AddComponent<BoxCollider2D>()->size = {3, 0.5f};  // a second collider on it
  auto* off = Make<BoxCollider2D>("off", {5, 0});
  off->SetEnabled(false);
  auto* ignored = Make<BoxCollider2D>("ignored", {-5, 0});
  ignored->gameObject()->layer = Physics2D::IgnoreRaycastLayer;
  // The casts give the braced list a single element type, which the three different pointer types
  // would not.
  for (Collider2D* c :
       {static_cast<Collider2D*>(cat), static_cast<Collider2D*>(off), static_cast<Collider2D*>(ignored)})
    c->gameObject()->AddComponent<Presses>();

  std::vector<GameObject*> under;
  ColliderHitTest::Current()->ObjectsAt({0.2f, 0}, under);
  EXPECT_EQ(under, std::vector<GameObject*>{cat->gameObject()}) << "one object, however many colliders";

  // Takes a world point and goes through the camera to get screen coordinates. Down and up each
  // get a frame of their own, so the pointer is released before the next press.
  auto press = [&](Vector2 world) {
    Vector2 screen = camera->WorldToScreenPoint(world).xy();
    Input::PointerDown(0, screen);
    Frame();
    Input::EndFrame();
    Input::PointerUp(0, screen);
    Frame();
    Input::EndFrame();
  };
  auto downs = [](Collider2D* c) { return c->GetComponent<Presses>()->downs; };
  // About 0.71 from the centre, so inside the circle, and above the box, which reaches only 0.25
  // up.
  press({0.5f, 0.5f});
  EXPECT_EQ(downs(cat), 1);
  press({1.4f, 0});  // past the circle, on the wide box
  EXPECT_EQ(downs(cat), 2);
  press({1.4f, 1.0f});  // beside both
  EXPECT_EQ(downs(cat), 2);
  press({5, 0});
  EXPECT_EQ(downs(off), 0) << "a disabled collider catches nothing";
  press({-5, 0});
  EXPECT_EQ(downs(ignored), 0) << "Ignore Raycast";
}

// Runs without the fixture, so it names the layers itself.
TEST(LayerMaskTest, NamesMapToLayersAndMasks) {
  LayerMask::SetLayerName(8, "Block");
  LayerMask::SetLayerName(9, "Decor");
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Block"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
  // An unknown name adds no bit: the result is 256 + 512 = 768.
  EXPECT_EQ(LayerMask::GetMask({"Block", "Decor", "nothing"}), (1 << 8) | (1 << 9));
  EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Block"})).Contains(8));
  // A mask has 32 bits, for layers 0 to 31, so 32 is not contained even when every bit is set.
  EXPECT_FALSE(LayerMask(-1).Contains(32));
  EXPECT_TRUE(LayerMask(-1).Contains(31));
  LayerMask::SetLayerName(12, "Decor");  // a name moves, it is never on two layers
  EXPECT_EQ(LayerMask::NameToLayer("Decor"), 12);
  EXPECT_EQ(LayerMask::LayerToName(9), "");
  // Puts the global names back as they were at the start of the test, with layer 12 unnamed and
  // Decor on 9.
  LayerMask::SetLayerName(12, "");
  LayerMask::SetLayerName(9, "Decor");
}

}  // namespace
