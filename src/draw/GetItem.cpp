/*
 * Fills a pooled pop-up with an icon and an amount and plays its short rise and fade. Awake finds
 * the parts, the SetData overloads all end in the string one, and that starts StartMove. The last
 * tween's completion hands the object back to ObjPool.
 */
#include "draw/GetItem.h"

#include "draw/ObjPool.h"
#include "economy/NumberFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "startup/ImageManager.h"

void GetItem::Awake() {
  spritem = GetComponent<Image>();
  rectt = GetComponent<RectTransform>();
  const auto& children = gameObject()->children();
  if (!children.empty()) value = children.front()->GetComponent<Text>();
}

void GetItem::SetData(int itemID, const std::string& str) {
  if (spritem) {
    const auto& icons = ImageManager::instance->itemIcons;
    // An id outside the icon list clears the picture, so a reused copy does not keep its previous
    // icon.
    spritem->sprite = itemID >= 0 && itemID < int(icons.size()) ? icons[std::size_t(itemID)] : nullptr;
  }
  // A loss reads as its own sign: "-100", not "+-100".
  if (value) value->text = !str.empty() && str[0] == '-' ? str : "+" + str;
  StartMove();
}

// The minus sign survives the conversion, so -100 still reads as a loss.
void GetItem::SetData(int itemID, int str) { SetData(itemID, std::to_string(str)); }

void GetItem::SetData(int itemID, double str) { SetData(itemID, NumberFormat::General(str)); }

void GetItem::StartMove() {
  Transform& t = transform();
  t.localScale = {0.5f, 0.5f, 0.5f};
  if (value) value->color = Color::black();

  Tweens::Kill(&t, true);
  Vector3 up = t.position() + Vector3{0.0f, 1.2f, 0.0f};
  Tweens::Move(t, up, 0.6f);

  if (!spritem) return;
  Tweens::Kill(spritem, true);
  // Completing the old fade-in starts its fade-out; a pop-up shown again keeps
  // none of that, nor the old run's return to the pool.
  Tweens::Kill(spritem, false);
  if (value) Tweens::Kill(value, false);
  // The 0.2 s fade-in and the 0.4 s fade-out together last as long as the 0.6 s rise, so the
  // object is hidden just as it stops.
  Tweens::Fade(*spritem, 1.0f, 0.2f).OnComplete([this] {
    Tweens::Fade(*spritem, 0.0f, 0.4f);
    if (!value) return;
    Tweens::ColorTo(*value, Color::clear(), 0.4f).OnComplete([this] { ObjPool::SetParentBack(gameObject()); });
  });
}
