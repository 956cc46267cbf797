/*
 * Holds back a launch step until the player has confirmed a language. Ask keeps the step and shows
 * the prompt, Choose only changes what the prompt displays, and BtnLanguageOK writes the record,
 * hides the prompt and runs the step. Until that confirmation the choice lives in this object
 * alone.
 */
#include "ui/LanguagePrompt.h"

#include "audio/SoundManager.h"
#include "economy/DataManager.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Text.h"
#include "startup/CSVLoader.h"
#include "ui/UIManager.h"

void LanguagePrompt::RemapReferences(const CopyMap& map) {
  map.Remap(txtTitle);
  map.Remap(txtConfirm);
  map.Remap(btnKorean);
  map.Remap(btnEnglish);
  map.Remap(tickKorean);
  map.Remap(tickEnglish);
  map.Remap(txtKorean);
  map.Remap(txtEnglish);
}

bool LanguagePrompt::Due() {
  DataManager* data = DataManager::instance;
  // With the tutorial's Count at 89 the question is still due, at 90 it is not; data that is not
  // there yet counts as not due.
  return data && !data->languageStored && data->uTutorialData && data->uTutorialData->Count < 90;
}

void LanguagePrompt::Ask(std::function<void()> next) {
  then = std::move(next);
  choice = Device::SystemLanguage() == "Korean" ? 0 : 1;
  Refresh();
  gameObject()->SetActive(true);
}

bool LanguagePrompt::Asking() const { return gameObject()->activeSelf(); }

void LanguagePrompt::Choose(int language) {
  SoundManager::instance->PlaySE_BtnTouch(0);
  choice = language == 0 ? 0 : 1;
  Refresh();
}

void LanguagePrompt::Refresh() {
  // The question in the language chosen so far.
  const auto& table = choice == 0 ? CSVLoader::dLanguageKrData : CSVLoader::dLanguageEnData;
  if (const LanguageData* row = table.Find(kTitle); row && txtTitle) txtTitle->text = row->Name;
  if (const LanguageData* row = table.Find(kConfirm); row && txtConfirm) txtConfirm->text = row->Name;
  if (txtKorean) txtKorean->text = "한국어";
  if (txtEnglish) txtEnglish->text = "English";
  if (tickKorean) tickKorean->SetActive(choice == 0);
  if (tickEnglish) tickEnglish->SetActive(choice == 1);
}

void LanguagePrompt::BtnLanguageOK() {
  // A press while the prompt is hidden must not store the choice again.
  if (!Asking()) return;
  SoundManager::instance->PlaySE_BtnTouch(0);
  DataManager* data = DataManager::instance;
  if (!DataManager::duItemData.ContainsKey(100)) data->CreateItemData(100);
  data->SetItemValue(100, choice);
  data->languageStored = true;
  data->CheckLanguage();
  UIManager::instance->RefreshAllUI();
  gameObject()->SetActive(false);
  // Moved to a local first, so the step stays alive while it runs even if it calls Ask and
  // replaces the member.
  if (auto next = std::move(then)) next();
}
