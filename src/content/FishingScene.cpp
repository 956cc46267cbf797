#include "content/FishingScene.h"

#include <string>

#include "fishing/Bobber.h"
#include "fishing/BubbleBouncing.h"
#include "fishing/FishingGuageCircle.h"
#include "fishing/FishingManager.h"
#include "fishing/FishingScreen.h"
#include "fishing/FishingWater.h"
#include "fishing/WaterShimmer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/io/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderHitTest.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "ui/UIManager.h"

namespace {

// Drawing orders of the fishing world: in front of the whole garden, under
// the catches' pop-ups (1310) and flying fish (1500). Floats go from 1071 up.
constexpr int kWaterOrder = 1000;
constexpr int kShimmerOrder = 1001;
constexpr int kPadOrder = 1002;
constexpr int kBankOrder = 1003;
constexpr int kRingOrder = 1070;
constexpr int kGaugeOrder = 1250;
constexpr int kBiteBubbleOrder = 1300;

// The water is drawn for a view of camera size 19 on a tall screen and
// stretched to cover any other.
constexpr float kWaterWidth = 24.0f;
constexpr float kWaterHeight = 40.0f;

// A bitten bobber's touch area, in world units: the float and most of its
// bite bubble, which leans up and to the right of it.
constexpr float kTouchRadius = 1.35f;
constexpr Vector2 kTouchCentre{0.35f, 0.75f};
constexpr Vector3 kBubbleAt{0.75f, 0.55f, 0.0f};

GameObject* Make(const std::string& name, GameObject* parent, Vector3 at = {}) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform.localPosition = at;
  return o;
}

SpriteRenderer* Picture(GameObject* o, const std::string& sprite, int order) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = Resources::LoadSprite(sprite);
  r->sortingOrder = order;
  return r;
}

// A glint or ripple that drifts and fades on the water.
void Shimmer(GameObject* parent, const std::string& sprite, Vector3 at, Vector3 drift, float seconds) {
  GameObject* o = Make("Shimmer", parent, at);
  auto* shimmer = o->AddComponent<WaterShimmer>();
  shimmer->picture = Picture(o, sprite, kShimmerOrder);
  shimmer->drift = drift;
  shimmer->seconds = seconds;
}

// The float with its water line, its ripple ring and the bite bubble.
GameObject* BobberTemplate() {
  GameObject* root = Make("Bobber", Scene::Current().Templates());
  auto* bobber = root->AddComponent<Bobber>();
  auto* touch = root->AddComponent<CircleCollider2D>();
  touch->isTrigger = true;
  touch->radius = kTouchRadius;
  touch->offset = kTouchCentre;
  touch->SetEnabled(false);
  bobber->col = touch;

  Picture(Make("Ring", root), "Sprites/Fishing/FloatRing", kRingOrder);
  GameObject* pivot = Make("bobbpa", root, {0.0f, -0.6f, 0.0f});
  GameObject* body = Make("bobb", pivot, {0.0f, 0.6f, 0.0f});
  bobber->bobbpa = &pivot->transform;
  bobber->bobb = &body->transform;
  bobber->sprbobb = Picture(body, "Sprites/Fishing/Float", Bobber::kFirstOrder);
  bobber->sprbobb->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  GameObject* line = Make("WaterLine", root);
  auto* mask = line->AddComponent<SpriteMask>();
  mask->sprite = Resources::LoadSprite("Sprites/Fishing/WaterLine");
  bobber->spmbobb = mask;

  GameObject* bubble = Make("Bubble", root, kBubbleAt);
  Picture(bubble, "Sprites/Fishing/BiteBubble", kBiteBubbleOrder);
  bubble->AddComponent<BubbleBouncing>();
  bubble->SetActive(false);
  bobber->bubble = bubble;
  return root;
}

// A bobber's round gauge: a ring that fills clockwise from the top.
GameObject* GaugeTemplate() {
  GameObject* root = Make("GuageCircle", Scene::Current().Templates());
  root->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200.0f, 200.0f});
  GameObject* fill = Make("Fill", root);
  fill->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200.0f, 200.0f});
  auto* img = fill->AddComponent<Image>();
  img->sprite = Resources::LoadSprite("Sprites/UI/GaugeCircle");
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillOrigin = 2;
  img->raycastTarget = false;
  root->AddComponent<FishingGuageCircle>()->img = img;
  return root;
}

