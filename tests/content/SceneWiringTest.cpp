// The built scene's wiring, checked once so that the game's code may rely on
// it: every manager the code reaches through its instance is there, and every
// reference field of the managers, panels and field objects that the scene
// sets holds something (a list: at least one entry, and no empty one).
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "draw/GachaAnim.h"
#include "draw/ObjPool.h"
#include "duties/DutyManager.h"
#include "duties/minigames/MiniGameComplete.h"
#include "economy/BuffManager.h"
#include "economy/DailyQuestManager.h"
#include "economy/DataManager.h"
#include "economy/GameManager.h"
#include "economy/TimeManager.h"
#include "field/Building.h"
#include "field/Object.h"
#include "field/PlayManager.h"
#include "field/cats/Cat.h"
#include "field/drops/ItemManager.h"
#include "field/drops/RegenItem.h"
#include "field/drops/Trash.h"
#include "field/drops/TrashField.h"
#include "field/drops/TrashFieldStart.h"
#include "field/edit/EditManager.h"
#include "field/grid/Grid.h"
#include "field/grid/GridSprites.h"
#include "fishing/FishingManager.h"
#include "harness/GameHarness.h"
#include "input/ControlManager_Unified.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "rewards/ADManager.h"
#include "startup/CSVLoader.h"
#include "startup/ImageManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/BuffHud.h"
#include "ui/CloudSaveView.h"
#include "ui/DailyQuestBoard.h"
#include "ui/DailyQuestRowView.h"
#include "ui/DailyUIItem.h"
#include "ui/EdgePointers.h"
#include "ui/LanguagePrompt.h"
#include "ui/PopupInfo.h"
#include "ui/ShopManager.h"
#include "ui/UIManager.h"

namespace {

// A reference is set when it points somewhere (an object: one the scene
// still holds); a list when it has entries and none of them is empty.
template <class P>
bool Set(P* p) {
  // A plain non-null test, used for pointers to components, sprites and other types. A GameObject*
  // matches both this template and the overload below equally well, and C++ then prefers the
  // non-template one, so objects get the stricter scene test without being named at the call.
  return p != nullptr;
}
// The null test comes first, so Holds is asked only about a real pointer. A non-null pointer alone
// is not enough here: a field can still carry the address of an object that has left the scene,
// and that counts as not set.
bool Set(GameObject* p) { return p && Scene::Current().Holds(p); }
// The constraint limits this overload to types with begin(), so pointers stay with the two above.
// A field that fits none of the three overloads stops the build at its WIRED entry instead of
// being passed over.
template <class List>
requires requires(const List& l) { l.begin(); }
// The empty() test is needed because find on an empty list also returns end(), which would read as
// "no null entry found" and pass. Entries are compared with nullptr only: unlike a single
// GameObject* field, objects inside a list are not looked up in the scene.
bool Set(const List& list) { return !list.empty() && std::find(list.begin(), list.end(), nullptr) == list.end(); }

// Pairs a field's name with the test for it, for one class T. WIRED(preBobber) expands to
// {"preBobber", a lambda returning Set(c.preBobber)}, so the text in the message and the member
// tested come from the same token. Renaming the member without its entry breaks the build.
template <class T>
struct Field {
  const char* name;
  // A plain function pointer is enough because the lambda from WIRED captures nothing; converting
  // it to this type fixes its auto parameter as T. A free function of the same signature fits too,
  // which is how TargetsSet gets into the table. A lambda with captures would not convert.
  bool (*set)(const T&);
};
// clang-format off
#define WIRED(field) {#field, [](const auto& c) { return Set(c.field); }}
// clang-format on

// One class of the table: where its components are, and its fields.
struct Wiring {
  std::string cls;
  // Appends "Class.field on path" for every field not set, or what is
  // missing altogether.
  std::function<void(std::vector<std::string>&)> check;
};

// Goes on after a field that is not set, so one run reports all the gaps of a component. Entries
// keep the order of the fields list, and the path is that of the component's own object, which
// tells apart several components of the same class.
template <class T>
void CheckFields(const T& c, const std::vector<Field<T>>& fields, const std::string& cls,
                 std::vector<std::string>& missing) {
  for (const Field<T>& f : fields)
    if (!f.set(c)) missing.push_back(cls + "." + f.name + " on " + c.gameObject()->path());
}

// A manager: its instance is registered, lives in the scene, and its fields are set.
template <class T>
Wiring Manager(std::string cls, std::vector<Field<T>> fields = {}) {
  // The lambda holds its own copies of cls and fields, because both are parameters that are gone
  // by the time Missing runs the check. Capturing them by reference would leave it reading dead
  // objects.
  return {cls, [cls, fields](std::vector<std::string>& missing) {
            // The instance is read when the check runs, not when the table is built, so the check
            // sees what the class holds at that moment.
            const T* c = T::instance;
            // The tests go from null, to scene, to fields, and each failure returns at once. A
            // missing manager thus gives one entry, such as "GameManager::instance", rather than
            // one per field, and CheckFields never dereferences a null pointer.
            if (!c) return missing.push_back(cls + "::instance");
            if (!Scene::Current().Holds(c->gameObject()))
              return missing.push_back(cls + "::instance is not in the scene");
            CheckFields(*c, fields, cls, missing);
          }};
}

// A component of the garden's objects, panels and templates: at least one
// exists, and every one has its fields set.
template <class T>
Wiring Every(std::string cls, std::vector<Field<T>> fields) {
  // Works like Manager, but finds its components by searching the scene instead of through an
  // instance, so it suits classes with many copies. The name and fields are again captured by
  // value, as the check outlives this call.
  return {cls, [cls, fields](std::vector<std::string>& missing) {
            std::vector<T*> all;
            // Starts from each root object and collects the matching components of its tree into
            // one list, so that the count can be judged for the whole scene and not root by root.
            for (GameObject* root : Scene::Current().RootObjects())
              for (T* c : root->GetComponentsInChildren<T>(true)) all.push_back(c);
            // Without this test a class with no component at all would pass, since the loop below
            // would have nothing to check.
            if (all.empty()) return missing.push_back("no " + cls + " in the scene");
            for (const T* c : all) CheckFields(*c, fields, cls, missing);
          }};
}

// The guide's steps point at these of its targets.
bool TargetsSet(const TutorialManager& t) {
  // Entries 10 and 11 are left out and may be null, which is why the list cannot go through WIRED:
  // Set rejects a list with any null entry. The size is compared before indexing, so a short list
  // returns false instead of being read past its end. With 14 as the highest index, at least 15
  // entries are needed.
  for (std::size_t used : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14})
    if (used >= t.newTargetButtons.size() || !t.newTargetButtons[used]) return false;
  return true;
}

