/*
 * Late in each frame, works out which targets lie out of view and puts a pointer for each on the
 * edge of a band inside the safe area. LateUpdate gathers the targets, moves ready bubbles off the
 * buttons, projects each target to the screen, then slides its pointer away from buttons and from
 * pointers placed before it. Pointers come from a pool that grows on demand and is reused by
 * index, so one may stand for a different target from frame to frame. Go uses the target last
 * assigned.
 */
#include "ui/EdgePointers.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/CopyMap.h"
#include "platform/io/Json.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneInspector.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

std::string IconOf(EdgePointer::Kind kind, int item) {
  switch (kind) {
    case EdgePointer::Kind::Request: return "Sprites/UI/RequestBubble";
    case EdgePointer::Kind::Ready: return "Sprites/Items/" + std::to_string(item);
    case EdgePointer::Kind::Gift: return "Sprites/UI/IconGift";
    case EdgePointer::Kind::NewCat: return "Sprites/UI/IconCat";
  }
  return "";
}

struct Box {
  float x0, y0, x1, y1;
  bool Contains(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

Box ScreenBox(const RectTransform& rect) {
  Vector3 c[4];
  rect.GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

}  // namespace

const char* EdgePointer::KindName(Kind kind) {
  switch (kind) {
    case Kind::Request: return "request";
    case Kind::Ready: return "ready";
    case Kind::Gift: return "gift";
    case Kind::NewCat: return "newcat";
  }
  return "";
}

void EdgePointer::Go() {
  if (!target) return;
  SoundManager::instance->PlaySE_BtnTouch(0);
  ControlManager_Unified::instance->GlideTo(target->transform.position().xy());
}

void EdgePointer::AddDumpFields(Json& entry) const {
  if (id != 0) entry.Set("id", Json::Number(std::to_string(id)));
  entry.Set("kind", Json::String(KindName(kind)));
  if (target) entry.Set("target", Json::String(target->path()));
}

void EdgePointer::RemapReferences(const CopyMap& map) {
  map.Remap(target);
  map.Remap(icon);
  map.Remap(arrow);
}

void EdgePointers::MarkNew(GameObject* cat, int id) {
  if (!cat) return;
  // A cat already listed is not added again, so one cat gives one entry.
  for (const NewCat& n : newCats_)
    if (n.cat == cat) return;
  newCats_.push_back({cat, id});
}

int EdgePointers::ShownCount() const {
  int n = 0;
  for (const EdgePointer* p : pointers_)
    if (p->gameObject()->activeSelf()) ++n;
  return n;
}

EdgePointer* EdgePointers::Pointer(std::size_t index) {
  while (pointers_.size() <= index) {
    Button* button = PictureButton(gameObject(), "EdgePointer", "Sprites/UI/ButtonRound",
                                   At(kCentre, {}, {kSize, kSize}), "Sprites/UI/IconCat", 84);
    GameObject* o = button->gameObject();
    auto* pointer = o->AddComponent<EdgePointer>();
    if (GameObject* icon = o->Find("Icon")) pointer->icon = icon->GetComponent<Image>();
    GameObject* arrow = PictureNode(o, "Arrow", "Sprites/UI/IconBack", At(kCentre, {}, {64, 64}));
    arrow->GetComponent<Image>()->raycastTarget = false;
    pointer->arrow = arrow->GetComponent<RectTransform>();
    button->onClick.AddPersistent<EdgePointer>(pointer, &EdgePointer::Go);
    // Left off until LateUpdate places it; being off also makes LateUpdate load its icon on first
    // use.
    o->SetActive(false);
    pointers_.push_back(pointer);
  }
  return pointers_[index];
}

void EdgePointers::KeepClearOfButtons(GameObject* bubble, const Camera& camera, float scale) {
  auto it = std::find_if(resting_.begin(), resting_.end(), [&](const Resting& r) { return r.bubble == bubble; });
  if (it == resting_.end()) {
    resting_.push_back({bubble, bubble->transform.localPosition});
    it = resting_.end() - 1;
  }
  // Back to its resting place first, so that the shift is measured afresh each frame and does not
  // add up.
  bubble->transform.localPosition = it->local;
  Vector3 world = bubble->transform.position();
  Vector3 s = camera.WorldToScreenPoint(world);
  const float reach = kBubbleReach * camera.PixelsPerUnit();
  for (RectTransform* r : keepClear) {
    if (!r || !r->gameObject()->activeInHierarchy()) continue;
    Box b = ScreenBox(*r);
    if (s.x < b.x0 - reach || s.x > b.x1 + reach || s.y < b.y0 - reach || s.y > b.y1 + reach) continue;
    // To the side of the button that faces the window's middle.
    const bool leftHalf = (b.x0 + b.x1) * 0.5f < float(Screen::width) * 0.5f;
    // With a button from x 40 to 160 in the left half, 100 pixels per unit and scale 1, reach is
    // 90 and the bubble goes to 160 + 90 + 8 = 258; from 120 that is 1.38 world units.
    float to = leftHalf ? b.x1 + reach + 8 * scale : b.x0 - reach - 8 * scale;
    bubble->transform.SetPosition({world.x + (to - s.x) / camera.PixelsPerUnit(), world.y, world.z});
    return;
  }
}

void EdgePointers::LateUpdate() {
  targets_.clear();
  if (gather) gather(targets_);
  for (const NewCat& n : newCats_)
    if (n.cat->activeInHierarchy()) targets_.push_back({n.cat, EdgePointer::Kind::NewCat, n.id});

  Camera* camera = Camera::main;
  auto* canvas = GetComponent<Canvas>();
  auto* root = GetComponent<RectTransform>();
  // When hidden, used stays 0 and the last loop switches every pointer off.
  const bool hidden = !camera || !canvas || !root || (covered && covered());
  std::size_t used = 0;
  placed_.clear();
  if (!hidden) {
    const float scale = canvas->rootCanvas()->scaleFactor();
    const Box safe = ScreenBox(*root);
    const Vector2 middle{(safe.x0 + safe.x1) * 0.5f, (safe.y0 + safe.y1) * 0.5f};
    // In view: clear of the top bar and the bottom buttons.
    const Box view{safe.x0 + 24 * scale, safe.y0 + 330 * scale, safe.x1 - 24 * scale, safe.y1 - 190 * scale};
    const Box band{safe.x0 + side * scale, safe.y0 + bottom * scale, safe.x1 - side * scale, safe.y1 - top * scale};
    const Vector2 centre{(band.x0 + band.x1) * 0.5f, (band.y0 + band.y1) * 0.5f};
    const float half = kSize * 0.5f * scale;

    for (const Target& t : targets_) {
      if (t.kind == EdgePointer::Kind::Ready) KeepClearOfButtons(t.object, *camera, scale);
      Vector3 s = camera->WorldToScreenPoint(t.object->transform.position());
      Vector2 p{s.x, s.y};
      if (view.Contains(p)) {
        // Once seen, a new cat needs no more pointing. Erasing is allowed here because the loop
        // runs over targets_, not newCats_.
        if (t.kind == EdgePointer::Kind::NewCat)
          std::erase_if(newCats_, [&](const NewCat& n) { return n.cat == t.object; });
        continue;
      }
      // Where the line from the band's middle to the target leaves the band.
      Vector2 d = p - centre;
      float hx = (band.x1 - band.x0) * 0.5f, hy = (band.y1 - band.y0) * 0.5f;
      // k scales d to the edge it meets first: with half sizes 400 and 600 and d = (800, 300), k
      // is min(0.5, 2) = 0.5 and the point is (400, 150) from the centre, on the right edge. The
      // 1e9 stands in where d is too near zero to divide by.
      float k = std::min(std::abs(d.x) > 1e-3f ? hx / std::abs(d.x) : 1e9f,
                         std::abs(d.y) > 1e-3f ? hy / std::abs(d.y) : 1e9f);
      // Capped at 1, so a target inside the band but outside the view is pointed at where it
      // stands.
      Vector2 at = centre + d * std::min(k, 1.0f);
      const bool onSide = std::abs(std::abs(at.x - centre.x) - hx) < 1.0f;
      // Stepping off one button can land on another checked earlier, so the list is gone through
      // twice.
      for (int pass = 0; pass < 2; ++pass)
        for (RectTransform* r : keepClear) {
          if (!r || !r->gameObject()->activeInHierarchy()) continue;
          Box b = ScreenBox(*r);
          Box grown{b.x0 - half, b.y0 - half, b.x1 + half, b.y1 + half};
          if (!grown.Contains(at)) continue;
          if (onSide) {
            at.y = grown.y0 >= band.y0 ? grown.y0 : grown.y1;
          } else {
            // To the left if that is nearer and inside the band, or if the right side would leave
            // it; else to the right.
            at.x =
                (at.x - grown.x0 < grown.x1 - at.x && grown.x0 >= band.x0) || grown.x1 > band.x1 ? grown.x0 : grown.x1;
          }
        }

      // Pointers towards things in much the same direction line up along
      // the edge instead of piling up.
      const float gap = kSize * scale + 4 * scale;
      for (int tries = 0; tries < int(placed_.size()) + 1; ++tries) {
        auto clash = std::find_if(placed_.begin(), placed_.end(),
                                  [&](Vector2 q) { return std::abs(q.x - at.x) < gap && std::abs(q.y - at.y) < gap; });
        if (clash == placed_.end()) break;
        if (onSide) {
          // At scale 1 the gap is 136, so a clash at y 500 moves this pointer to 364, or up past
          // both if 364 lies below the band.
          at.y = clash->y - gap >= band.y0 ? clash->y - gap : std::max(at.y, clash->y) + gap;
        } else {
          at.x = clash->x + gap <= band.x1 ? clash->x + gap : std::min(at.x, clash->x) - gap;
        }
      }
      placed_.push_back(at);

      EdgePointer* pointer = Pointer(used++);
      // Compared before the fields below are overwritten, so the sprite is loaded only when the
      // kind or target changes or the pointer comes back on.
      if (pointer->kind != t.kind || pointer->target != t.object || !pointer->gameObject()->activeSelf()) {
        if (pointer->icon) pointer->icon->sprite = Resources::LoadSprite(IconOf(t.kind, t.item));
      }
      pointer->kind = t.kind;
      pointer->id = t.id;
      pointer->target = t.object;
      auto* rect = pointer->GetComponent<RectTransform>();
      rect->anchoredPosition = (at - middle) / scale;
      Vector2 way = p - at;
      // The floor keeps the division valid when the pointer stands on its target.
      float length = std::max(Vector2::Distance(p, at), 1e-3f);
      way = way / length;
      if (pointer->arrow) {
        // For a target straight to the right atan2 gives 0 and the turn is 180 degrees; straight
        // up it is 90 + 180 = 270.
        pointer->arrow->anchoredPosition = way * (kSize * 0.5f + 6);
        // The arrow picture points left.
        pointer->arrow->transform().localEulerAngles = {0, 0, std::atan2(way.y, way.x) * 57.29578f + 180.0f};
      }
      if (!pointer->gameObject()->activeSelf()) pointer->gameObject()->SetActive(true);
    }
  }
  // Pointers left over from a frame with more targets are switched off, not destroyed.
  for (std::size_t i = used; i < pointers_.size(); ++i)
    if (pointers_[i]->gameObject()->activeSelf()) pointers_[i]->gameObject()->SetActive(false);
}
