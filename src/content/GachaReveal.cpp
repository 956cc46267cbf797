/*
 * Builds two overlays for drawing cats: the full-screen reveal, played by a GachaAnim, and the
 * offer panel with its one-draw and ten-draw buttons. The reveal is assembled as separate hidden
 * scenes (a basket, a single cat, a board of ten) whose parts are stored in the presenter, which
 * then decides what shows. Its root stays inactive until the parts are in place, because waking
 * makes the presenter copy the icon template; the copies are laid out after that. A hook on the
 * data manager passes the drawn ids to the presenter.
 */
#include "content/GachaReveal.h"

#include <string>

#include "draw/FrameAnimation.h"
#include "draw/GachaAnim.h"
#include "draw/GachaEvent.h"
#include "draw/popGacha.h"
#include "economy/DataManager.h"
#include "platform/io/Resources.h"
#include "ui/Localized.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

// The reveal lies above the offer, so it covers the offer if both are open at once.
constexpr int kRevealOrder = 1300;
constexpr int kOfferOrder = 1120;

std::string Ui(const std::string& name) { return "Sprites/UI/" + name; }
std::string Art(const std::string& name) { return "Sprites/Gacha/" + name; }

const TextStyle kName{76, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kHint{44, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kLine{40, Palette::kCream, TextAnchor::MiddleCenter, true};
const TextStyle kBanner{64, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kOnButton{40, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kTag{28, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kIconName{28, Palette::kInk, TextAnchor::MiddleCenter, true};

// A step button: the whole screen takes the tap, a hint pulses at the bottom.
GameObject* StepButton(UIManager* ui, GameObject* parent, const std::string& name, GachaAnim* anim,
                       void (GachaAnim::*step)(), int hint) {
  // The step is a member function of the presenter, so one builder serves both buttons. The hint
  // takes no pointer hits, which lets a tap on the words reach the full-screen button under them.
  GameObject* o = Fill(parent, name);
  Picture(o, "", Color::clear());
  MakeButton(o)->onClick.AddPersistent<GachaAnim>(anim, step);
  Localized(ui, o, "Hint", At(kBottom, {0, 300}, {900, 90}), kHint, hint, {.shadow = true})->raycastTarget = false;
  o->SetActive(false);
  return o;
}

// Five grade marks in a row; the first always shows.
GameObject* Marks(GameObject* parent, const std::string& name, const Place& place, float size) {
  GameObject* row = Node(parent, name, place);
  for (int k = 0; k < 5; ++k) {
    // Centres the five marks on the middle one. With size 104 they sit at -218.4, -109.2, 0, 109.2
    // and 218.4; the factor 1.05 leaves a gap of a twentieth of a mark. At size 28 the row is
    // about 146 wide and fits the icon's 160.
    float x = (float(k) - 2.0f) * size * 1.05f;
    PictureNode(row, "Mark" + std::to_string(k), Ui("StarOn"), At(kCentre, {x, 0}, {size, size}))
        ->GetComponent<Image>()
        ->raycastTarget = false;
  }
  return row;
}

void RevealScene(UIManager* ui, GachaAnim* anim, GameObject* root) {
  // Added first, so the scenes that follow are drawn over it.
  anim->BG = Fill(root, "BG");
  Picture(anim->BG, Art("Bg"));
  anim->BG->SetActive(false);

  // The basket that shakes and bursts open.
  GameObject* scene = Node(root, "sceneAnim", At(kCentre, {0, 80}, {820, 820}));
  anim->sceneAnim = scene;
  PictureNode(scene, "Glow", Art("Glow"), At(kCentre, {0, -40}, {1000, 1000}))->GetComponent<Image>()->raycastTarget =
      false;
  GameObject* box = PictureNode(scene, "sceneSprite", "", At(kCentre, {0, 0}, {720, 720}));
  box->GetComponent<Image>()->preserveAspect = true;
  // The animation sits on the box while the sounds sit on its parent scene, so the frame events
  // below are bound across the two objects.
  auto* frames = box->AddComponent<FrameAnimation>();
  frames->image = box->GetComponent<Image>();
  frames->frames = Resources::LoadAllSprites(Art("Box"));
  // An eighth of a second for each picture, or eight pictures a second.
  frames->frameTime = 0.125f;
  auto* sounds = scene->AddComponent<GachaEvent>();
  // Each wobble creaks; the lid's jump pops.
  for (int frame : {1, 5}) {
    // An entry is a frame number with an empty event, pushed first and then bound in place through
    // back(). The entries end up in the order 1, 5, 3, so it is the number and not the position
    // that names the frame.
    frames->events.push_back({frame, {}});
    frames->events.back().second.AddPersistent<GachaEvent>(sounds, &GachaEvent::CallCrumbling);
  }
  frames->events.push_back({3, {}});
  frames->events.back().second.AddPersistent<GachaEvent>(sounds, &GachaEvent::CallPop);
  anim->sceneSprite = frames;
  // The opening pictures are kept apart from the looped ones above, for the presenter to play when
  // the basket bursts.
  anim->spGachaSceneLast = Resources::LoadAllSprites(Art("Open"));
  scene->SetActive(false);

  // The cat.
  GameObject* cat = Fill(root, "sceneCat");
  anim->sceneCat = cat;
  // Rays, glow and cat are added from back to front. Their images ignore the pointer, so none of
  // them blocks a tap.
  anim->imgRays = PictureNode(cat, "imgRays", Art("Rays"), At(kCentre, {0, 140}, {1500, 1500}))->GetComponent<Image>();
  anim->imgRays->raycastTarget = false;
  GameObject* stage = PictureNode(cat, "Stage", Art("Glow"), At(kCentre, {0, 140}, {760, 760}));
  stage->GetComponent<Image>()->raycastTarget = false;
  anim->catSprite = PictureNode(cat, "catSprite", "", At(kCentre, {0, 160}, {620, 620}))->GetComponent<Image>();
  anim->catSprite->preserveAspect = true;
  anim->catSprite->raycastTarget = false;
  anim->txtName = ShadowLabel(cat, "txtName", At(kCentre, {0, -300}, {900, 110}), kName);
  // Empty slots under the marks, so a row reads as so many stars of five.
  GameObject* slots = Marks(cat, "Slots", At(kCentre, {0, -420}, {600, 110}), 104);
  for (GameObject* slot : slots->children()) slot->GetComponent<Image>()->sprite = Resources::LoadSprite(Ui("StarOff"));
  GameObject* marks = Marks(cat, "objGradeimg", At(kCentre, {0, -420}, {600, 110}), 104);
  // Stored from left to right, so index 0 is the leftmost mark.
  for (GameObject* mark : marks->children()) anim->objGradeimg.push_back(mark);
  // The new-cat line and the piece line below share one position, so the presenter has to show at
  // most one of them.
  anim->objNew = PictureNode(cat, "objNew", Ui("CounterBg"), At(kCentre, {0, -560}, {560, 96}),
                             Color::FromRGBA8(240, 96, 130, 230));
  Localized(ui, anim->objNew, "Label", At(kCentre, {0, 0}, {540, 80}), kLine, GachaText::kNewCat, {.shadow = true});
  anim->objPiece = PictureNode(cat, "objPiece", Ui("CounterBg"), At(kCentre, {0, -560}, {940, 96}),
                               Color::FromRGBA8(90, 120, 200, 230));
  PictureNode(anim->objPiece, "Icon", Ui("Paw"), At(kLeft, {24, 0}, {64, 64}));
  Localized(ui, anim->objPiece, "Label", At(kCentre, {30, 0}, {820, 80}), kLine, GachaText::kBecamePiece,
            {.shadow = true});
  // Holds two ribbons on the same centre, the gold one slightly larger than the violet. Switching
  // the parent hides both; choosing between them is done on the children.
  anim->objBanner = Node(cat, "objBanner", At(kTop, {0, -330}, {900, 170}));
  GameObject* rare = PictureNode(anim->objBanner, "Rare", Ui("PanelHeader"), At(kCentre, {0, 0}, {760, 160}),
                                 Color::FromRGBA8(190, 150, 255));
  Localized(ui, rare, "Label", At(kCentre, {0, 10}, {520, 90}), kBanner, GachaText::kRare, {.shadow = true});
  GameObject* legend = PictureNode(anim->objBanner, "Legend", Ui("PanelHeader"), At(kCentre, {0, 0}, {860, 170}),
                                   Color::FromRGBA8(255, 214, 90));
  Localized(ui, legend, "Label", At(kCentre, {0, 10}, {600, 96}), kBanner, GachaText::kLegend, {.shadow = true});
  // Large enough to cover the whole view, and added last in the scene to lie over the cat. It
  // ignores the pointer, so taps still work during a flash.
  anim->imgFlash = PictureNode(cat, "imgFlash", "", At(kCentre, {0, 0}, {4000, 4000}))->GetComponent<Image>();
  anim->imgFlash->raycastTarget = false;
  // Five colours, indexed from 0. Their alpha climbs from 150 to 255, so a higher index also looks
  // stronger.
  anim->gradeColors = {Color::FromRGBA8(255, 246, 220, 150), Color::FromRGBA8(170, 240, 170, 190),
                       Color::FromRGBA8(140, 200, 255, 210), Color::FromRGBA8(200, 150, 255, 230),
                       Color::FromRGBA8(255, 210, 70, 255)};
  cat->SetActive(false);

  // The board of all ten.
  GameObject* result = Fill(root, "sceneResult");
  anim->sceneResult = result;
  GameObject* board = Node(result, "Board", At(kCentre, {0, 60}, {1000, 920}));
  Picture(board, Ui("PopupBg"));
  GameObject* ribbon = PictureNode(board, "Ribbon", Ui("PanelHeader"), At(kTop, {0, 56}, {700, 136}));
  Localized(ui, ribbon, "Title", At(kCentre, {0, 8}, {480, 80}), {46, Palette::kWhite}, GachaText::kBoardTitle,
            {.shadow = true});
  GameObject* icons = Node(board, "iconParent", At(kCentre, {0, -50}, {900, 780}));
  // The presenter receives only this parent, not the parts of an icon. It has to find them through
  // the children, so renaming or reordering the parts below can break it.
  anim->iconParent = icons;
  // One icon; the presenter copies it to ten: picture, marks, a tag for a
  // new cat and one for a piece, and the cat's name under it.
  GameObject* icon = PictureNode(icons, "Icon0", Ui("ListRow"), At(kTopLeft, {0, 0}, {172, 310}, kCentre));
  PictureNode(icon, "Picture", "", At(kTop, {0, -40}, {150, 150}))->GetComponent<Image>()->preserveAspect = true;
  Marks(icon, "Marks", At(kTop, {0, -200}, {160, 30}), 28);
  // Both tags are made at the same spot above the icon's top edge, so only one should show on any
  // icon.
  auto tag = [&](const std::string& name, Color color) {
    GameObject* t = PictureNode(icon, name, Ui("CounterBg"), At(kTop, {0, 18}, {168, 50}), color);
    t->GetComponent<Image>()->raycastTarget = false;
    Label(t, "Label", At(kCentre, {0, 1}, {156, 40}), kTag)->raycastTarget = false;
    return t;
  };
  tag("New", Color::FromRGBA8(240, 96, 130));
  tag("Piece", Color::FromRGBA8(90, 120, 200));
  Text* name = Label(icon, "txtName", At(kBottom, {0, 8}, {160, 64}), kIconName);
  name->raycastTarget = false;
  // Belongs to the board scene and is hidden separately, so the board can appear before it can be
  // dismissed.
  anim->btnC = PictureButton(result, "btnC", Ui("ButtonYellow"), At(kCentre, {0, -620}, {420, 140}))->gameObject();
  Localized(ui, anim->btnC, "Label", At(kCentre, {0, 4}, {380, 90}), {44, Palette::kInk}, GachaText::kOk,
            {.shadow = true});
  anim->btnC->GetComponent<Button>()->onClick.AddPersistent<GachaAnim>(anim, &GachaAnim::AllEnd);
  anim->btnC->SetActive(false);
  result->SetActive(false);

  // The step buttons come after the scenes, so an active one catches taps anywhere on them, the
  // board's OK button included.
  anim->btnA = StepButton(ui, root, "btnA", anim, &GachaAnim::BtnGachaAnimComplete, GachaText::kTapToOpen);
  anim->btnB = StepButton(ui, root, "btnB", anim, &GachaAnim::BtnGachaEnd, GachaText::kTapToGoOn);
  // Added after the full-screen step buttons; placed before them, it would lie underneath and
  // never receive a tap.
  Button* skip = PictureButton(root, "skipAll", Ui("ButtonGray"), At(kTopRight, {-40, -150}, {280, 110}));
  Localized(ui, skip->gameObject(), "Label", At(kCentre, {0, 4}, {250, 70}), {38, Palette::kWhite}, GachaText::kSkip,
            {.shadow = true});
  skip->onClick.AddPersistent<GachaAnim>(anim, &GachaAnim::BtnAllSkip);
  anim->skipAll = skip->gameObject();
  anim->skipAll->SetActive(false);
}

// Lays the ten icons out in two rows of five, once the presenter has copied them.
void LayOutIcons(GachaAnim* anim) {
  // Columns are 180 apart and icons 172 wide, which leaves a gap of 8. Icon 7 falls in column 2 of
  // the second row: x = 90 + 360 = 450, y = -160 - 340 = -500. The integer division i / 5 picks
  // the row.
  for (std::size_t i = 0; i < anim->icons.size(); ++i) {
    auto* r = anim->icons[i]->GetComponent<RectTransform>();
    r->anchoredPosition = {90 + float(i % 5) * 180, -160 - float(i / 5) * 340};
  }
}

void OfferPanel(UIManager* ui) {
  // Closed while it is built, like the other pop-ups. The UI manager keeps the popGacha component,
  // through which the panel is filled in before it opens.
  GameObject* panel = OverlayCanvas("popGacha", kOfferOrder);
  panel->SetActive(false);
  panel->AddComponent<Popup>();
  auto* offer = panel->AddComponent<popGacha>();
  ui->gachaOffer = offer;
  GameObject* dim = Fill(panel, "Dim");
  Picture(dim, "", Palette::kDim);
  // Captures nothing, so the same handler can be bound to the dim, the close button and both draw
  // buttons.
  auto close = [](UIManager& u) { u.ClosePopup(); };
  MakeButton(dim)->onClick.AddPersistent<UIManager>(ui, close);
  GameObject* body = Node(panel, "Body", At(kCentre, {0, 0}, {900, 980}));
  Picture(body, Ui("PopupBg"));
  GameObject* ribbon = PictureNode(body, "Ribbon", Ui("PanelHeader"), At(kTop, {0, 56}, {680, 136}));
  offer->txtTitle = Localized(ui, ribbon, "txtTitle", At(kCentre, {0, 8}, {460, 80}), {46, Palette::kWhite},
                              GachaText::kOfferTitle, {.shadow = true});
  const char* mains[3] = {"mainFish", "mainHeart", "mainDia"};
  // Addresses of the three fields, so the loop can store each picture in its own one.
  GameObject** fields[3] = {&offer->mainFish, &offer->mainHeart, &offer->mainDia};
  for (int k = 0; k < 3; ++k) {
    // The picture numbers for k = 0, 1, 2 are 0, 2 and 3; 1 is skipped. The three lie on the same
    // spot and start hidden, so the one that fits the offer can be switched on.
    GameObject* main = PictureNode(body, mains[k], "Sprites/Items/" + std::to_string(k == 0 ? 0 : k + 1),
                                   At(kTop, {0, -150}, {260, 260}));
    main->SetActive(false);
    *fields[k] = main;
  }
  for (int k = 0; k < 2; ++k) {
    // Pass 0 makes the single draw on the left, pass 1 the ten-draw on the right. At 360 wide and
    // 200 either side of the centre, the two leave 40 between them.
    Button* b = PictureButton(body, k == 0 ? "gachaOne" : "gachaTen", Ui(k == 0 ? "ButtonBlue" : "ButtonPink"),
                              At(kBottom, {k == 0 ? -200.0f : 200.0f, 90}, {360, 400}));
    GameObject* o = b->gameObject();
    Localized(ui, o, "Label", At(kTop, {0, -40}, {320, 70}), kOnButton, k == 0 ? 9002011 : 9002012, {.shadow = true});
    PictureNode(o, "Icon", Ui("IconDraw"), At(kCentre, {0, 20}, {130, 130}));
    Image* product = PictureNode(o, k == 0 ? "productOne" : "productTen", "", At(kBottom, {-70, 60}, {70, 70}))
                         ->GetComponent<Image>();
    Text* cost = NumberLabel(o, k == 0 ? "costOne" : "costTen", At(kBottom, {58, 60}, {170, 70}),
                             {42, Palette::kWhite, TextAnchor::MiddleLeft});
    (k == 0 ? offer->productOne : offer->productTen) = product;
    (k == 0 ? offer->costOne : offer->costTen) = cost;
    (k == 0 ? offer->gachaOne : offer->gachaTen) = b;
    // Bound by the scene: a draw closes the offer.
    b->onClick.AddPersistent<UIManager>(ui, close);
  }
  Button* shut = PictureButton(body, "BtnClose", Ui("Close"), At(kTopRight, {-22, -22}, {100, 100}));
  shut->onClick.AddPersistent<UIManager>(ui, close);
}

}  // namespace

void BuildGachaReveal(UIManager* ui) {
  GameObject* root = OverlayCanvas("gachaAnim", kRevealOrder);
  root->SetActive(false);
  auto* anim = root->AddComponent<GachaAnim>();
  // Reads the field when called, so uiPop may be set after this function has run.
  anim->reviewPrompt = [] { return UIManager::instance->uiPop; };
  RevealScene(ui, anim, root);
  ui->gachaAnim = anim;
  // Has to stay between RevealScene and LayOutIcons: earlier there would be no icon to copy, later
  // there would be no copies to place. The root remains active from here on, with its scenes
  // hidden one by one.
  root->SetActive(true);  // wakes the presenter, which copies the icons
  LayOutIcons(anim);
  // Needs the data manager to exist already. The handler keeps a plain pointer to the presenter,
  // so the reveal must live as long as draws can happen. WireEconomy sets its hooks one at a time
  // and leaves this one alone, so either may run first.
  DataManager::instance->hooks.gachaDrawn = [anim](const std::vector<int>& ids) { anim->GachaAnimPlay(ids); };
  OfferPanel(ui);
}