// The first-run guide's object lives while the guide runs: the end of the
// guide destroys it.
std::vector<Wiring> SceneWiring(bool guideRuns) {
  // The order of this table is the order of the reported entries, and NamesAReferenceLeftUnset
  // compares against it: UIManager has to stay ahead of FishingManager, or that test's expected
  // list must change with it.
  std::vector<Wiring> wiring = {
      Manager<GameManager>("GameManager", {WIRED(mainCamera)}),
      Manager<CSVLoader>("CSVLoader"),
      Manager<ImageManager>("ImageManager", {WIRED(itemIcons), WIRED(bubbleItemIcons), WIRED(objectInstall)}),
      Manager<DataManager>("DataManager"),
      Manager<TimeManager>("TimeManager"),
      Manager<DailyQuestManager>("DailyQuestManager"),
      Manager<DailyQuestBoard>("DailyQuestBoard",
                               {WIRED(dailyQuestUI), WIRED(itemParent), WIRED(txtTitle), WIRED(dailyUIItem)}),
      Manager<BuffManager>("BuffManager"),
      Manager<BuffHud>(
          "BuffHud", {WIRED(btnAuto), WIRED(btnDouble), WIRED(btnFishGacha), WIRED(btnDiaGacha),
                      WIRED(txtTimerAutoeBuff), WIRED(txtTimerDoubleBuff), WIRED(txtTimerFreeFishCool),
                      WIRED(txtTimerADDiaCool), WIRED(objGachaFish), WIRED(objGachaDia), WIRED(objBtnAutoAccumulate)}),
      Manager<ADManager>("ADManager"),
      Manager<SoundManager>("SoundManager",
                            {WIRED(acCats), WIRED(acWater), WIRED(acCrumbling), WIRED(acBtnTouch), WIRED(acCoin),
                             WIRED(acBGM), WIRED(acLake), WIRED(asCats), WIRED(asWater), WIRED(asCrumbling),
                             WIRED(asBtnTouch), WIRED(asCoin), WIRED(asBGM), WIRED(asLake)}),
      Manager<UIManager>("UIManager", {WIRED(txtFish),
                                       WIRED(txtElixir),
                                       WIRED(txtHeart),
                                       WIRED(txtDia),
                                       WIRED(txtCatCount),
                                       WIRED(txtCatLevel),
                                       WIRED(txtHeartPerMinute),
                                       WIRED(txtCoinPerTouch),
                                       WIRED(canvasUpper),
                                       WIRED(canvasGameUpleft),
                                       WIRED(canvasGameUpright),
                                       WIRED(canvasGameDown),
                                       WIRED(pages),
                                       WIRED(pageTabs),
                                       WIRED(pageButtonsCanvas),
                                       WIRED(popupInfo),
                                       WIRED(fishingUI),
                                       WIRED(fishingUpgradeUI),
                                       WIRED(fishBubble),
                                       WIRED(imgsoundToggle),
                                       WIRED(spOn),
                                       WIRED(spOff),
                                       WIRED(btnReview),
                                       WIRED(uiReview),
                                       WIRED(reviewA),
                                       WIRED(uiPop),
                                       WIRED(exitObj),
                                       WIRED(gameCanvas),
                                       WIRED(overUI),
                                       WIRED(fishCanvas),
                                       WIRED(getItem),
                                       WIRED(getFail),
                                       WIRED(guageCircle),
                                       WIRED(gachaAnim),
                                       WIRED(uiParentOwnCat),
                                       WIRED(uiParentNotOwnCat),
                                       WIRED(uiParentBuilding),
                                       WIRED(uiParentObjectOwn),
                                       WIRED(uiParentObjectNotOwn),
                                       WIRED(preCatUIItem),
                                       WIRED(preBuildingUIItem),
                                       WIRED(preObjectUIItem),
                                       WIRED(skillUIItem),
                                       WIRED(fishings),
                                       WIRED(Options),
                                       WIRED(Dailys)}),
      Manager<PopupInfo>("PopupInfo", {WIRED(txtTitle),
                                       WIRED(txtDescription),
                                       WIRED(imgProtrait),
                                       WIRED(catPort),
                                       WIRED(imgCatPort),
                                       WIRED(catPaw),
                                       WIRED(grade),
                                       WIRED(gradeStar),
                                       WIRED(txtLevel),
                                       WIRED(pieceGuage),
                                       WIRED(pieceGuageFill),
                                       WIRED(txtPiece),
                                       WIRED(upgradeArrow),
                                       WIRED(productGuage),
                                       WIRED(ProductGuageFill),
                                       WIRED(txtProduct),
                                       WIRED(imgProduct),
                                       WIRED(txtProductTime),
                                       WIRED(txtProductTimeCat),
                                       WIRED(imgLevelUpProduct),
                                       WIRED(txtLevelUpProduct),
                                       WIRED(imgLevelUpCost),
                                       WIRED(txtLevelUpCost),
                                       WIRED(btnLevelUp),
                                       WIRED(upText),
                                       WIRED(btnBuy),
                                       WIRED(imgBuyCost),
                                       WIRED(txtBuyCost),
                                       WIRED(btnADBuy),
                                       WIRED(btnInstall),
                                       WIRED(install),
                                       WIRED(unInstall),
                                       WIRED(editBuild),
                                       WIRED(unInstallBuild)}),
      Manager<ShopManager>("ShopManager"),
      Manager<GachaAnim>("GachaAnim", {WIRED(BG), WIRED(sceneAnim), WIRED(sceneCat), WIRED(sceneResult), WIRED(skipAll),
                                       WIRED(btnA), WIRED(btnB), WIRED(btnC), WIRED(sceneSprite),
                                       WIRED(spGachaSceneLast), WIRED(catSprite), WIRED(txtName), WIRED(objGradeimg),
                                       WIRED(iconParent), WIRED(icons), WIRED(nineIcons), WIRED(iconImgs)}),
      Manager<ObjPool>("ObjPool"),
      Manager<ItemManager>("ItemManager", {WIRED(canvasFish), WIRED(itemTop)}),
      Manager<PlayManager>("PlayManager", {WIRED(preCat), WIRED(preBuilding), WIRED(preObject), WIRED(catObjsParent),
                                           WIRED(buildingObjsParent), WIRED(objectObjsParent)}),
      Manager<Grid>("Grid"),
      Manager<GridSprites>("GridSprites", {WIRED(imgGrid), WIRED(gridParent)}),
      Manager<EditManager>("EditManager", {WIRED(hudEdit), WIRED(objectHud), WIRED(hop), WIRED(cats)}),
      Manager<TrashField>("TrashField", {WIRED(trashs)}),
      Manager<ControlManager_Unified>("ControlManager_Unified", {WIRED(col), WIRED(myCamera)}),
      Manager<FishingManager>("FishingManager", {WIRED(bobbersObj), WIRED(canvasObj), WIRED(preBobber),
                                                 WIRED(fishingCount), WIRED(canvasGetItem)}),
      Manager<DutyManager>("DutyManager", {WIRED(dutyArr), WIRED(preDuty)}),
      Manager<EdgePointers>("EdgePointers"),
      Manager<LanguagePrompt>("LanguagePrompt", {WIRED(txtTitle), WIRED(txtConfirm), WIRED(btnKorean),
                                                 WIRED(btnEnglish), WIRED(tickKorean), WIRED(tickEnglish)}),
      Manager<CloudSaveView>("CloudSaveView", {WIRED(google), WIRED(txtStatus), WIRED(txtMessage)}),
      Every<Cat>("Cat", {WIRED(catTarget), WIRED(regenDuty), WIRED(spr)}),
      Every<Building>("Building", {WIRED(spr), WIRED(regenItem), WIRED(blockOrigin)}),
      Every<RegenItem>("RegenItem", {WIRED(readyItem)}),
      Every<Object>("Object", {WIRED(spr), WIRED(blockOrigin)}),
      Every<Trash>("Trash", {WIRED(sprites)}),
      Every<TrashFieldStart>("TrashFieldStart", {WIRED(field)}),
      Every<DailyUIItem>("DailyUIItem", {WIRED(stamp), WIRED(imgList), WIRED(imgCompleteCheck), WIRED(imgBtnReward),
                                         WIRED(imgRewardBox), WIRED(imgMark), WIRED(btnReward), WIRED(txtName),
                                         WIRED(txtDescription), WIRED(txtCount), WIRED(look)}),
      Every<DailyQuestRowView>("DailyQuestRowView",
                               {WIRED(row), WIRED(gaugeFill), WIRED(readyFace), WIRED(waitingFace)}),
      Every<MiniGameComplete>("MiniGameComplete",
                              {WIRED(title), WIRED(txtProduct), WIRED(imgProduct), WIRED(btnOK), WIRED(btnAD)}),
  };
  // Left out: UIManager.Shops (the shop's labels follow the language as
  // Huds do) and TutorialManager.fishingbtnAD (the fishing screen offers no
  // reward request of its own: the boosts are on the HUD).
  if (guideRuns) {
    // A second entry for UIManager, since this field is expected only while the guide runs. It
    // repeats the instance and scene tests of the first entry, so a missing UIManager is reported
    // twice in this mode.
    wiring.push_back(Manager<UIManager>("UIManager", {WIRED(tutorialManager)}));
    // newTargetButtons is written out by hand to use TargetsSet in place of Set. Its name is a
    // plain string here, so after a rename the compiler will not point out that the message is
    // stale, as it would for a WIRED field.
    wiring.push_back(Manager<TutorialManager>("TutorialManager", {WIRED(blind),
                                                                  WIRED(tutoBubble),
                                                                  WIRED(tutoConText),
                                                                  WIRED(tutoButton),
                                                                  {"newTargetButtons", TargetsSet},
                                                                  WIRED(preCatHand),
                                                                  WIRED(TutoUIA),
                                                                  WIRED(TutoUIB),
                                                                  WIRED(TutoUIC),
                                                                  WIRED(lake),
                                                                  WIRED(canvasGame),
                                                                  WIRED(fishingbtnUpgrade),
                                                                  WIRED(fishingbtnUpper),
                                                                  WIRED(opcpc)}));
  }
  return wiring;
}

