/*
 * Builds the twelve care games as hidden panels under the camera, with the request bubble that
 * leads to them, and hands them to DutyManager as one ordered list. Each builder first calls
 * MakeGame for the root, the board and the front, then fills in the fields of the game component
 * while the root is still inactive. Nine panel games share one completion panel; the last three
 * each get their own, with an exit button. Pictures are placed in world units, while anything
 * inside a WorldCanvas is in interface pixels.
 */
#include "content/MiniGameScenes.h"

#include <cmath>
#include <string>
#include <vector>

#include "duties/DutyManager.h"
#include "duties/FitToView.h"
#include "duties/ReadyDuty.h"
#include "duties/minigames/CursorDrag.h"
#include "duties/minigames/CursorGarbageDrag.h"
#include "duties/minigames/FoodPiece.h"
#include "duties/minigames/MGCanOpenTouch.h"
#include "duties/minigames/MGCatTouch.h"
#include "duties/minigames/MGComb.h"
#include "duties/minigames/MGDD.h"
#include "duties/minigames/MGDrag.h"
#include "duties/minigames/MGDragAndDrop.h"
#include "duties/minigames/MGGarbageDrag.h"
#include "duties/minigames/MGPush.h"
#include "duties/minigames/MGSwipe.h"
#include "duties/minigames/MGSwipeDirt.h"
#include "duties/minigames/MGTouch.h"
#include "duties/minigames/MGTrash.h"
#include "duties/minigames/MGWait.h"
#include "duties/minigames/MGWaitGol.h"
#include "duties/minigames/MiniGameComplete.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/io/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderHitTest.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/Localized.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

// The games are laid out in world units for the fully zoomed-out view
// (camera size 19: 38 units high, at least 17.5 across on a phone).
constexpr float kLayoutSize = 19.0f;
// Interface pixels of the 1080 x 2340 layout in world units at that size.
constexpr float kUiPixel = 2.0f * kLayoutSize / 2340.0f;

// Drawing orders, above everything in the garden.
constexpr int kBackdropOrder = 2000;
// The gaps between these orders are in use: cushions and the floor go one below the pictures, and
// the falling food five above them, still behind the bowl at kOverOrder. The hint is above the
// cursor, so a finger at the top of the card does not cover the text.
constexpr int kCardOrder = 2001;
constexpr int kPictureOrder = 2010;
constexpr int kOverOrder = 2020;
constexpr int kCursorOrder = 2050;
constexpr int kTextOrder = 2060;
// Cursors are drawn a little larger than the things they touch, to read at
// phone size under a finger.
constexpr float kCursorScale = 1.3f;
// The exit button takes this order plus one, so it stays visible and pressable over an open
// completion.
constexpr int kCompleteOrder = 2100;
// Over the garden's ready bubbles.
constexpr int kRequestBubbleOrder = 195;

