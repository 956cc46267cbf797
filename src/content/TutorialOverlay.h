#pragma once

class UIManager;

// The first-run guide's layer: the blind, the bubble, the hand, the guide
// panels and the buttons each step points at. Built after every screen.
void BuildTutorial(UIManager* ui);
