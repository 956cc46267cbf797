#include "content/TutorialOverlay.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/io/Resources.h"
#include "tutorial/TutoBouncing.h"
#include "tutorial/TutorialManager.h"
#include "ui/OnPointerClickPopupClose.h"
#include "ui/SkillUIItem.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

// Over every panel, under the draw reveal (which a step's draw opens).
constexpr int kTutorialOrder = 1250;

std::string Ui(const std::string& name) { return "Sprites/UI/" + name; }

const TextStyle kSpeech{40, Palette::kInk, TextAnchor::MiddleLeft, true};
const TextStyle kGuide{42, Palette::kInk, TextAnchor::MiddleCenter, true};

Button* ButtonAt(const std::string& path) {
  GameObject* o = Scene::Current().Find(path);
  return o ? o->GetComponent<Button>() : nullptr;
}

// A guide panel of a play-freely step: a card at the top that lets every
// press through; its second child is the text.
GameObject* GuidePanel(GameObject* root, const std::string& name) {
  GameObject* panel = Fill(root, name);
  GameObject* card = PictureNode(panel, "Card", Ui("ListRow"), At(kCentre, {0, 560}, {900, 240}));
  card->GetComponent<Image>()->raycastTarget = false;
  PictureNode(card, "Cat", Ui("IconCat"), At(kLeft, {30, 0}, {130, 130}))->GetComponent<Image>()->raycastTarget = false;
  panel->AddComponent<TutoBouncing>();
  Text* text = Label(panel, "Text", At(kCentre, {70, 560}, {700, 200}), kGuide);
  text->raycastTarget = false;
  panel->SetActive(false);
  return panel;
}

}  // namespace

void BuildTutorial(UIManager* ui) {
  GameObject* root = OverlayCanvas("TutorialManager", kTutorialOrder);
  auto* tuto = root->AddComponent<TutorialManager>();
  ui->tutorialManager = root;

  tuto->blind = Fill(root, "blind");
  Picture(tuto->blind, "", Palette::kDim);
  tuto->blind->SetActive(false);

  GameObject* bubble = Node(root, "tutoBubble", At(kCentre, {0, 0}, {880, 260}));
  Picture(bubble, Ui("PopupBg"));
  PictureNode(bubble, "Cat", Ui("IconCat"), At(kLeft, {36, 0}, {120, 120}));
  tuto->tutoConText = Label(bubble, "tutoConText", At(kLeft, {180, 0}, {650, 210}), kSpeech);
  Button* next = PictureButton(bubble, "tutoButton", Ui("ButtonRound"), At(kBottomRight, {-10, -40}, {120, 120}),
                               Ui("IconBack"), 70);
  next->gameObject()->Find("Icon")->transform.localScale = {-1.0f, 1.0f, 1.0f};  // pointing on
  next->onClick.AddPersistent<TutorialManager>(tuto, &TutorialManager::NextTutorial);
  next->gameObject()->AddComponent<TutoBouncing>();
  tuto->tutoButton = next;
  bubble->SetActive(false);
  tuto->tutoBubble = bubble;

  // The pointing paw, copied over each highlighted button.
  GameObject* hand =
      PictureNode(Scene::Current().Templates(), "preCatHand", Ui("TutoHand"), At(kCentre, {}, {110, 127}));
  hand->GetComponent<Image>()->raycastTarget = false;
  hand->AddComponent<TutoBouncing>();
  tuto->preCatHand = hand;

  tuto->TutoUIA = GuidePanel(root, "TutoUIA");
  tuto->TutoUIB = GuidePanel(root, "TutoUIB");
  tuto->TutoUIC = GuidePanel(root, "TutoUIC");

  tuto->lake = Scene::Current().Find("Garden/Lake");
  tuto->canvasGame = ui->gameCanvas;
  tuto->fishingbtnUpgrade = Scene::Current().Find("fishingUI/fishingbtnUpgrade");
  tuto->fishingbtnUpper = Scene::Current().Find("fishingUI/BtnBack");
  if (GameObject* dim = Scene::Current().Find("fishingUpgradeUI/Dim"))
    tuto->opcpc = dim->GetComponent<OnPointerClickPopupClose>();

  // What the steps point at, in the order the guide teaches the game.
  Button* firstSkillUp = ui->skillUIItem.empty() ? nullptr : ui->skillUIItem.front()->btnLevelUp;
  tuto->newTargetButtons = {
      ButtonAt("HudCanvas/gameCanvas/canvasGameDown/BtnDraw"),       // 0: the draw page
      ButtonAt("pages/Body/PageTab3/FishDraw/BtnOne"),               // 1: one cat for fish
      ButtonAt("pages/Body/BtnClose"),                               // 2: back to the garden
      ButtonAt("HudCanvas/gameCanvas/canvasGameUpright/btnAuto"),    // 3: auto fishing
      ButtonAt("HudCanvas/gameCanvas/canvasGameUpleft/BtnFishing"),  // 4: the lake
      ButtonAt("fishingUI/fishingbtnUpgrade"),                       // 5: the fishing skills
      firstSkillUp,                                                  // 6: more bobbers
      ButtonAt("fishingUpgradeUI/Body/BtnClose"),                    // 7
      ButtonAt("fishingUI/BtnBack"),                                 // 8: leave the lake
      ButtonAt("pages/Tab1"),                                        // 9: the buildings tab
      nullptr,
      nullptr,
      ButtonAt("pages/Tab0"),                                     // 12: the cats tab
      ButtonAt("HudCanvas/gameCanvas/canvasGameDown/BtnQuests"),  // 13: the daily quests
      ButtonAt("PopupInfo/Body/BtnClose"),                        // 14: close the info popup
  };
}