// The gauges' layer: a world canvas over the floats, one canvas unit a world unit.
GameObject* GaugeLayer(GameObject* parent) {
  GameObject* layer = Make("canvasObj", parent);
  auto* canvas = layer->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = kGaugeOrder;
  layer->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1.0f, 1.0f});
  return layer;
}

}  // namespace

void BuildFishing(UIManager* ui, GameObject& camera) {
  FishingManager* manager = FishingManager::instance;

  // In front of the camera, so it follows the view wherever the garden was.
  GameObject* world = Make("FishingWater", &camera, {0.0f, 0.0f, 10.0f});
  world->AddComponent<FishingWater>();
  // Every press on the water lands here (or on a bitten bobber).
  world->AddComponent<PointerTarget>()->size = {400.0f, 400.0f};

  GameObject* water = Make("Water", world);
  Picture(water, "Sprites/Fishing/Water", kWaterOrder);
  GameObject* far = Make("FarBank", world, {0.0f, 19.0f, 0.0f});
  Picture(far, "Sprites/Fishing/FarBank", kBankOrder);
  GameObject* near = Make("NearBank", world, {0.0f, -19.0f, 0.0f});
  Picture(near, "Sprites/Fishing/NearBank", kBankOrder);

  GameObject* pads = Make("LilyPads", world);
  const Vector3 padAt[] = {{-7.4f, -5.8f, 0}, {7.3f, -8.6f, 0}, {-7.9f, 10.6f, 0}, {6.9f, 12.4f, 0}, {-2.6f, -9.8f, 0}};
  for (size_t i = 0; i < std::size(padAt); ++i)
    Picture(Make("Pad", pads, padAt[i]), "Sprites/Fishing/LilyPad/" + std::to_string(i % 3), kPadOrder);

  GameObject* glints = Make("Glints", world);
  struct Glint {
    Vector3 at, drift;
    float seconds;
    const char* sprite;
  };
  const Glint glintAt[] = {
      {{-5.5f, 9.6f, 0}, {0.8f, 0, 0}, 3.4f, "Sprites/Fishing/Glint"},
      {{3.8f, 6.2f, 0}, {-0.7f, 0, 0}, 4.1f, "Sprites/Fishing/Glint"},
      {{-1.5f, 1.4f, 0}, {0.9f, 0, 0}, 3.7f, "Sprites/Fishing/Ripple"},
      {{5.6f, -2.2f, 0}, {-0.6f, 0, 0}, 4.4f, "Sprites/Fishing/Glint"},
      {{-4.2f, -4.0f, 0}, {0.7f, 0, 0}, 3.9f, "Sprites/Fishing/Ripple"},
      {{1.6f, -7.4f, 0}, {-0.8f, 0, 0}, 4.6f, "Sprites/Fishing/Glint"},
      {{-6.6f, 3.8f, 0}, {0.6f, 0, 0}, 4.8f, "Sprites/Fishing/Ripple"},
      {{6.2f, 9.0f, 0}, {-0.5f, 0, 0}, 3.2f, "Sprites/Fishing/Ripple"},
  };
  for (const Glint& g : glintAt) Shimmer(glints, g.sprite, g.at, g.drift, g.seconds);

  manager->bobbersObj = Make("bobbersObj", world);
  manager->canvasObj = GaugeLayer(world);
  manager->preBobber = BobberTemplate();
  ui->guageCircle = GaugeTemplate();
  if (ui->fishCanvas) manager->canvasGetItem = &ui->fishCanvas->transform;
  world->SetActive(false);

  if (ui->fishingUI) {
    auto* screen = ui->fishingUI->AddComponent<FishingScreen>();
    screen->world = world;
    screen->water = &water->transform;
    screen->farBank = &far->transform;
    screen->nearBank = &near->transform;
    screen->waterSize = {kWaterWidth, kWaterHeight};
    screen->gameCanvas = ui->gameCanvas;
  }
}
