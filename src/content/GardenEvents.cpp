/*
 * Adds the garden's notices on top of a scene that is already built: pointers to things out of
 * view, a short refusal line, the welcome panel, the language question and the view's glide to new
 * cats and buildings. Each builder makes an overlay canvas, fills the fields of the component that
 * runs it and leaves callbacks behind, so most of the work happens later, when those callbacks
 * fire. The callbacks read the managers through their static instances. BuildGardenEvents ties it
 * together and wraps the game's own start and build callbacks instead of dropping them. It has to
 * run after the HUD, the garden and the draw reveal, because it looks up their objects once and
 * keeps the pointers.
 */
#include "content/GardenEvents.h"

#include <string>

#include "draw/GachaAnim.h"
#include "duties/RegenDuty.h"
#include "economy/DataManager.h"
#include "economy/GameManager.h"
#include "field/Building.h"
#include "field/PlayManager.h"
#include "field/cats/Cat.h"
#include "field/drops/RegenItem.h"
#include "field/edit/EditManager.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "ui/EdgePointers.h"
#include "ui/LanguagePrompt.h"
#include "ui/Localized.h"
#include "ui/NotEnoughNotice.h"
#include "ui/Popup.h"
#include "ui/PopupInfo.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"
#include "ui/WelcomeBack.h"

using namespace UiKit;

