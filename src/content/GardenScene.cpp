#include "content/GardenScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "draw/GetFail.h"
#include "draw/GetItem.h"
#include "economy/BuffManager.h"
#include "field/Building.h"
#include "field/Object.h"
#include "field/PlayManager.h"
#include "field/drops/FlightHolder.h"
#include "field/drops/ItemManager.h"
#include "field/drops/ReadyItem.h"
#include "field/drops/RegenItem.h"
#include "field/drops/RootItem.h"
#include "field/drops/Trash.h"
#include "field/drops/TrashFieldStart.h"
#include "field/edit/EditManager.h"
#include "field/edit/EditableObj.h"
#include "field/grid/Block.h"
#include "field/grid/Footprint.h"
#include "field/grid/Grass.h"
#include "field/grid/Grid.h"
#include "field/grid/GridSprites.h"
#include "fishing/FishingLake.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/EventSystem.h"
#include "platform/io/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "rewards/AdBox.h"
#include "ui/BuffHud.h"
#include "ui/UIManager.h"

namespace {

// ---- Layers and the garden's measures -------------------------------------

// The physics layer of everything cats walk around: footprint cells and the lake.
constexpr int kBlockLayer = 8;
constexpr const char* kBlockLayerName = "Block";
constexpr int kIgnoreRaycastLayer = 2;

// Footprints stand 2 rows below their building's or decoration's origin.
constexpr Vector3 kFootprintPlace{0.0f, -2.16f, 0.0f};
// A cell's collider: the middle of its diamond, short of the neighbouring
// cells, so that pieces on neighbouring lattice points do not clash.
constexpr Vector2 kCellCollider{1.6f, 0.5f};

// The walk grid: cell centres cover x -19 to 18 and y -16.8 to 14.2, the
// places cats jump to and walk between; cells of 1 x 1 keep a cat on one
// side of every footprint.
constexpr Vector2 kWalkGridSize{38.0f, 32.0f};
constexpr float kWalkCellRadius = 0.5f;

// The fishing lake, south of the middle of the garden.
constexpr Vector3 kLakePlace{0.5f, -6.4f, 0.0f};
constexpr float kLakeHalfWidth = 4.5f, kLakeHalfHeight = 2.4f;

// The ground and the flat things on it, back to front on the "floor" layer.
constexpr int kGroundOrder = -1000;
constexpr int kPathOrder = -990;
constexpr int kLakeOrder = -980;
constexpr int kLatticeOrder = -970;

// Edit mode's lattice: its middle cell lies on the lattice point (0, -1.18),
// and with an odd number of columns its odd columns are the snap lattice's
// odd columns. It covers the walk grid and stays off the sea.
constexpr Vector3 kLatticePlace{0.0f, -1.18f, 0.0f};
constexpr int kLatticeColumns = 19;
constexpr int kLatticeRows = 15;

// A building's footprint in edit mode; decorations tint theirs red, the
// edited one green.
constexpr Color kBuildingCells{0.3f, 0.55f, 1.0f, 0.45f};

// Pictures above the garden: bubbles, the pop-up layers, flying icons.
constexpr int kBubbleOrder = 190;
constexpr int kPopupOrder = 300;
// Pay-outs with flying icons also show over the fishing screen's water.
constexpr int kFlyingPopupOrder = 1310;
constexpr int kFlyingIconOrder = 1500;
// World units per pop-up layout unit.
constexpr float kPopupScale = 0.02f;
// Room the gift box needs around its spot, in world units.
constexpr float kGiftRoom = 0.6f;

// A dirt path from the fishery down to the lake shore.
const std::vector<Vector3> kPathTiles = {
    {0.0f, -0.1f}, {1.024f, -0.64f}, {0.0f, -1.18f}, {1.024f, -1.72f}, {0.0f, -2.26f}, {1.024f, -2.8f}, {0.0f, -3.34f},
};

// Grass tufts, clear of the paths, the lake and the single-cell pieces of a
// new garden; some stand under buildings and hide there.
const std::vector<Vector2> kGrassTufts = {
    {-19.2f, -15.6f}, {-18.7f, -9.1f},  {-19.9f, -5.7f},  {-19.9f, -2.9f},  {-19.8f, -0.8f},  {-18.9f, 4.1f},
    {-19.7f, 5.6f},   {-18.4f, 10.4f},  {-18.6f, 12.0f},  {-14.6f, -15.9f}, {-14.9f, -12.3f}, {-16.6f, -9.7f},
    {-16.2f, -5.0f},  {-16.5f, -2.5f},  {-15.4f, -0.1f},  {-15.6f, 2.2f},   {-16.9f, 5.5f},   {-15.3f, 9.1f},
    {-16.2f, 12.5f},  {-12.9f, -15.3f}, {-12.0f, -11.3f}, {-12.7f, -4.8f},  {-12.2f, -3.3f},  {-11.5f, -0.7f},
    {-13.0f, 3.9f},   {-13.6f, 6.2f},   {-13.9f, 9.7f},   {-12.1f, 12.4f},  {-8.8f, -15.2f},  {-9.3f, -11.5f},
    {-9.6f, -8.9f},   {-8.9f, -4.6f},   {-9.8f, -2.3f},   {-9.4f, 4.5f},    {-8.9f, 5.7f},    {-10.0f, 9.7f},
    {-10.9f, 12.2f},  {-7.6f, -15.7f},  {-7.9f, -11.1f},  {-7.7f, -9.4f},   {-7.0f, -4.8f},   {-6.6f, 1.2f},
    {-6.0f, 4.2f},    {-7.3f, 6.0f},    {-7.1f, 10.2f},   {-5.6f, 11.4f},   {-4.6f, -15.4f},  {-4.4f, -11.8f},
    {-3.5f, -9.3f},   {-4.1f, -2.6f},   {-2.6f, 0.7f},    {-3.7f, 3.5f},    {-2.8f, 9.9f},    {-2.8f, 13.0f},
    {-1.0f, -15.0f},  {-1.7f, -11.4f},  {-1.8f, -9.8f},   {-1.7f, 2.9f},    {-1.9f, 7.2f},    {-0.5f, 8.4f},
    {-1.4f, 11.9f},   {1.9f, -15.7f},   {3.1f, -10.5f},   {3.1f, -0.6f},    {1.1f, 4.4f},     {2.3f, 5.4f},
    {2.4f, 8.1f},     {2.3f, 13.4f},    {6.2f, -14.3f},   {4.7f, -12.1f},   {6.0f, 1.5f},     {6.0f, 6.8f},
    {4.6f, 9.3f},     {4.9f, 11.1f},    {7.1f, -15.3f},   {7.6f, -11.3f},   {9.4f, -8.9f},    {9.3f, -4.5f},
    {9.4f, -3.1f},    {7.6f, -0.4f},    {7.5f, 2.5f},     {8.6f, 7.3f},     {9.1f, 9.2f},     {8.6f, 13.0f},
    {10.2f, -14.3f},  {12.3f, -11.0f},  {11.9f, -8.8f},   {10.4f, -5.0f},   {10.8f, -2.0f},   {12.4f, 0.0f},
    {11.0f, 4.4f},    {11.8f, 5.4f},    {10.3f, 8.4f},    {12.3f, 13.0f},   {13.4f, -13.9f},  {15.5f, -11.4f},
    {13.9f, -8.6f},   {13.3f, -7.0f},   {15.4f, -2.4f},   {14.1f, 4.2f},    {15.1f, 5.5f},    {13.6f, 8.7f},
    {13.6f, 12.5f},   {16.6f, -15.0f},  {16.3f, -10.7f},  {16.9f, -8.9f},   {17.5f, -4.7f},   {17.1f, -1.7f},
    {17.3f, 0.3f},    {17.3f, 2.0f},    {17.1f, 5.5f},    {16.0f, 10.0f},   {16.4f, 12.2f},
};

// Trees and bushes along the island's edges, beyond where cats go.
struct EdgePlant {
  const char* picture;
  Vector2 at;
};
const std::vector<EdgePlant> kEdgePlants = {
    {"Sprites/Garden/Trees/2", {-21.6f, 13.0f}},   {"Sprites/Garden/Trees/0", {-21.4f, 9.6f}},
    {"Sprites/Garden/Bushes/1", {-21.7f, 6.8f}},   {"Sprites/Garden/Trees/3", {-21.5f, 3.6f}},
    {"Sprites/Garden/Trees/4", {-21.6f, 0.2f}},    {"Sprites/Garden/Bushes/0", {-21.8f, -2.9f}},
    {"Sprites/Garden/Trees/1", {-21.5f, -6.1f}},   {"Sprites/Garden/Trees/5", {-21.7f, -9.4f}},
    {"Sprites/Garden/Bushes/2", {-21.6f, -12.6f}}, {"Sprites/Garden/Trees/2", {-21.3f, -15.2f}},
    {"Sprites/Garden/Trees/0", {19.1f, 12.8f}},    {"Sprites/Garden/Bushes/2", {19.3f, 9.5f}},
    {"Sprites/Garden/Trees/3", {19.0f, 6.4f}},     {"Sprites/Garden/Trees/1", {19.2f, 3.1f}},
    {"Sprites/Garden/Bushes/0", {19.4f, 0.0f}},    {"Sprites/Garden/Trees/4", {19.1f, -3.2f}},
    {"Sprites/Garden/Trees/5", {19.3f, -6.5f}},    {"Sprites/Garden/Bushes/1", {19.2f, -9.7f}},
    {"Sprites/Garden/Trees/2", {19.0f, -12.9f}},   {"Sprites/Garden/Trees/0", {-17.5f, 13.9f}},
    {"Sprites/Garden/Bushes/1", {-13.4f, 14.0f}},  {"Sprites/Garden/Trees/1", {-9.2f, 13.8f}},
    {"Sprites/Garden/Trees/4", {-4.6f, 14.0f}},    {"Sprites/Garden/Bushes/2", {-0.3f, 14.1f}},
    {"Sprites/Garden/Trees/3", {4.2f, 13.9f}},     {"Sprites/Garden/Trees/5", {8.4f, 14.0f}},
    {"Sprites/Garden/Bushes/0", {11.9f, 14.1f}},   {"Sprites/Garden/Trees/2", {15.6f, 13.8f}},
};

// ---- Small builders ---------------------------------------------------------

GameObject* Make(const std::string& name, GameObject* parent, Vector3 at = {}) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform.localPosition = at;
  return o;
}

