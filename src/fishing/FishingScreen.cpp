#include "fishing/FishingScreen.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

void FishingScreen::OnEnable() {
  if (world) world->SetActive(true);
  Fit();
  hidCanvas_ = gameCanvas && gameCanvas->activeSelf();
  if (hidCanvas_) gameCanvas->SetActive(false);
}

void FishingScreen::OnDisable() {
  // Hidden because the scene goes away (the game quits with the screen
  // open): the water and the buttons may be gone already, and nothing is to
  // be given back.
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (o->destroyed()) return;
  if (world) world->SetActive(false);
  if (hidCanvas_ && gameCanvas) gameCanvas->SetActive(true);
  hidCanvas_ = false;
}

void FishingScreen::Fit() {
  Camera* camera = Camera::main;
  if (!camera || Screen::height <= 0) return;
  float half = camera->orthographicSize;
  float width = 2.0f * half * float(Screen::width) / float(Screen::height);
  float wide = std::max(1.0f, width / waterSize.x);
  if (water) {
    float s = std::max(wide, 2.0f * half / waterSize.y);
    water->localScale = {s, s, 1.0f};
  }
  if (farBank) {
    farBank->localPosition.y = half;
    farBank->localScale.x = wide;
  }
  if (nearBank) {
    nearBank->localPosition.y = -half;
    nearBank->localScale.x = wide;
  }
}
