#include "fishing/Bobber.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "draw/GetFail.h"
#include "draw/ObjPool.h"
#include "economy/BuffManager.h"
#include "economy/DataManager.h"
#include "field/ScreenHooks.h"
#include "field/drops/ItemManager.h"
#include "fishing/FishingGuageCircle.h"
#include "fishing/FishingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int kFishItem = 0;
constexpr int kFishCaughtQuest = 2;
constexpr float kBobberZ = -6.0f;
// The pivot sits below the float, so the float rocks about the water.
constexpr Vector3 kPivotAt{0.0f, -0.6f, 0.0f};
constexpr Vector3 kFloatAt{0.0f, 0.6f, 0.0f};
constexpr float kBobTo = 0.2f;
constexpr float kBobSeconds = 2.0f;
constexpr float kRockAngle = 10.0f;
constexpr float kRockSeconds = 1.0f;
// The gauge floats up and to the right of its bobber.
constexpr Vector3 kGaugeOffset{1.0f, 1.0f, 0.0f};
constexpr Vector3 kPopupAbove{0.0f, 4.0f, 0.0f};

FishingGuageCircle* Gauge(GameObject* gauge) { return gauge ? gauge->GetComponent<FishingGuageCircle>() : nullptr; }

}  // namespace

void Bobber::RemapReferences(const CopyMap& map) {
  map.Remap(col);
  map.Remap(bubble);
  map.Remap(bobb);
  map.Remap(bobbpa);
  map.Remap(sprbobb);
  map.Remap(spmbobb);
}

void Bobber::Awake() {
  // A new bobber object, even one copied from a bobber in the water, starts
  // in the pool and is cast when shown.
  state = kInPool;
  guageUI = nullptr;
  if (!col) col = GetComponent<CircleCollider2D>();
  FishingManager* manager = FishingManager::instance;
  int n = manager->bobberCount;
  // Each water line cuts only its own float; later bobbers draw over earlier ones.
  if (sprbobb) sprbobb->sortingOrder = kFirstOrder + n;
  if (spmbobb) {
    spmbobb->isCustomRangeActive = true;
    spmbobb->frontSortingOrder = kFirstOrder + 1 + n;
    spmbobb->backSortingOrder = kFirstOrder + n;
  }
  gameObject()->SetParent(manager->bobbersObj);
  GameObject* gauge = ScreenHooks::Find(ScreenHooks::Part::GaugeCircle);
  if (gauge) {
    guageUI = GameObject::Instantiate(*gauge, manager->canvasObj);
    guageUI->transform.localScale = {0.5f, 0.5f, 1.0f};
    guageUI->SetActive(true);
    // Laid out once now, so the place each cast gives it is kept.
    if (auto* rect = guageUI->GetComponent<RectTransform>()) rect->ApplyLayout();
  }
  float r = float(Screen::height) / float(Screen::width);
  tmpff = 14.0f / r;
  // The band of water between the counter and the throw button keeps the
  // height it has on a phone held upright: on a wider window the view's
  // height stays, and the phone's formula would cast above its top edge.
  float rows = std::max(r, kUprightShape);
  tmpfff = 10.5f / rows;
  tmpffff = 7.0f / rows;
  manager->bobberCount += 1;
}

void Bobber::OnEnable() {
  if (bubble) bubble->SetActive(false);
  if (col) col->SetEnabled(false);
  switch (state) {
    case kInPool: {
      FishingManager::instance->onlineBobbers += 1;
      startTime = WallClock::NowSeconds();
      waitTime = startTime + FishingManager::CalBiteSeconds();
      ScreenHooks::Raise(&ScreenHooks::bobberTimer, WallClock::FromSeconds(waitTime));
      holdTime = waitTime + ruinTime;
      float x = Random::Range(-tmpff, tmpff);
      float y = Random::Range(tmpffff - tmpfff, tmpffff + tmpfff);
      transform().localPosition = {x, y, kBobberZ};
      if (guageUI) guageUI->transform.SetPosition(transform().position() + kGaugeOffset);
      SetGaugeTimes();
      state = kFloating;
      BobberSetMove();
      break;
    }
    case kFloating: SetGaugeTimes(); break;
    default: FishBite(); break;
  }
}

void Bobber::Update() {
  if (state <= kFloating && WallClock::NowSeconds() > waitTime) {
    FishBite();
    state = kBitten;
  }
}

void Bobber::SetGaugeTimes() {
  if (FishingGuageCircle* gauge = Gauge(guageUI)) {
    gauge->startTime = startTime;
    gauge->endTime = waitTime;
  }
}

void Bobber::StopMotion() {
  // A rocking pass that completes here does not start the next one.
  ++rocking_;
  if (bobbpa) Tweens::Kill(bobbpa, true);
  if (bobb) Tweens::Kill(bobb, true);
}

void Bobber::BobberSetMove() {
  StopMotion();
  if (!bobb || !bobbpa) return;
  // Clears the tilt that rocking left behind in an earlier cycle.
  bobbpa->localEulerAngles = {};
  bobbpa->localPosition = kPivotAt;
  bobb->localPosition = kFloatAt;
  Transform* t = bobb;
  // The float sinks from 0.6 to 0.2 in two seconds and rises again, until StopMotion ends the
  // loop.
  Tweens::To(
      t, [t] { return t->localPosition.y; }, [t](float y) { t->localPosition.y = y; }, kBobTo, kBobSeconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetUpdate(true);
}

// Runs again when a bitten bobber is re-enabled, so the old motion is stopped first; Rock then
// takes the serial that StopMotion has just raised.
void Bobber::FishBite() {
  if (col) col->SetEnabled(true);
  state = kBitten;
  if (bubble) bubble->SetActive(true);
  StopMotion();
  if (!bobb || !bobbpa) return;
  bobbpa->localPosition = kPivotAt;
  bobb->localPosition = kFloatAt;
  Rock(kRockAngle, rocking_);
}

void Bobber::Rock(float angle, int serial) {
  Tweens::Rotate(*bobbpa, {0.0f, 0.0f, angle}, kRockSeconds)
      .SetEase(Ease::InOutQuad)
      .SetUpdate(true)
      .OnComplete([this, angle, serial] {
        // Each pass ends by starting the opposite one, 10 degrees to -10 and back. A chain begun
        // with serial 4 ends once StopMotion or EndBobber has made rocking_ 5.
        if (serial == rocking_ && state == kBitten && !destroyed()) Rock(-angle, serial);
      });
}

void Bobber::GetFish() {
  if (state != kBitten) return;
  SoundManager::instance->RandomWater();
  DataManager::instance->AddDailyCount(kFishCaughtQuest, 1);
  double amount = FishingManager::CalFishGet();
  if (BuffManager::instance->buffDouble) amount *= 2;
  ItemManager::instance->RootItem(kFishItem, amount, transform().position(), FishingManager::instance->canvasGetItem);
  EndBobber();
}

void Bobber::RuinFish() {
  if (state != kBitten) return;
  GameObject* fail = ScreenHooks::Find(ScreenHooks::Part::GetFail);
  if (fail) {
    GameObject* miss = ObjPool::instance->Pooling(fail);
    miss->transform.SetPosition(transform().position() + kPopupAbove);
    if (GameObject* over = ScreenHooks::Find(ScreenHooks::Part::OverUI)) miss->SetParent(over, true);
  }
  EndBobber();
}

void Bobber::EndBobber() {
  state = kInPool;
  ++rocking_;
  if (bubble) bubble->SetActive(false);
  ObjPool::SetParentBack(gameObject());
  FishingManager::instance->onlineBobbers -= 1;
  FishingManager::instance->FishingCountChange();
}