SpriteRenderer* Picture(GameObject* o, const std::string& sprite, const char* layer = "Default", int order = 0) {
  auto* picture = o->AddComponent<SpriteRenderer>();
  picture->sprite = sprite.empty() ? nullptr : Resources::LoadSprite(sprite);
  picture->sortingLayerName = layer;
  picture->sortingOrder = order;
  return picture;
}

std::vector<Vector2> Ellipse(float halfWidth, float halfHeight, int corners) {
  std::vector<Vector2> points;
  for (int i = 0; i < corners; ++i) {
    float a = 6.2831853f * float(i) / float(corners);
    points.push_back({halfWidth * std::cos(a), halfHeight * std::sin(a)});
  }
  return points;
}

// ---- Templates --------------------------------------------------------------

// One footprint cell: a diamond picture shown only in edit mode, on the
// obstacle layer, tagged "Block".
GameObject* FootprintCellTemplate() {
  GameObject* cell = Make("FootprintCell", Scene::Current().Templates());
  cell->tag = Block::kTag;
  cell->layer = kBlockLayer;
  SpriteRenderer* picture = Picture(cell, "Sprites/Garden/FootprintCell", "Default", -200);
  picture->color = kBuildingCells;
  picture->SetEnabled(false);
  auto* collider = cell->AddComponent<CapsuleCollider2D>();
  collider->direction = CapsuleDirection2D::Horizontal;
  collider->size = kCellCollider;
  cell->AddComponent<Block>();
  return cell;
}

