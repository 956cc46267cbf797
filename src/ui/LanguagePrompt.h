#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/CopyMap.h"

class Button;
class GameObject;
class Text;

// A first launch's question before anything else: Korean or English, the
// device's language chosen to begin with. Its confirmation stores the choice
// in item 100 and goes on to the guide; until then it takes every press.
class LanguagePrompt : public Behaviour<LanguagePrompt> {
 public:
  static constexpr int kTitle = 9005020, kConfirm = 9005021;

  Text* txtTitle = nullptr;
  Text* txtConfirm = nullptr;
  // The two choices' buttons, Korean and English, and their ticks.
  Button* btnKorean = nullptr;
  Button* btnEnglish = nullptr;
  GameObject* tickKorean = nullptr;
  GameObject* tickEnglish = nullptr;
  // The choices' names, each in its own language; written when it asks.
  Text* txtKorean = nullptr;
  Text* txtEnglish = nullptr;
  // 0 Korean, 1 English.
  int choice = 0;
  // Runs once the choice is stored.
  std::function<void()> then;

  static inline LanguagePrompt* instance = nullptr;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // Whether this launch asks: the item file had no language and the guide is to run.
  static bool Due();
  void Ask(std::function<void()> next);
  bool Asking() const;
  void Choose(int language);
  void BtnLanguageOK();
  void RemapReferences(const CopyMap& map) override;

 private:
  void Refresh();
};