namespace {

std::string Ui(const std::string& name) { return "Sprites/UI/" + name; }
std::string ItemIcon(int item) { return "Sprites/Items/" + std::to_string(item); }

// Over the HUD, under every panel; the refusal line over the panels; the
// first launch's question over the guide.
constexpr int kPointerOrder = 50;
constexpr int kWelcomeOrder = 1100;
constexpr int kPromptOrder = 1300;
constexpr int kNotEnoughOrder = 1450;

const TextStyle kTitle{46, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kBody{38, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kSoft{34, Palette::kSoftInk, TextAnchor::MiddleCenter, false};
const TextStyle kAmount{44, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kOnButton{38, Palette::kWhite, TextAnchor::MiddleCenter, true};
const TextStyle kOnYellow{38, Palette::kInk, TextAnchor::MiddleCenter, true};
const TextStyle kOnGarden{34, Palette::kWhite, TextAnchor::MiddleCenter, true};

// Null counts as not shown, so callers can pass optional panels directly. Only the object's own
// flag is read, so a panel under an inactive parent still counts as shown.
bool Shown(const GameObject* o) { return o && o->activeSelf(); }

// Anything over the garden hides the pointers.
bool GardenCovered() {
  UIManager* ui = UIManager::instance;
  // Until the tutorial has ended the garden counts as covered, whatever is open, so no pointer
  // competes with the guide.
  if (!ui->tutorialEnded || ui->bMiniGame) return true;
  for (GameObject* panel : ui->Popups)
    if (Shown(panel)) return true;
  for (GameObject* dialog : ui->dialogs)
    if (Shown(dialog)) return true;
  if (Shown(ui->fishingUI) || Shown(ui->popupInfo) || Shown(ui->exitObj) || Shown(ui->uiPop)) return true;
  if (ui->gachaAnim && ui->gachaAnim->IsOpen()) return true;
  if (LanguagePrompt::instance->Asking()) return true;
  return EditManager::instance->editMode;
}

// What the garden wants seen: open care requests, ready bubbles, the gift box.
void GatherTargets(GameObject* giftBox, std::vector<EdgePointers::Target>& out) {
  // Targets are appended to the list in the order requests, ready bubbles, gift box; the list is
  // not cleared here.
  PlayManager* play = PlayManager::instance;
  for (const auto& [id, root] : play->dObjCat) {
    // The cat is the first child of its root, so a root without children must be skipped before
    // front() is called on the list.
    if (!root || !root->activeInHierarchy() || root->children().empty()) continue;
    Cat* cat = root->children().front()->GetComponent<Cat>();
    RegenDuty* duty = cat ? cat->regenDuty : nullptr;
    // State 1 alone is not enough: the request's own object must also be visible in the scene,
    // since that object is what the pointer aims at.
    if (duty && duty->state == 1 && duty->readyDuty && duty->readyDuty->activeInHierarchy())
      out.push_back({duty->readyDuty, EdgePointer::Kind::Request, id});
  }
  for (const auto& [id, root] : play->dObjBuilding) {
    // Here the component sits on the root itself, unlike a cat's. A missing or inactive root gives
    // null, which carries through to regen, so the one test below covers all these cases.
    Building* building = root && root->activeInHierarchy() ? root->GetComponent<Building>() : nullptr;
    RegenItem* regen = building ? building->regenItem : nullptr;
    if (regen && regen->readyItem && regen->readyItem->activeInHierarchy())
      out.push_back({regen->readyItem, EdgePointer::Kind::Ready, id, regen->productItemID});
  }
  if (giftBox && giftBox->activeInHierarchy()) out.push_back({giftBox, EdgePointer::Kind::Gift, 0});
}

void BuildPointers() {
  GameObject* canvas = OverlayCanvas("EdgePointers", kPointerOrder);
  auto* pointers = canvas->AddComponent<EdgePointers>();
  // Looked up once by path, so the garden must exist by now. If nothing is found, the null is
  // captured and GatherTargets leaves the gift out.
  GameObject* giftBox = Scene::Current().Find("Garden/AdBox");
  pointers->gather = [giftBox](std::vector<EdgePointers::Target>& out) { GatherTargets(giftBox, out); };
  pointers->covered = GardenCovered;
  // Every button of the HUD's groups with its name, and the bite indicator.
  UIManager* ui = UIManager::instance;
  // The list is filled once: a button added to these groups afterwards is not kept clear. A group
  // that is not set is skipped.
  for (RectTransform* group : {ui->canvasGameUpleft, ui->canvasGameUpright, ui->canvasGameDown})
    if (group)
      for (GameObject* child : group->gameObject()->children()) {
        if (auto* rect = child->GetComponent<RectTransform>()) pointers->keepClear.push_back(rect);
        // The name under a round button too.
        if (GameObject* label = child->Find("Label"))
          if (auto* rect = label->GetComponent<RectTransform>()) pointers->keepClear.push_back(rect);
      }
  if (ui->fishBubble) pointers->keepClear.push_back(ui->fishBubble->GetComponent<RectTransform>());
}

void BuildNotEnough() {
  GameObject* canvas = OverlayCanvas("NotEnoughCanvas", kNotEnoughOrder);
  auto* notice = canvas->AddComponent<NotEnoughNotice>();
  GameObject* line =
      PictureNode(canvas, "objNotEnough", Ui("ListRow"), At(kCentre, {}, {620, 96}), Color::FromRGBA8(74, 44, 34, 228));
  // Neither the strip nor its text takes presses, so the line can lie over every panel without
  // blocking the buttons beneath it.
  line->GetComponent<Image>()->raycastTarget = false;
  notice->txtNotEnough = Label(line, "txtNotEnough", At(kCentre, {0, 2}, {580, 64}), kOnGarden);
  notice->txtNotEnough->raycastTarget = false;
  notice->line = line;
  // Only the line is hidden. The canvas with the notice component stays active.
  line->SetActive(false);
  DataManager::instance->hooks.notEnough = [notice](int item) { notice->Show(item); };
}

WelcomeBack* BuildWelcomeBack(UIManager* ui) {
  GameObject* panel = OverlayCanvas("WelcomeBack", kWelcomeOrder);
  panel->SetActive(false);
  panel->AddComponent<Popup>();
  auto* welcome = panel->AddComponent<WelcomeBack>();
  GameObject* dim = Fill(panel, "Dim");
  Picture(dim, "", Palette::kDim);
  GameObject* body = PictureNode(panel, "Body", Ui("PopupBg"), At(kCentre, {0, 0}, {880, 1160}));
  GameObject* ribbon = PictureNode(body, "Ribbon", Ui("PanelHeader"), At(kTop, {0, 56}, {640, 136}));
  Localized(ui, ribbon, "Title", At(kCentre, {0, 8}, {400, 80}), kTitle, WelcomeBack::kTitle);
  PictureNode(body, "Cat", Ui("IconCat"), At(kTop, {0, -110}, {150, 150}));
  welcome->txtAway = Label(body, "txtAway", At(kTop, {0, -270}, {780, 100}), kBody);
  welcome->txtPiled = Label(body, "txtPiled", At(kTop, {0, -370}, {780, 70}), kSoft);
  // The index is both the item number for the icon and the slot in txtAmounts and rows, so the
  // three must stay in step. Rows are 118 apart and 104 high, which leaves a gap of 14: row 2 sits
  // at -450 - 236 = -686.
  for (int i = 0; i < 4; ++i) {
    GameObject* row =
        PictureNode(body, "Piled" + std::to_string(i), Ui("ListRow"), At(kTop, {0, -450 - float(i) * 118}, {560, 104}));
    PictureNode(row, "Icon", ItemIcon(i), At(kLeft, {24, 0}, {84, 84}));
    welcome->txtAmounts[std::size_t(i)] = NumberLabel(row, "txtAmount", At(kLeft, {130, 0}, {400, 72}), kAmount);
    welcome->rows[std::size_t(i)] = row;
  }
  // Rows that are shown stack from the top, one under the other.
  for (GameObject* row : welcome->rows) row->SetActive(false);
  welcome->txtNews = Label(body, "txtNews", At(kBottom, {0, 230}, {780, 150}), kSoft);

  Button* all = PictureButton(body, "BtnCollectAll", Ui("ButtonYellow"), At(kBottom, {-190, 60}, {360, 140}));
  Localized(ui, all->gameObject(), "Label", At(kCentre, {0, 4}, {320, 90}), kOnYellow, WelcomeBack::kCollectAll);
  all->onClick.AddPersistent<WelcomeBack>(welcome, &WelcomeBack::BtnCollectAll);
  Button* close = PictureButton(body, "BtnClose", Ui("ButtonBlue"), At(kBottom, {190, 60}, {360, 140}));
  Localized(ui, close->gameObject(), "Label", At(kCentre, {0, 4}, {320, 90}), kOnButton, WelcomeBack::kClose);
  close->onClick.AddPersistent<WelcomeBack>(welcome, &WelcomeBack::BtnClose);
  return welcome;
}

LanguagePrompt* BuildLanguagePrompt() {
  GameObject* canvas = OverlayCanvas("LanguagePrompt", kPromptOrder);
  auto* prompt = canvas->AddComponent<LanguagePrompt>();
  canvas->SetActive(false);
  GameObject* dim = Fill(canvas, "Dim");
  Picture(dim, "", Palette::kDim);
  GameObject* body = PictureNode(canvas, "Body", Ui("PopupBg"), At(kCentre, {0, 0}, {860, 900}));
  PictureNode(body, "Icon", Ui("IconLanguage"), At(kTop, {0, -70}, {140, 140}));
  prompt->txtTitle = Label(body, "txtTitle", At(kTop, {0, -250}, {780, 90}), {46, Palette::kInk});
  // Pointers to members let one loop fill the button, tick and label fields of either language.
  struct Choice {
    const char* name;
    Button* LanguagePrompt::*button;
    GameObject* LanguagePrompt::*tick;
    Text* LanguagePrompt::*label;
  };
  // The order is part of the contract: the position in this array is the number handed to Choose,
  // 0 for Korean and 1 for English.
  const Choice choices[2] = {
      {"BtnKorean", &LanguagePrompt::btnKorean, &LanguagePrompt::tickKorean, &LanguagePrompt::txtKorean},
      {"BtnEnglish", &LanguagePrompt::btnEnglish, &LanguagePrompt::tickEnglish, &LanguagePrompt::txtEnglish}};
  for (int i = 0; i < 2; ++i) {
    Button* b = PictureButton(body, choices[i].name, Ui("ListRow"), At(kTop, {0, -370 - float(i) * 170}, {600, 150}));
    prompt->*choices[i].label = Label(b->gameObject(), "Label", At(kCentre, {30, 2}, {400, 90}), {48, Palette::kInk});
    GameObject* tick = PictureNode(b->gameObject(), "Tick", Ui("IconConfirm"), At(kLeft, {40, 0}, {90, 90}));
    prompt->*choices[i].button = b;
    prompt->*choices[i].tick = tick;
    // The index is captured by value because the click comes long after the loop variable is gone.
    b->onClick.AddPersistent<LanguagePrompt>(prompt, [i](LanguagePrompt& p) { p.Choose(i); });
  }
  Button* ok = PictureButton(body, "BtnLanguageOK", Ui("ButtonYellow"), At(kBottom, {0, 60}, {420, 140}));
  prompt->txtConfirm = Label(ok->gameObject(), "Label", At(kCentre, {0, 4}, {380, 90}), kOnYellow);
  ok->onClick.AddPersistent<LanguagePrompt>(prompt, &LanguagePrompt::BtnLanguageOK);
  return prompt;
}

// Two frames after the start, once every building has caught up on its
// pile: a returning player's welcome.
class ReturnCheck : public Behaviour<ReturnCheck> {
 public:
  WelcomeBack* panel = nullptr;
  void Start() override { StartCoroutine(Check()); }
  Routine Check() {
    co_await NextFrame{};
    co_await NextFrame{};
    DataManager* data = DataManager::instance;
    // Checked a single time: if the game has not started by this frame, the welcome is not opened
    // later by this routine.
    if (panel && GameManager::instance->started)
      panel->OpenIfAway(data->away.seconds, data->away.endedBoosts, data->away.newDailyBoard);
  }
  void RemapReferences(const CopyMap& map) override { map.Remap(panel); }
};

// A draw's new cats: the view goes to the first on the field when the
// reveal closes, and each has a pointer until it has been in view.
void ShowNewCats() {
  DataManager* data = DataManager::instance;
  PlayManager* play = PlayManager::instance;
  bool first = true;
  // The two arrays run in parallel, one entry per drawn cat; stopping at the shorter one keeps
  // both reads in range.
  for (std::size_t i = 0; i < data->gachaCatArr.size() && i < data->gachaPieceArr.size(); ++i) {
    // A value other than zero means the draw turned into pieces, so there is no new cat to show.
    if (data->gachaPieceArr[i] != 0) continue;
    GameObject** root = play->dObjCat.Find(data->gachaCatArr[i]);
    if (!root || !(*root)->activeInHierarchy() || (*root)->children().empty()) continue;
    GameObject* cat = (*root)->children().front();
    EdgePointers::instance->MarkNew(cat, data->gachaCatArr[i]);
    // The flag is cleared only by an entry that passed every check above. With piece values {5, 0,
    // 0} and both later cats on the field, entry 0 is skipped, the view glides to entry 1, and
    // entries 1 and 2 are both marked.
    if (first) ControlManager_Unified::instance->GlideTo(cat->transform.position().xy());
    first = false;
  }
}

}  // namespace

void BuildGardenEvents(UIManager* ui, GameManager& game) {
  BuildPointers();
  BuildNotEnough();
  WelcomeBack* welcome = BuildWelcomeBack(ui);
  GameObject::Create("ReturnCheck")->AddComponent<ReturnCheck>()->panel = welcome;
  LanguagePrompt* prompt = BuildLanguagePrompt();

  // A first launch asks for the language before the guide's first line.
  game.startTutorial = [prompt, start = game.startTutorial] {
    if (LanguagePrompt::Due())
      prompt->Ask(start);
    else if (start)
      start();
  };
  if (ui->gachaAnim) ui->gachaAnim->onClosed = ShowNewCats;
  // A ruin just built (level 1): the view goes to it. The garden listens
  // to level changes once it is built, so this goes on after.
  game.buildScreen = [build = game.buildScreen] {
    // Must come first: the hook is read just below, and listeners installed by this call would
    // otherwise be missed or would replace the wrapper.
    if (build) build();
    DataManager* data = DataManager::instance;
    data->hooks.buildingLevelChanged = [changed = data->hooks.buildingLevelChanged](int id) {
      if (changed) changed(id);
      // The level is read after the earlier listener has run. An id without a record is ignored,
      // and a later upgrade, such as level 1 to 2, leaves the view where it is.
      auto* record = DataManager::duBuildingData.Find(id);
      if (record && (*record)->level == 1) PopupInfo::GlideToBuilding(id);
    };
  };
}
