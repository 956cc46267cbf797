#pragma once

#include <vector>

#include "duties/MiniGame.h"

// The rubbing games: the cursor follows the finger from the start, and every
// press and every drag event counts one; event 201 wins.
class RubGame : public MiniGame {
 public:
  static constexpr int kWinEvents = 201;

  void OnPointerDown(PointerEventData& e) override { Rub(e.position); }
  void OnDrag(PointerEventData& e) override { Rub(e.position); }

 protected:
  void StartGame() override;
  // Units the cursor stands above the finger.
  virtual float CursorLift() const { return 3.0f; }
  // The pictures after event n (n < kWinEvents), and the win.
  virtual void Stage(int n) = 0;
  virtual void Won() { Win(); }

 private:
  void Rub(Vector2 screen);
};

// Brushes the duty cat: the comb fills with fluff as it goes.
class MGComb : public Behaviour<MGComb, RubGame> {
 public:
  std::vector<Sprite*> cursorArr;
  SpriteRenderer* sprCursor = nullptr;

  void RemapReferences(const CopyMap& map) override;
  void Complete() override;

 protected:
  bool ShowsDutyCat() const override { return true; }
  void StartGame() override;
  void Stage(int n) override;
  void Won() override;
};

// Wipes a fogged window clear, a fifth at a time.
class MGSwipe : public Behaviour<MGSwipe, RubGame> {
 public:
  void Complete() override;

 protected:
  void StartGame() override;
  void Stage(int n) override;
  void Won() override;
};

// Scrubs the dirt spots off with a sponge held under the finger.
class MGSwipeDirt : public Behaviour<MGSwipeDirt, RubGame> {
 public:
  std::vector<GameObject*> Dirts;

  void RemapReferences(const CopyMap& map) override;

 protected:
  float CursorLift() const override { return -3.0f; }
  void StartGame() override;
  void Stage(int n) override;
  void Won() override;
};