// Needs a booted game, because the checks read the instances and the current scene. Every check
// appends to the same list, so a failure in one class does not hide those after it, and an empty
// result means that nothing in the table was found missing.
std::vector<std::string> Missing(bool guideRuns = false) {
  std::vector<std::string> missing;
  for (const Wiring& w : SceneWiring(guideRuns)) w.check(missing);
  return missing;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  // The line break goes before each entry, so the text can follow "not set:" directly, and an
  // empty list gives an empty string.
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

TEST(SceneWiring, EveryManagerIsThereAndEveryReferenceIsSet) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "a first launch, the guide running" : "a returning player");
    Harness::Options options;
    options.tutorial = tutorial;
    // Declared inside the loop, so the first game is destroyed before the second one boots and
    // each mode is checked on its own scene.
    GameHarness game(options);
    // The flag must match the one given to the harness: asking for the guide's entries in a game
    // booted without it would report its manager as missing.
    std::vector<std::string> missing = Missing(tutorial);
    EXPECT_TRUE(missing.empty()) << "not set:" << Lines(missing);
  }
}

// The check names the one reference a builder stops setting.
TEST(SceneWiring, NamesAReferenceLeftUnset) {
  GameHarness game;
  UIManager::instance->txtCoinPerTouch = nullptr;
  FishingManager::instance->preBobber = nullptr;
  // The whole list is compared, so the test also fails if anything else is reported or if the
  // order changes. Each entry reads class, field, then path, and the path here is just the manager
  // object's name.
  EXPECT_EQ(Missing(), (std::vector<std::string>{"UIManager.txtCoinPerTouch on UIManager",
                                                 "FishingManager.preBobber on FishingManager"}));
}

}  // namespace