// A building: its picture with the tap area, the edit handle and the ready
// bubble above it; below, the footprint container.
GameObject* BuildingTemplate(GameObject* cell) {
  GameObject* root = Make("Building", Scene::Current().Templates());
  root->AddComponent<Rigidbody2D>();
  auto* building = root->AddComponent<Building>();
  building->blockOrigin = cell;
  building->animspeed = 0.15f;

  GameObject* picture = Make("Picture", root);
  building->spr = Picture(picture, "");
  picture->AddComponent<PolygonCollider2D>();
  picture->AddComponent<EditableObj>();
  auto* regen = picture->AddComponent<RegenItem>();
  building->regenItem = regen;

  GameObject* bubble = Make("ReadyBubble", picture);
  bubble->SetActive(false);
  Picture(bubble, "Sprites/UI/ReadyBubble", "Default", kBubbleOrder);
  auto* press = bubble->AddComponent<CircleCollider2D>();
  press->radius = 0.45f;
  press->offset = {0.0f, 0.6f};
  bubble->AddComponent<ReadyItem>();
  regen->readyItem = bubble;

  Make("Blocks", root, kFootprintPlace);
  return root;
}

// A decoration: its picture with the edit handle and a tap area shaped from
// the picture; below, the footprint container.
GameObject* ObjectTemplate(GameObject* cell) {
  GameObject* root = Make("Object", Scene::Current().Templates());
  root->AddComponent<Rigidbody2D>();
  auto* object = root->AddComponent<Object>();
  object->blockOrigin = cell;

  GameObject* picture = Make("Picture", root);
  object->spr = Picture(picture, "");
  picture->AddComponent<EditableObj>();
  picture->AddComponent<PolygonCollider2D>();

  Make("Blocks", root, kFootprintPlace);
  return root;
}

