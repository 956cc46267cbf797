/*
 * Builds interface objects in code by creating a node under a parent, giving it a rectangle and
 * adding the components it needs. The larger builders are put together from the smaller ones:
 * labels and picture buttons start from Node, and a scroll view from Fill and Picture. Nothing is
 * kept between calls; the caller gets a pointer into the object tree. Picture has to run before
 * MakeButton, which looks for an image to receive touches, and before aspect settings that depend
 * on the image type it picks.
 */
#include "ui/UiKit.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/ContentSizeFitter.h"
#include "platform/render/ui/LayoutElement.h"
#include "platform/render/ui/RectMask2D.h"
#include "platform/render/ui/VerticalLayoutGroup.h"
#include "ui/ScrollList.h"
#include "ui/TextShadow.h"

namespace UiKit {

GameObject* Node(GameObject* parent, const std::string& name, const Place& place) {
  GameObject* o = GameObject::Create(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  // A negative pivot x means none was given, and only x is tested. An element at kTop then gets
  // pivot {0.5, 1}, so pos {0, -20} puts its top edge 20 below the parent's.
  Vector2 pivot = place.pivot.x < 0 ? place.anchor : place.pivot;
  r->Set(place.anchor, pivot, place.pos, place.size);
  return o;
}

GameObject* Fill(GameObject* parent, const std::string& name, float left, float bottom, float right, float top) {
  GameObject* o = GameObject::Create(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->pivot = {0.5f, 0.5f};
  // With left 10 and right 30 the centre shifts by -10 and the width is the parent's less 40,
  // which leaves just those margins.
  r->anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  r->sizeDelta = {-(left + right), -(bottom + top)};
  return o;
}

GameObject* OverlayCanvas(const std::string& name, int sortingOrder) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<RectTransform>();
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return o;
}

Canvas* Layer(GameObject* node, int sortingOrder) {
  auto* canvas = node->AddComponent<Canvas>();
  // Set together with the order, so that this nested canvas is sorted by its own number.
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

Image* Picture(GameObject* node, const std::string& sprite, Color color) {
  auto* image = node->AddComponent<Image>();
  image->color = color;
  if (!sprite.empty()) {
    image->sprite = Resources::LoadSprite(sprite);
    // A failed load is only logged. The image is still returned, without a sprite and with its
    // type unchanged.
    if (!image->sprite) Log::Warning("wrong path " + sprite);
  }
  if (image->sprite) {
    Vector4 b = image->sprite->border;
    // One border above zero is enough for slicing. PictureNode and PictureButton read this type
    // afterwards.
    if (b.x + b.y + b.z + b.w > 0) image->type = Image::Type::Sliced;
  }
  return image;
}

GameObject* PictureNode(GameObject* parent, const std::string& name, const std::string& sprite, const Place& place,
                        Color color) {
  GameObject* o = Node(parent, name, place);
  Image* image = Picture(o, sprite, color);
  // Decoration must not catch touches meant for a button beneath it; MakeButton turns this on
  // again for its own node.
  image->raycastTarget = false;
  // Sliced pictures have to stretch to their box, and a plain colour block has no proportions to
  // keep.
  image->preserveAspect = image->type == Image::Type::Simple && !sprite.empty();
  return o;
}

Text* Label(GameObject* parent, const std::string& name, const Place& place, const TextStyle& style,
            const std::string& text) {
  GameObject* o = Node(parent, name, place);
  auto* label = o->AddComponent<Text>();
  label->font = style.bold ? "NanumSquareRoundB" : "NanumSquareRoundR";
  label->fontSize = style.size;
  label->color = style.color;
  label->alignment = style.alignment;
  label->text = text;
  // Long words in the other language shrink rather than spill.
  label->resizeTextForBestFit = true;
  label->resizeTextMaxSize = style.size;
  // Six tenths of the size, so 40 may shrink to 24. Multiplying first matters, as 6 / 10 in
  // integers is 0.
  label->resizeTextMinSize = style.size * 6 / 10;
  return label;
}

Text* NumberLabel(GameObject* parent, const std::string& name, const Place& place, const TextStyle& style,
                  const std::string& text) {
  Text* label = Label(parent, name, place, style, text);
  label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  // Lowers the floor that Label has just set, so it must come after that call.
  label->resizeTextMinSize = 1;
  return label;
}

Text* ShadowLabel(GameObject* parent, const std::string& name, const Place& place, const TextStyle& style,
                  const std::string& text) {
  TextStyle shadow = style;
  shadow.color = Palette::kShadow;
  Place below = place;
  below.pos = {place.pos.x + 2, place.pos.y - 4};
  // The shadow is created first, which makes it the earlier sibling and puts it behind the label.
  Text* back = Label(parent, name + "Shadow", below, shadow, text);
  Text* front = Label(parent, name, place, style, text);
  // The shadow follows the label's text.
  back->gameObject()->AddComponent<TextShadow>()->source = front;
  return front;
}

Button* MakeButton(GameObject* node) {
  if (auto* image = node->GetComponent<Image>()) image->raycastTarget = true;
  auto* button = node->AddComponent<Button>();
  button->pressedColor = Color::FromRGBA8(225, 215, 205);
  button->disabledColor = Color::FromRGBA8(205, 200, 196, 255);
  return button;
}

Button* PictureButton(GameObject* parent, const std::string& name, const std::string& sprite, const Place& place,
                      const std::string& icon, float iconSize) {
  GameObject* o = Node(parent, name, place);
  Image* image = Picture(o, sprite);
  if (image->type == Image::Type::Simple) image->preserveAspect = true;
  if (!icon.empty()) {
    // Without a given size the icon takes 62% of the shorter side: 62 on a 200 x 100 button.
    float s = iconSize > 0 ? iconSize : std::min(place.size.x, place.size.y) * 0.62f;
    PictureNode(o, "Icon", icon, At(kCentre, {0, 4}, {s, s}));
  }
  return MakeButton(o);
}

GameObject* ScrollView(GameObject* parent, const std::string& name, float spacing) {
  GameObject* view = Fill(parent, name);
  // Clear, but it takes the drags that start between rows.
  Picture(view, "", Color{1, 1, 1, 0});
  view->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content", view);
  auto* rect = content->AddComponent<RectTransform>();
  // Pinned to the view's top edge at full width with the pivot on top, so added rows extend the
  // content downwards.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, 0};
  auto* stack = content->AddComponent<VerticalLayoutGroup>();
  stack->spacing = spacing;
  stack->childAlignment = TextAnchor::UpperCenter;
  stack->childControlWidth = false;
  stack->childForceExpandWidth = false;
  stack->childForceExpandHeight = false;
  // Keeps the content as tall as its stacked rows, which gives the list its scrolling length.
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  view->AddComponent<ScrollList>()->content = rect;
  return content;
}

void StackHeight(GameObject* node, float height) {
  // An existing element is reused, so calling this again just changes the height.
  auto* element = node->GetComponent<LayoutElement>();
  if (!element) element = node->AddComponent<LayoutElement>();
  element->preferredHeight = height;
}

}  // namespace UiKit
