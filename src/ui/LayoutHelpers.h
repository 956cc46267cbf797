#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Small behaviours the scene puts on interface objects.

// Lays its own rectangle out once, the first time it is shown, and switches
// its parent's vertical layout back on every time.
class ContentSizeRefresh : public Behaviour<ContentSizeRefresh> {
 public:
  bool check = false;
  void OnEnable() override;
};

// A scrolled list's content, 200 units high per entry.
class ViewScrollContent : public Behaviour<ViewScrollContent> {
 public:
  void OnEnable() override;
};

// Clears its image when shown (hide), or makes it opaque black.
class HIdeImageOnStart : public Behaviour<HIdeImageOnStart> {
 public:
  bool hide = false;
  void OnEnable() override;
};

class GameObject;

// Places the HUD's edge controls clear of a screen cut-out: the left ones in
// by the safe area's horizontal inset, the right ones out by the same. Once,
// at start.
class punchhole : public Behaviour<punchhole> {
 public:
  GameObject* NoadUI = nullptr;
  GameObject* MenuButton = nullptr;
  GameObject* PlayerUI = nullptr;
  GameObject* AttackButton = nullptr;
  GameObject* JumpButton = nullptr;
  float ScreenHeightSize = 0;
  float ScreenWidthSize = 0;
  float SafeAreaWidth = 0;

  void Awake() override;
  void Start() override { SetGamePlayUIPosition(); }
  void SetGamePlayUIPosition();
};