// A currency icon that flies to its counter.
RootItem* FlyingIconTemplate() {
  GameObject* icon = Make("RootItem", Scene::Current().Templates());
  Picture(icon, "Sprites/Items/0", "Default", kFlyingIconOrder);
  return icon->AddComponent<RootItem>();
}

// The amount pop-up: the currency icon, and "+amount" to its right.
GameObject* AmountPopupTemplate() {
  GameObject* popup = Make("GetItem", Scene::Current().Templates());
  popup->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
  auto* icon = popup->AddComponent<Image>();
  icon->sprite = Resources::LoadSprite("Sprites/Items/0");
  icon->raycastTarget = false;

  GameObject* amount = Make("Value", popup);
  amount->AddComponent<RectTransform>()->Set({1.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {400.0f, 100.0f});
  auto* text = amount->AddComponent<Text>();
  text->fontSize = 72;
  text->fontStyle = Text::FontStyle::Bold;
  text->alignment = TextAnchor::MiddleLeft;
  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  // A long amount shrinks to its box.
  text->resizeTextForBestFit = true;
  text->resizeTextMaxSize = text->fontSize;
  text->resizeTextMinSize = 1;
  text->color = Color::black();

  popup->AddComponent<GetItem>();
  return popup;
}

// The missed-catch pop-up: one line of text.
GameObject* MissPopupTemplate() {
  GameObject* popup = Make("GetFail", Scene::Current().Templates());
  popup->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {500.0f, 100.0f});
  auto* text = popup->AddComponent<Text>();
  text->text = "Miss...";
  text->fontSize = 64;
  text->fontStyle = Text::FontStyle::Bold;
  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  popup->AddComponent<GetFail>();
  return popup;
}

// A layer of the garden for interface pop-ups, drawn above its pictures.
GameObject* PopupLayer(const char* name, int order) {
  GameObject* layer = Make(name, nullptr);
  layer->transform.localScale = {kPopupScale, kPopupScale, 1.0f};
  auto* canvas = layer->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = order;
  layer->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f});
  return layer;
}

// ---- The garden itself ------------------------------------------------------

