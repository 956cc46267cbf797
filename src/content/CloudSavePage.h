#pragma once

#include "ui/UiKit.h"

class UIManager;

// The options page's cloud save row: its title (Options[6]), the sign-in
// state, the sign-in, save and load buttons, the one-line outcome, and the
// confirmation before a load replaces the game.
void CloudSaveRow(UIManager* ui, GameObject* body, const UiKit::Place& place);
