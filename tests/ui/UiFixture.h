#pragma once

#include <gtest/gtest.h>

#include "economy/DataManager.h"
#include "harness/GameHarness.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Canvas.h"
#include "ui/UIManager.h"

// A booted game and a finger: taps, drags and the back key on interface
// elements, and short cuts into the player's records.
class UiFixture : public ::testing::Test {
 protected:
  GameHarness game;
  UIManager* ui = UIManager::instance;
  DataManager* data = DataManager::instance;

  // The middle of an element on the screen.
  static Vector2 Centre(GameObject* element) { return Harness::Centre(element); }
  void Press(Vector2 at) {
    Input::PointerDown(0, at);
    game.Frame();
    Input::EndFrame();
  }
  void Release(Vector2 at) {
    Input::PointerUp(0, at);
    game.Frame();
    Input::EndFrame();
  }
  void Tap(GameObject* element) {
    ASSERT_NE(element, nullptr);
    game.Tap(Centre(element));
  }
  // A finger drag in steps of one frame each, screen pixels (y up).
  void Drag(Vector2 from, Vector2 to, int steps, bool release = true) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      Vector2 at = from + (to - from) * (float(i) / float(steps));
      Input::PointerMove(0, at);
      game.Frame();
      Input::EndFrame();
    }
    if (release) Release(to);
  }
  void BackKey() {
    Input::KeyDown(KeyCode::Escape);
    game.Frame();
    Input::KeyUp(KeyCode::Escape);
    Input::EndFrame();
    game.Frame();
  }
  static double Item(int id) {
    auto* item = DataManager::duItemData.Find(id);
    return item ? (*item)->value : -1;
  }
  void SetItem(int id, double value) { data->SetItemValue(id, value); }
  // Owns a cat at a level with some pieces.
  void OwnCat(int id, int level = 1, int piece = 0) {
    if (!DataManager::duCatData.ContainsKey(id)) data->CreateCatData(id);
    auto& cat = *DataManager::duCatData.At(id);
    cat.level = level;
    cat.piece = piece;
  }
};
