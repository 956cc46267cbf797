#pragma once

class UIManager;

// The info popup of a cat, a building or a decoration, wired into the UI
// manager and registered as PopupInfo's instance. Hidden until opened.
void BuildPopupInfo(UIManager* ui);
