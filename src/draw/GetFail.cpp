#include "draw/GetFail.h"

#include "draw/ObjPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/render/ui/Text.h"

void GetFail::OnEnable() { StartCoroutine(ieStart()); }

Routine GetFail::ieStart() {
  co_await NextFrame();
  StartMove();
}

void GetFail::StartMove() {
  value = GetComponent<Text>();
  Transform& t = transform();
  t.localScale = Vector3::one();
  if (!value) return;
  value->color = Color::white();
  Tweens::Kill(&t, true);
  Tweens::Move(t, t.position() + Vector3{0.0f, 0.5f, 0.0f}, 2.0f);
  // Not completed: that would leave the text transparent and hide the pop-up
  // that is being shown.
  Tweens::Kill(value, false);
  Tweens::Fade(*value, 0.0f, 2.0f).OnComplete([this] { ObjPool::SetParentBack(gameObject()); });
}