void BuildGround(GameObject* garden) {
  // The island comes in tiles that all sit on the world origin.
  GameObject* ground = Make("Ground", garden);
  // The island, its path and the lake never move: they are drawn once per
  // view, as the ground under everything.
  for (Sprite* tile : Resources::LoadAllSprites("Sprites/Garden/Ground")) {
    SpriteRenderer* picture = Picture(Make("Tile", ground), "", "floor", kGroundOrder);
    picture->sprite = tile;
    picture->ground = true;
  }

  GameObject* paths = Make("Paths", garden);
  for (size_t i = 0; i < kPathTiles.size(); ++i)
    Picture(Make("Path", paths, kPathTiles[i]), "Sprites/Garden/Paths/" + std::to_string(i % 4), "floor", kPathOrder)
        ->ground = true;

  GameObject* plants = Make("EdgePlants", garden);
  for (const EdgePlant& plant : kEdgePlants)
    Picture(Make("Plant", plants, plant.at), plant.picture, "Default", Footprint::StandingOrder(plant.at.y));
}

// The lake: water on the floor that opens the fishing screen when tapped, and
// an obstacle that cats walk around and footprints cannot be placed on (its
// outline on the obstacle layer lets presses through; the lake's own takes them).
void BuildLake(GameObject* garden) {
  GameObject* lake = Make("Lake", garden, kLakePlace);
  Picture(lake, "Sprites/Garden/Lake", "floor", kLakeOrder)->ground = true;
  lake->AddComponent<PolygonCollider2D>()->points = Ellipse(kLakeHalfWidth, kLakeHalfHeight, 16);
  lake->AddComponent<FishingLake>();
  GameObject* shore = Make("LakeBlock", lake);
  shore->tag = Block::kTag;
  shore->layer = kBlockLayer;
  shore->AddComponent<PolygonCollider2D>()->points = Ellipse(kLakeHalfWidth, kLakeHalfHeight, 16);
}

void BuildGrass(GameObject* garden) {
  GameObject* tufts = Make("GrassTufts", garden);
  for (size_t i = 0; i < kGrassTufts.size(); ++i) {
    Vector2 at = kGrassTufts[i];
    GameObject* tuft = Make("Grass", tufts, at);
    // Presses go through to the garden.
    tuft->layer = kIgnoreRaycastLayer;
    Picture(tuft, "Sprites/Garden/Grass/" + std::to_string(i % 6), "Default", Footprint::StandingOrder(at.y));
    auto* touch = tuft->AddComponent<CircleCollider2D>();
    touch->isTrigger = true;
    touch->radius = 0.2f;
    tuft->AddComponent<Grass>();
  }
}

// The lattice edit mode shows: one cell picture per lattice point, laid out
// on the first frame.
void BuildLattice(GameObject* garden) {
  GameObject* lattice = Make("GridSprites", garden, kLatticePlace);
  Make("gridParent", lattice);
  GameObject* cell = Make("GridCell", Scene::Current().Templates());
  Picture(cell, "Sprites/Garden/GridCell", "floor", kLatticeOrder);
  auto* grid = lattice->AddComponent<GridSprites>();
  grid->countX = kLatticeColumns;
  grid->countY = kLatticeRows;
  grid->imgGrid = cell;
}

// The gift box: one press collects the box of goods, which also takes it away.
void BuildGiftBox(GameObject* garden) {
  GameObject* box = Make("AdBox", garden);
  auto* gift = box->AddComponent<AdBox>();
  gift->boxSpr = Picture(box, "Sprites/UI/IconGift");
  GameObject* badge = Make("Badge", box, {0.42f, 0.42f, 0.0f});
  badge->transform.localScale = {0.35f, 0.35f, 1.0f};
  gift->adSpr = Picture(badge, "Sprites/UI/NewDot");
  box->AddComponent<CircleCollider2D>()->radius = 0.6f;
  // Open lawn: no footprint or the lake's shore within the box's reach, and
  // the box itself is what a press there reaches.
  gift->openLawn = [](Vector3 at, const GameObject* self) {
    for (Collider2D* c : Physics2D::OverlapCircleAll(at.xy(), kGiftRoom, Physics2D::AllLayers))
      if (c->CompareTag(Block::kTag)) return false;
    GameObject* top = EventSystem::current ? EventSystem::current->RaycastWorld(at.xy()) : nullptr;
    return !top || top == self;
  };
  BuffHud::instance->objBtnAutoAccumulate = box;
}

