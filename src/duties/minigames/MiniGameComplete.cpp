/*
 * Rolls a reward each time the panel is shown and lets the player claim it once, plainly or
 * doubled. OnEnable clears the claim and picks the reward, Update keeps the doubled button in step
 * with the day's allowance, and both button handlers share the claimed flag, so whichever succeeds
 * first shuts out the other. The plain claim pays and hides the game at once. The doubled one only
 * leaves the reward with BuffManager, whose MiniGameAdRewarded pays twice the value when it is
 * called.
 */
#include "duties/minigames/MiniGameComplete.h"

#include <string>

#include "audio/SoundManager.h"
#include "economy/BuffManager.h"
#include "economy/DataManager.h"
#include "economy/TimeManager.h"
#include "field/ScreenHooks.h"
#include "field/drops/ItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "rewards/ADManager.h"
#include "startup/ImageManager.h"

namespace {

constexpr int kTitleText = 9000007;

}  // namespace

// The bounds are cumulative, so they must stay in rising order: a roll of 27 passes 25, stops
// below 30 and gives 10 of item 3. The last line takes the six rolls from 95 to 100.
MiniGameComplete::Reward MiniGameComplete::RewardFor(int r) {
  if (r < 15) return {3, 3};
  if (r < 25) return {3, 5};
  if (r < 30) return {3, 10};
  if (r < 32) return {3, 20};
  if (r < 65) return {2, 100};
  if (r < 85) return {2, 200};
  if (r < 95) return {2, 500};
  return {2, 1000};
}

void MiniGameComplete::RemapReferences(const CopyMap& map) {
  map.Remap(title);
  map.Remap(txtProduct);
  map.Remap(imgProduct);
  map.Remap(btnOK);
  map.Remap(btnAD);
  map.Remap(txtADLeft);
}

void MiniGameComplete::OnEnable() {
  claimed = false;
  if (title && DataManager::dSelectedLanguage)
    if (const LanguageData* row = DataManager::dSelectedLanguage->Find(kTitleText)) title->text = row->Name;
  Reward reward = RewardFor(Random::Range(0, 101));
  itemType = reward.itemType;
  itemValue = reward.itemValue;
  if (imgProduct && itemType < int(ImageManager::instance->itemIcons.size()))
    imgProduct->sprite = ImageManager::instance->itemIcons[size_t(itemType)];
  if (txtProduct) txtProduct->text = std::to_string(itemValue);
  // Sets the button and its label now, so they are right from the moment the panel shows.
  Update();
}

void MiniGameComplete::Update() {
  DataManager* data = DataManager::instance;
  int left = data->DoublesLeft();
  if (btnAD) btnAD->interactable = left > 0;
  if (txtADLeft) {
    std::string shown = left > 0 ? std::to_string(left) + "/" + std::to_string(DataManager::kDoublesPerDay)
                                 : TimeManager::RemainTime(DataManager::NextDayTimeStamp());
    if (txtADLeft->text != shown) txtADLeft->text = shown;
  }
}

GameObject* MiniGameComplete::GamePanel() const { return GamePanelOf(gameObject()); }

GameObject* MiniGameComplete::GamePanelOf(GameObject* complete) {
  GameObject* parent = complete ? complete->parent() : nullptr;
  return parent ? parent->parent() : nullptr;
}

void MiniGameComplete::BtnOK() {
  if (claimed) return;
  claimed = true;
  // The view comes back first, so the reward drops in the middle of the
  // garden the player sees.
  ScreenHooks::Raise(&ScreenHooks::miniGameClose);
  ItemManager::instance->RootItem(itemType, double(itemValue), BuffManager::CameraCentre(), nullptr);
  SoundManager::instance->PlaySE_BtnTouch(0);
  if (GameObject* panel = GamePanel()) panel->SetActive(false);
}

void MiniGameComplete::BtnAD() {
  // Five doubled claims a day; then only the plain claim.
  if (claimed) return;
  // Tested before claimed is set, so a refused double leaves the plain claim open.
  if (!DataManager::instance->UseDouble()) return;
  claimed = true;
  // Stored before the request, because MiniGameAdRewarded takes the item, the value and the panel
  // from here.
  BuffManager::instance->SetMiniAd(itemType, double(itemValue), gameObject());
  ADManager::inst->ShowAD(4);
}
