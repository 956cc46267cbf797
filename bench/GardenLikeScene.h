/*
 * Fills the scene with parentless world sprites through Put, then hangs a HUD under one canvas,
 * where Picture and Label both build on the rectangle Ui makes. Positions, draw orders and
 * mirroring come from loop indices alone, so repeated runs get the same layout. Build also points
 * Camera::main at the camera it creates. It removes nothing first, so a second call adds a second
 * set of objects.
 */
#pragma once

// A scene shaped like the full starting garden, for the drawing benchmarks:
// the ground and lake, 11 buildings, 65 decorations, 30 cats and a HUD of
// some dozens of pictures and texts, drawn from the generated resources.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"

namespace garden_like {

// The resource path doubles as the object's name, and the object gets no parent, so x and y are
// world units.
inline SpriteRenderer* Put(const std::string& path, float x, float y, int order, const std::string& layer = "Default") {
  Sprite* s = Resources::LoadSprite(path);
  GameObject* o = GameObject::Create(path);
  o->transform.localPosition = {x, y, 0};
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = s;
  r->sortingOrder = order;
  r->sortingLayerName = layer;
  return r;
}

// The second pair given to Set is always the middle, so pos places an element's centre relative to
// its anchor.
inline RectTransform* Ui(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->Set(anchor, {0.5f, 0.5f}, pos, size);
  return r;
}

inline Image* Picture(GameObject* parent, const std::string& sprite, Vector2 anchor, Vector2 pos, Vector2 size,
                      Image::Type type = Image::Type::Simple) {
  auto* r = Ui(parent, sprite, anchor, pos, size);
  auto* img = r->gameObject()->AddComponent<Image>();
  img->sprite = Resources::LoadSprite(sprite);
  img->type = type;
  return img;
}

inline Text* Label(GameObject* parent, const std::string& text, Vector2 anchor, Vector2 pos, Vector2 size,
                   int fontSize) {
  auto* r = Ui(parent, "Text", anchor, pos, size);
  auto* t = r->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = Color::FromRGBA8(70, 50, 40);
  return t;
}

// Returns the number of pictures and texts made.
inline int Build() {
  int made = 0;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform.localPosition = {0, 0, -10};
  Camera* camera = cam->AddComponent<Camera>();
  // Half the visible height: 28 world units from top to bottom, about 12.9 across in a 540 x 1170
  // window, so the outermost pieces lie partly or wholly out of view.
  camera->orthographicSize = 14.0f;
  Camera::main = camera;

  // The island's tiles, all on the origin.
  constexpr int kGroundTiles = 48;
  for (int tile = 0; tile < kGroundTiles; ++tile)
    Put("Sprites/Garden/Ground/" + std::to_string(tile), 0, 0, -1000, "floor");
  // Order -500 puts the lake over the ground's -1000, yet under the floor decorations, whose
  // lowest order is -42.
  Put("Sprites/Garden/Lake", -6, 8, -500, "floor");
  made += kGroundTiles + 1;
  // Buildings on a loose lattice.
  for (int k = 0; k < 11; ++k) {
    // Four columns 5 apart and rows 4.5 apart, the last row holding three: k = 10 lands at x 2.5,
    // y 3.
    float x = float(k % 4) * 5.0f - 7.5f, y = float(k / 4) * 4.5f - 6.0f;
    // Lower on the screen means nearer, so order grows as y falls: y = -6 gives 24, y = 3 gives
    // -12.
    Put("Sprites/Buildings/" + std::to_string(2000000 + k) + "/0", x, y, int(-4 * y));
    ++made;
  }
  // Decorations: every installed picture, some twice.
  std::vector<Sprite*> objects = Resources::LoadAllSprites("Sprites/ObjectInstall");
  // The empty check also keeps the modulo below from dividing by zero; without pictures the count
  // simply comes out 65 lower.
  for (int k = 0; k < 65 && !objects.empty(); ++k) {
    // Scatters over 17 columns and 21 rows without random numbers. As 17 and 21 share no factor, a
    // spot would repeat only after 357 steps, so all 65 differ; k = 1 gives (-5, -8).
    float x = float((k * 37) % 17) - 8.0f, y = float((k * 23) % 21) - 10.0f;
    // The extra -2 sorts a decoration behind a building or cat of the same y in the same layer.
    auto* r = Put("Sprites/ObjectInstall/" + objects[size_t(k) % objects.size()]->name, x, y, int(-4 * y) - 2,
                  k % 3 == 0 ? "floor" : "Default");
    r->flipX = k % 2 == 1;
    ++made;
  }
  // Cats, half of them facing right.
  for (int k = 0; k < 30; ++k) {
    float x = float((k * 29) % 15) - 7.0f, y = float((k * 13) % 19) - 9.0f;
    auto* r = Put("CatAnim/Idles/" + std::to_string(1000000 + k) + "/0", x, y, int(-4 * y));
    r->flipX = k % 2 == 0;
    ++made;
  }

  // The HUD: a top bar of four counters, three button groups, a summary.
  GameObject* canvas = GameObject::Create("HUD");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  // Centred 110 below the top edge and 220 high, the bar sits flush with the top.
  GameObject* top = Ui(canvas, "Upper", {0.5f, 1}, {0, -110}, {1080, 220})->gameObject();
  for (int i = 0; i < 4; ++i) {
    // Centres run -390, -130, 130, 390; backgrounds 240 wide leave gaps of 20.
    float x = -390.0f + float(i) * 260.0f;
    Picture(top, "Sprites/UI/CounterBg", {0.5f, 0.5f}, {x, 0}, {240, 90}, Image::Type::Sliced);
    Picture(top, "Sprites/Items/" + std::to_string(i), {0.5f, 0.5f}, {x - 90, 0}, {80, 80});
    Label(top, std::to_string(900 + i * 1600), {0.5f, 0.5f}, {x + 25, 0}, {160, 70}, 40);
    made += 3;
  }
  const char* icons[] = {"IconCat",     "IconBuilding", "IconObject", "IconShop", "IconQuest", "IconSettings",
                         "IconFishing", "IconDraw",     "IconEdit",   "IconGift", "IconPages", "IconInfo"};
  for (int i = 0; i < 12; ++i) {
    // Icons 0 to 3 go down the left edge, 4 to 7 down the right, and 8 to 11 along the bottom.
    Vector2 anchor = i < 4 ? Vector2{0, 1} : i < 8 ? Vector2{1, 1} : Vector2{0.5f, 0};
    Vector2 pos = i < 4   ? Vector2{90, -330.0f - float(i) * 170}
                  : i < 8 ? Vector2{-90, -330.0f - float(i - 4) * 170}
                          : Vector2{-390.0f + float(i - 8) * 260, 110};
    Picture(canvas, "Sprites/UI/ButtonRound", anchor, pos, {150, 150});
    Picture(canvas, std::string("Sprites/UI/") + icons[i], anchor, pos, {100, 100});
    // Side buttons carry Hangul and bottom ones Latin, so text in both scripts is drawn.
    Label(canvas, i < 8 ? "고양이" : "Shop", anchor, {pos.x, pos.y - 70}, {170, 50}, 30);
    made += 3;
  }
  Picture(canvas, "Sprites/UI/Panel", {0.5f, 0}, {0, 330}, {700, 130}, Image::Type::Sliced);
  Label(canvas, "32/32  Lv. 56  12.5/m  3/t", {0.5f, 0}, {0, 330}, {660, 90}, 40);
  made += 2;
  // With decorations present this is 205: 49 ground and lake, 11 buildings, 65 decorations, 30
  // cats and 50 HUD parts. The camera, canvas and bar object are not counted.
  return made;
}

}  // namespace garden_like