// The trash field: litter turns up on the lawn once the player has the
// garden to themselves; a press pays a little and clears it.
void BuildTrashField(GameObject* garden) {
  GameObject* area = Make("TrashField", garden, {-4.0f, 2.0f, 0.0f});
  area->transform.localScale = {22.0f, 14.0f, 1.0f};
  area->SetActive(false);
  auto* field = area->AddComponent<TrashField>();
  field->regenCount = 3;
  field->regenSpeedMin = 8;
  field->regenSpeedMax = 15;
  struct Kind {
    const char* name;
    int item;
    double value;
  };
  for (Kind kind : {Kind{"Can", 1, 30}, Kind{"Paper", 1, 20}, Kind{"Bone", 0, 5}}) {
    GameObject* piece = Make(std::string("Trash") + kind.name, Scene::Current().Templates());
    auto* trash = piece->AddComponent<Trash>();
    trash->productItemID = kind.item;
    trash->productItemValue = kind.value;
    trash->sprites = Resources::LoadAllSprites(std::string("Sprites/Trash/") + kind.name);
    piece->transform.localScale = {1.3f, 1.3f, 1.0f};
    Picture(piece, "");
    // Sized to the piece's picture when it turns up.
    piece->AddComponent<BoxCollider2D>();
    field->trashs.push_back(piece);
  }
  auto* start = area->AddComponent<TrashFieldStart>();
  start->field = field;
  UIManager::instance->tutorialEndListeners.push_back([start] { start->TutorialEnded(); });
  area->SetActive(true);
}

}  // namespace

void BuildGarden(GameObject& camera) {
  LayerMask::SetLayerName(kBlockLayer, kBlockLayerName);
  // Footprint cells and the lake let presses through: where no picture lies
  // over them, a press reaches the view controller as on open lawn.
  if (EventSystem::current) EventSystem::current->eventMask = ~(1 << kBlockLayer);

  GameObject* cell = FootprintCellTemplate();
  PlayManager& play = *PlayManager::instance;
  play.preBuilding = BuildingTemplate(cell);
  play.preObject = ObjectTemplate(cell);

  GameObject* garden = Make("Garden", nullptr);
  BuildGround(garden);
  BuildLake(garden);
  BuildGrass(garden);
  BuildLattice(garden);

  play.buildingObjsParent = Make("buildingObjsParent", garden);
  play.objectObjsParent = Make("objectObjsParent", garden);
  play.catObjsParent = Make("catObjsParent", garden);
  auto* grid = play.catObjsParent->AddComponent<Grid>();
  grid->gridWorldSize = kWalkGridSize;
  grid->nodeRadius = kWalkCellRadius;
  grid->OBSTACLE = LayerMask::GetMask({kBlockLayerName});
  EditManager::instance->cats = play.catObjsParent;

  BuildGiftBox(garden);
  BuildTrashField(garden);

  GameObject* popups = PopupLayer("overUI", kPopupOrder);
  // A claim on a board shows its gain over the board.
  GameObject* overPanels = PopupLayer("overPanels", kPopupOrder);
  overPanels->GetComponent<Canvas>()->drawOverOverlays = true;
  GameObject* flyingPopups = PopupLayer("canvasFish", kFlyingPopupOrder);
  UIManager* ui = UIManager::instance;
  ui->overUI = popups;
  ui->overPanels = overPanels;
  ui->fishCanvas = flyingPopups;
  ui->getItem = AmountPopupTemplate();
  ui->getFail = MissPopupTemplate();

  // The camera's third child carries the flying icons to the counters' icons
  // of the top bar.
  Make("CameraFront", &camera);
  Make("CameraBack", &camera);
  auto* flights = Make("FlyingItems", &camera, {0.0f, 0.0f, 10.0f})->AddComponent<FlightHolder>();
  ItemManager* items = ItemManager::instance;
  items->rootItem = FlyingIconTemplate();
  items->canvasFish = flyingPopups;
  for (int i = 0; i < 4; ++i)
    if (GameObject* icon = Scene::Current().Find("HudCanvas/canvasUpper/Counter" + std::to_string(i) + "/Icon"))
      items->itemTop[std::size_t(i)] = &icon->transform;
  flights->firstCounter = items->itemTop[0];
  flights->lastCounter = items->itemTop[3];
}