const TextStyle kHint{54, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kAmount{80, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kTitle{50, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kOnButton{44, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kOnYellow{44, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kLeftToday{30, Palette::kInk, TextAnchor::MiddleCenter, false};

std::string Art(const std::string& name) { return "Sprites/MiniGames/" + name; }

// The position and the scale are relative to the parent, and the scale passes on to the children.
// Depth keeps a scale of 1.
GameObject* Make(const std::string& name, GameObject* parent, Vector3 at = {}, float scale = 1.0f) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform.localPosition = at;
  o->transform.localScale = {scale, scale, 1.0f};
  return o;
}

SpriteRenderer* Pic(GameObject* o, const std::string& sprite, int order) {
  auto* picture = o->AddComponent<SpriteRenderer>();
  picture->sprite = sprite.empty() ? nullptr : Resources::LoadSprite(sprite);
  picture->sortingOrder = order;
  return picture;
}

GameObject* PicNode(const std::string& name, GameObject* parent, const std::string& sprite, Vector3 at, int order,
                    float scale = 1.0f) {
  GameObject* o = Make(name, parent, at, scale);
  Pic(o, sprite, order);
  return o;
}

// Frames("Bowl", 6) loads Bowl/0 to Bowl/5. A picture that fails to load still takes its slot as
// null, so an index always means the same stage.
std::vector<Sprite*> Frames(const std::string& set, int count) {
  std::vector<Sprite*> frames;
  for (int i = 0; i < count; ++i) frames.push_back(Resources::LoadSprite(Art(set + "/" + std::to_string(i))));
  return frames;
}

// A world-space interface layer of the game, in interface pixels.
GameObject* WorldCanvas(GameObject* parent, const std::string& name, Vector3 at, Vector2 size, int order) {
  // The scale turns interface pixels into world units: 38 / 2340 is about 0.0162, so the 940-pixel
  // hint is about 15.3 units wide and fits the 17.5 units of a phone. Sizes and offsets inside the
  // canvas stay in pixels; only the canvas's own position is in world units.
  GameObject* o = Make(name, parent, at, kUiPixel);
  o->AddComponent<RectTransform>()->Set(kCentre, kCentre, {}, size);
  auto* canvas = o->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = order;
  return o;
}

// The one-line hint over the card.
void Hint(UIManager* ui, GameObject* board, int textId) {
  GameObject* canvas = WorldCanvas(board, "Hint", {0.0f, 10.6f, 0.0f}, {940, 150}, kTextOrder);
  PictureNode(canvas, "Ribbon", "Sprites/UI/ListRow", At(kCentre, {}, {940, 150}));
  Localized(ui, canvas, "txtHint", At(kCentre, {0, 4}, {880, 120}), kHint, textId);
}

// The completion panel: the rolled reward, a claim and a doubled claim.
GameObject* CompletionPanel(UIManager* ui, GameObject* parent, const std::string& name) {
  // The game places its completion at scale one: the interface layer is a
  // child, at the scale of interface pixels.
  GameObject* panel = Make(name, parent);
  // Hidden while it is being filled, so MiniGameComplete does not wake with empty fields. It is
  // returned hidden, and the caller decides whether to switch it on.
  panel->SetActive(false);
  auto* complete = panel->AddComponent<MiniGameComplete>();
  GameObject* layer = WorldCanvas(panel, "Canvas", {0.0f, 0.0f, 0.0f}, {900, 1000}, kCompleteOrder);
  GameObject* body = PictureNode(layer, "Body", "Sprites/UI/PopupBg", At(kCentre, {0, -20}, {860, 900}));
  GameObject* ribbon = PictureNode(body, "Ribbon", "Sprites/UI/PanelHeader", At(kTop, {0, 56}, {700, 136}));
  complete->title = ShadowLabel(ribbon, "title", At(kCentre, {0, 8}, {560, 90}), kTitle);
  PictureNode(body, "Sparkle", "Sprites/UI/Sparkle", At(kTop, {-250, -220}, {90, 90}));
  PictureNode(body, "Sparkle2", "Sprites/UI/Sparkle", At(kTop, {10, -400}, {60, 60}));
  GameObject* icon = PictureNode(body, "imgProduct", "Sprites/Items/2", At(kTop, {-120, -310}, {220, 220}));
  complete->imgProduct = icon->GetComponent<Image>();
  complete->txtProduct = Label(body, "txtProduct", At(kTop, {160, -310}, {300, 140}), kAmount, "100");

  Button* ok = PictureButton(body, "btnOK", "Sprites/UI/Button", At(kBottom, {-200, 80}, {360, 150}));
  Localized(ui, ok->gameObject(), "Label", At(kCentre, {0, 4}, {320, 90}), kOnButton, MiniGameText::kClaim);
  ok->onClick.AddPersistent<MiniGameComplete>(complete, &MiniGameComplete::BtnOK);
  complete->btnOK = ok;
  Button* ad = PictureButton(body, "btnAD", "Sprites/UI/ButtonYellow", At(kBottom, {200, 80}, {360, 150}));
  PictureNode(ad->gameObject(), "Icon", "Sprites/UI/IconDouble", At(kLeft, {40, 4}, {96, 96}));
  Label(ad->gameObject(), "Label", At(kCentre, {44, 20}, {220, 70}), kOnYellow, "x2");
  // The doubled claims left today, or when they come back.
  complete->txtADLeft = Label(ad->gameObject(), "txtADLeft", At(kCentre, {44, -40}, {220, 44}), kLeftToday);
  ad->onClick.AddPersistent<MiniGameComplete>(complete, &MiniGameComplete::BtnAD);
  complete->btnAD = ad;
  return panel;
}

struct Panel {
  GameObject* root;
  GameObject* board;  // child 0: the card and the game's pictures
  GameObject* front;  // child 1: the completion
};

// A game's panel in front of the camera: a dimmed garden that takes every
// touch, the card, the hint.
template <class T>
T* MakeGame(Panel& panel, GameObject& camera, UIManager* ui, const char* name, int hintId) {
  // Inactive from the start and left so on return: the game component added below must not wake
  // until its builder has set the pictures, the cursor and the completion.
  GameObject* root = GameObject::Create(name, &camera);
  root->SetActive(false);
  root->transform.localPosition = {0.0f, 0.0f, 10.0f};
  auto* fit = root->AddComponent<FitToView>();
  // Every position in the builders assumes a view 38 units high, whatever the garden's zoom is, so
  // the fitter needs both the camera and the size the layout was drawn for.
  fit->view = camera.GetComponent<Camera>();
  fit->layoutSize = kLayoutSize;
  // About the size of the backdrop: 6000 by 3200 pixels come to roughly 97.4 by 52 units. If one
  // changes, change the other, or the dimmed area and the area that takes presses drift apart.
  root->AddComponent<PointerTarget>()->size = {96.0f, 51.0f};
  panel.root = root;
  // The board has to be made before the front, because their places as child 0 and child 1 come
  // from the order of these two calls.
  panel.board = Make("Board", root);
  panel.front = Make("Front", root);
  // The dimmed garden behind the card takes every touch on the screen.
  GameObject* backdrop = WorldCanvas(panel.board, "Backdrop", {}, {6000, 3200}, kBackdropOrder);
  Picture(Fill(backdrop, "Dim"), "", Palette::kDim);
  PicNode("Card", panel.board, Art("Card"), {0.0f, 0.5f, 0.0f}, kCardOrder);
  Hint(ui, panel.board, hintId);
  T* game = root->AddComponent<T>();
  return game;
}

SpriteRenderer* MainPicture(MiniGame* game, GameObject* board, const std::string& sprite, Vector3 at, float scale) {
  GameObject* o = PicNode("sprMain", board, sprite, at, kPictureOrder, scale);
  game->sprMain = o->GetComponent<SpriteRenderer>();
  return game->sprMain;
}

// The cursor: a picture that follows the finger, out of the way of presses.
GameObject* Cursor(MiniGame* game, GameObject* parent, const std::string& sprite, Vector3 at, float scale = 1.0f) {
  GameObject* o = PicNode("cursor", parent, sprite, at, kCursorOrder, scale);
  o->layer = Physics2D::IgnoreRaycastLayer;
  game->cursor = o;
  return o;
}

// The duty cat's seat: the games that show the cat set its sit loop here.
void CatSeat(MiniGame* game, GameObject* board, float y = -1.5f) {
  // One order below the cat and 0.3 lower, so the cat appears to sit on it. With the default y of
  // -1.5 the cushion is at -1.8.
  PicNode("Cushion", board, Art("Cushion"), {0.0f, y - 0.3f, 0.0f}, kPictureOrder - 1);
  MainPicture(game, board, "CatAnim/Sits/1000000sit/0", {0.0f, y, 0.0f}, 4.5f);
}

// Something a dragging hand meets: tagged, and out of the way of presses.
void Touchable(GameObject* o, const char* tag) {
  // The tag tells the things a hand can meet apart: the drag games use "Target" for what is picked
  // up and "Trash" for where it is brought. The layer only hides the object from presses; its
  // collider still meets the hand.
  o->tag = tag;
  o->layer = Physics2D::IgnoreRaycastLayer;
}

// The hand of a drag game with its two pictures (set/0 carrying, set/1
// empty) and the trigger with which it meets things: a round paw that the
// game stretches down to the finger.
GameObject* DragHand(MiniGame* game, GameObject* board, const std::string& set, std::vector<Sprite*>& pictures,
                     Vector3 at) {
  // The vector is the game's own, passed by reference, so the game can swap the two pictures
  // later. The hand starts with picture 1, the empty one.
  pictures = Frames(set, 2);
  GameObject* hand = Cursor(game, board, Art(set + "/1"), at, kCursorScale);
  auto* touch = hand->AddComponent<CapsuleCollider2D>();
  touch->isTrigger = true;
  // Equal sides make the capsule a circle of radius 0.6, or 0.78 on the board after the cursor
  // scale of 1.3. It therefore meets a target of radius 1.6 once their centres are less than about
  // 2.4 apart.
  touch->size = {1.2f, 1.2f};
  return hand;
}

// Nothing is copied here: all nine panel games hold the same pointer, so a change made to that
// object itself shows in every one of them.
void PanelFrame(MiniGame* game, GameObject* completeTemplate) { game->complete = completeTemplate; }

// The plain frame's completion (paid like the panel's) and its exit button.
void PlainFrame(MiniGame* game, const Panel& panel, UIManager* ui) {
  // Unlike the shared panel, this completion belongs to one game. It lives under the game's front
  // and stays hidden, as CompletionPanel returned it.
  game->complete = CompletionPanel(ui, panel.front, "complete");
  // The button is 150 pixels, about 2.4 units, so its right edge is near 7.4, inside the 8.75
  // units from the middle to the side of a phone.
  GameObject* exit = WorldCanvas(panel.front, "btnEXIT", {6.2f, 11.8f, 0.0f}, {150, 150}, kCompleteOrder + 1);
  Button* close = PictureButton(exit, "Button", "Sprites/UI/Close", At(kCentre, {}, {150, 150}));
  close->onClick.AddPersistent<MiniGame>(game, &MiniGame::BtnEXIT);
  // Starts hidden; the game holds it in btnEXIT and can show it when leaving is allowed.
  exit->SetActive(false);
  game->btnEXIT = exit;
}

// ---- The twelve games -------------------------------------------------------

// A panel game whose main picture goes through the stages of a set, with the
// cursor given.
template <class T>
T* StagedGame(Panel& p, GameObject& camera, UIManager* ui, const char* name, int hintId, GameObject* done,
              const std::string& set, int stages, const std::string& cursor, Vector3 cursorAt = {}) {
  auto* game = MakeGame<T>(p, camera, ui, name, hintId);
  PanelFrame(game, done);
  game->itemAnimArr = Frames(set, stages);
  // The window is centred on the card, which is itself at 0.5; the other sets sit one unit lower.
  // The choice is made by the set's name, so renaming the folder moves the picture.
  MainPicture(game, p.board, Art(set + "/0"), {0.0f, set == "Window" ? 0.5f : -0.5f, 0.0f}, 1.0f);
  Cursor(game, p.board, Art(cursor), cursorAt, kCursorScale);
  return game;
}

GameObject* TouchGame(GameObject& camera, UIManager* ui, GameObject* done) {
  Panel p{};
  // The returned game is not needed: StagedGame has set all its fields, and the component lives on
  // p.root, which is what the manager's list takes.
  StagedGame<MGTouch>(p, camera, ui, "MGTouch", MiniGameText::kTouch, done, "Bowl", 6, "Hand");
  return p.root;
}

GameObject* CanOpen(GameObject& camera, UIManager* ui, GameObject* done) {
  Panel p{};
  StagedGame<MGCanOpenTouch>(p, camera, ui, "MGCanOpenTouch", MiniGameText::kCanOpen, done, "Can", 3, "Hand");
  return p.root;
}

GameObject* CatTouch(GameObject& camera, UIManager* ui, GameObject* done) {
  Panel p{};
  auto* game = MakeGame<MGCatTouch>(p, camera, ui, "MGCatTouch", MiniGameText::kCatTouch);
  PanelFrame(game, done);
  CatSeat(game, p.board);
  Cursor(game, p.board, Art("Heart"), {}, kCursorScale);
  return p.root;
}

GameObject* Comb(GameObject& camera, UIManager* ui, GameObject* done) {
  Panel p{};
  auto* game = MakeGame<MGComb>(p, camera, ui, "MGComb", MiniGameText::kComb);
  PanelFrame(game, done);
  CatSeat(game, p.board);
  // The frames and the renderer that shows them go together. The cursor below starts on Comb/0,
  // the first entry of this list.
  game->cursorArr = Frames("Comb", 4);
  game->sprCursor =
      Cursor(game, p.board, Art("Comb/0"), {3.5f, -6.0f, 0.0f}, kCursorScale)->GetComponent<SpriteRenderer>();
  return p.root;
}

GameObject* Swipe(GameObject& camera, UIManager* ui, GameObject* done) {
  Panel p{};
  StagedGame<MGSwipe>(p, camera, ui, "MGSwipe", MiniGameText::kSwipe, done, "Window", 6, "Cloth", {3.5f, -7.0f, 0.0f});
  return p.root;
}

GameObject* SwipeDirt(GameObject& camera, UIManager* ui, GameObject* done) {
  Panel p{};
  auto* game = MakeGame<MGSwipeDirt>(p, camera, ui, "MGSwipeDirt", MiniGameText::kSwipeDirt);
  PanelFrame(game, done);
  MainPicture(game, p.board, Art("Mat"), {0.0f, 0.0f, 0.0f}, 1.0f);
  const Vector3 spots[5] = {{-2.6f, 1.6f, 0}, {2.4f, 2.0f, 0}, {0.2f, -0.2f, 0}, {-2.0f, -2.2f, 0}, {2.6f, -1.8f, 0}};
  // One list gives both picture and place: patch i uses Dirt/i and spots[i], so adding a patch
  // means adding a picture, a spot and one to the loop's limit.
  for (int i = 0; i < 5; ++i)
    game->Dirts.push_back(
        PicNode("Dirt" + std::to_string(i), p.board, Art("Dirt/" + std::to_string(i)), spots[i], kOverOrder));
  Cursor(game, p.board, Art("Sponge"), {3.5f, -6.0f, 0.0f}, kCursorScale);
  return p.root;
}

GameObject* DragAndDrop(GameObject& camera, UIManager* ui, GameObject* done) {
  Panel p{};
  auto* game = MakeGame<MGDragAndDrop>(p, camera, ui, "MGDragAndDrop", MiniGameText::kDragAndDrop);
  PanelFrame(game, done);
  game->itemAnimArr = Frames("Litter", 4);
  // The box carries the press area and the picture is its child, so the picture can be changed or
  // moved while the place to press stays where it is.
  GameObject* box = Make("MGDD", p.board, {-3.2f, 2.6f, 0.0f});
  Pic(box, "", kPictureOrder);
  game->sprMain = PicNode("sprMain", box, Art("Litter/0"), {}, kPictureOrder)->GetComponent<SpriteRenderer>();
  // Covers x from -6.0 to -0.4 and y from 0.6 to 4.6 on the board, well clear of the bin's zone at
  // the lower right.
  box->AddComponent<PointerTarget>()->size = {5.6f, 4.0f};
  box->AddComponent<MGDD>()->mgdragAndDrop = game;

  GameObject* bin = PicNode("MGTrash", p.board, Art("Bin"), {3.0f, -4.2f, 0.0f}, kPictureOrder);
  bin->layer = Physics2D::IgnoreRaycastLayer;
  auto* zone = bin->AddComponent<BoxCollider2D>();
  zone->size = {3.2f, 3.6f};
  // Raises the zone from the picture's centre towards the bin's opening: on the board it runs from
  // -5.6 to -2.0 in height.
  zone->offset = {0.0f, 0.4f};
  bin->AddComponent<MGTrash>()->mgdragAndDrop = game;

  game->spcursorArr = Frames("Scoop", 2);
  GameObject* hand = Cursor(game, p.board, Art("Scoop/1"), {0.0f, -1.0f, 0.0f}, kCursorScale);
  game->sprCursor = hand->GetComponent<SpriteRenderer>();
  auto* col = hand->AddComponent<CapsuleCollider2D>();
  col->isTrigger = true;
  col->size = {1.2f, 1.6f};
  // Off at first, so passing over the bin with the scoop has no effect. The game gets the collider
  // in col to switch it on.
  col->SetEnabled(false);
  game->col = col;
  return p.root;
}

GameObject* Wait(GameObject& camera, UIManager* ui, GameObject* done) {
  Panel p{};
  auto* game = MakeGame<MGWait>(p, camera, ui, "MGWait", MiniGameText::kWait);
  PanelFrame(game, done);
  CatSeat(game, p.board);
  PicNode("Zzz", p.board, Art("Zzz"), {2.6f, 3.2f, 0.0f}, kOverOrder);
  return p.root;
}

GameObject* WaitGol(GameObject& camera, UIManager* ui, GameObject* done) {
  Panel p{};
  auto* game = MakeGame<MGWaitGol>(p, camera, ui, "MGWaitGol", MiniGameText::kWaitGol);
  PanelFrame(game, done);
  CatSeat(game, p.board);
  // Eight notes and hearts in an arc over the cat, left to right.
  for (int i = 0; i < MGWaitGol::kShown; ++i) {
    // Spreads the pictures evenly from 0.95 to 0.05 of a half circle, so the first is at about x =
    // -4.9, y = 1.9, the last mirrors it on the right, and the middle pair reaches about y = 5.7.
    // kShown must be at least 2, or the division is by zero.
    float a = 3.14159265f * (0.95f - 0.9f * float(i) / float(MGWaitGol::kShown - 1));
    Vector3 at{5.0f * std::cos(a), 1.2f + 4.6f * std::sin(a), 0.0f};
    std::string art = i % 2 == 0 ? Art("Heart") : Art("Note");
    game->objgol.push_back(PicNode("objgol" + std::to_string(i), p.board, art, at, kOverOrder, 0.8f));
  }
  return p.root;
}

GameObject* Drag(GameObject& camera, UIManager* ui) {
  Panel p{};
  auto* game = MakeGame<MGDrag>(p, camera, ui, "MGDrag", MiniGameText::kDrag);
  PlainFrame(game, p, ui);
  game->itemAnimArr = Frames("Bucket", 4);
  // The collider and the tag are on this node and the picture on a child, so changing the bucket's
  // stage leaves the area the hand must touch as it is.
  GameObject* bucket = Make("Bucket", p.board, {-3.0f, 3.0f, 0.0f});
  Touchable(bucket, "Target");
  bucket->AddComponent<CircleCollider2D>()->radius = 1.6f;
  game->sprMain = PicNode("sprMain", bucket, Art("Bucket/0"), {}, kPictureOrder)->GetComponent<SpriteRenderer>();

  GameObject* plate = Make("Plate", p.board, {2.4f, -4.6f, 0.0f});
  Touchable(plate, "Trash");
  plate->AddComponent<CircleCollider2D>()->radius = 1.6f;
  PicNode("Picture", plate, Art("Plate"), {}, kPictureOrder);

  // Starts about 4.6 units from the bucket and 4.7 from the plate, beyond the 2.4 at which the
  // hand touches them, so nothing is met before the player moves.
  GameObject* hand = DragHand(game, p.board, "FishHand", game->spcursorArr, {0.0f, -0.5f, 0.0f});
  hand->AddComponent<CursorDrag>()->mgdrag = game;
  return p.root;
}

GameObject* GarbageDrag(GameObject& camera, UIManager* ui) {
  Panel p{};
  auto* game = MakeGame<MGGarbageDrag>(p, camera, ui, "MGGarbageDrag", MiniGameText::kGarbageDrag);
  PlainFrame(game, p, ui);
  PicNode("Floor", p.board, Art("Floor"), {0.0f, 0.0f, 0.0f}, kPictureOrder - 1);
  const Vector3 spots[4] = {{-3.6f, 3.6f, 0}, {3.2f, 4.4f, 0}, {-2.8f, -1.4f, 0}, {3.6f, 0.6f, 0}};
  // spots has four entries, so kPieces must not be greater than four; raising it needs a new spot
  // and a new picture.
  for (int i = 0; i < MGGarbageDrag::kPieces; ++i) {
    GameObject* piece =
        PicNode("garbage" + std::to_string(i), p.board, Art("Garbage/" + std::to_string(i)), spots[i], kPictureOrder);
    Touchable(piece, "Target");
    piece->AddComponent<CircleCollider2D>()->radius = 0.9f;
    game->garbageArr.push_back(piece);
  }
  GameObject* bin = PicNode("Bin", p.board, Art("Bin"), {0.0f, -5.6f, 0.0f}, kPictureOrder);
  Touchable(bin, "Trash");
  auto* zone = bin->AddComponent<BoxCollider2D>();
  zone->size = {3.0f, 3.4f};
  zone->offset = {0.0f, 0.4f};

  GameObject* hand = DragHand(game, p.board, "Grab", game->spcursorArr, {0.0f, -1.5f, 0.0f});
  // In this game the main picture is the hand itself, not something lying on the board, so sprMain
  // and cursor refer to the same object.
  game->sprMain = hand->GetComponent<SpriteRenderer>();
  hand->AddComponent<CursorGarbageDrag>()->mgGardrag = game;
  return p.root;
}

GameObject* Push(GameObject& camera, UIManager* ui) {
  Panel p{};
  auto* game = MakeGame<MGPush>(p, camera, ui, "MGPush", MiniGameText::kPush);
  PlainFrame(game, p, ui);
  PicNode("Dispenser", p.board, Art("Dispenser"), {0.0f, 3.4f, 0.0f}, kPictureOrder);
  PicNode("Bowl", p.board, Art("FoodBowl"), {0.0f, -4.2f, 0.0f}, kOverOrder);
  // Only the transform is kept, as the point where food appears, just below the dispenser. The
  // pointer is good for as long as the board's node lives.
  game->spout = &Make("spout", p.board, {0.0f, 0.6f, 0.0f})->transform;
  // Kept with the templates, not on the board, so no piece shows before the first push. Its order
  // of 2015 puts it in front of the dispenser and behind the bowl.
  GameObject* food = PicNode("food", Scene::Current().Templates(), Art("Kibble"), {}, kPictureOrder + 5);
  // Just above the bowl's centre at -4.2, so that pieces come to rest inside it. Move the two
  // together.
  food->AddComponent<FoodPiece>()->restY = -4.0f;
  game->food = food;
  return p.root;
}

// The request bubble: a press opens the cat's care request.
GameObject* RequestBubble() {
  GameObject* bubble = GameObject::Create("preDuty", Scene::Current().Templates());
  Pic(bubble, "Sprites/UI/RequestBubble", kRequestBubbleOrder);
  auto* area = bubble->AddComponent<CircleCollider2D>();
  area->radius = 0.5f;
  // With the radius of 0.5 the press area runs from 0.05 to 1.05 above the origin, so the bubble
  // is positioned by its foot, not by its middle.
  area->offset = {0.0f, 0.55f};
  bubble->AddComponent<ReadyDuty>();
  return bubble;
}

}  // namespace

void BuildMiniGames(GameObject& camera, UIManager* ui) {
  auto* duties = GameObject::Create("DutyManager")->AddComponent<DutyManager>();
  duties->preDuty = RequestBubble();
  GameObject* done = CompletionPanel(ui, Scene::Current().Templates(), "complete");
  // CompletionPanel returns it hidden. This shared one is switched on only now, with its fields
  // set, while the plain games' own completions stay off.
  done->SetActive(true);
  // The position in this list is the game's number: 0 to 8 are the panel games and 9 to 11 the
  // plain ones. Add new games at the end, since reordering changes which game a number opens.
  duties->dutyArr = {TouchGame(camera, ui, done),   CanOpen(camera, ui, done),
                     CatTouch(camera, ui, done),    Comb(camera, ui, done),
                     Swipe(camera, ui, done),       SwipeDirt(camera, ui, done),
                     DragAndDrop(camera, ui, done), Wait(camera, ui, done),
                     WaitGol(camera, ui, done),     Drag(camera, ui),
                     GarbageDrag(camera, ui),       Push(camera, ui)};
  // The manager is looked up when the function is called, not now, so nothing is captured that
  // could go stale; it does need a live DutyManager at that moment.
  if (ui) ui->leaveActivity = [] { return DutyManager::instance->LeaveGame(); };
}
