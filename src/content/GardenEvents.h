#pragma once

class GameManager;
class UIManager;

// What the garden tells the player of its own events: pointers at the
// window's edge to what lies out of view, the welcome after a time away, the
// line that says why a tap bought nothing, the first launch's language
// question, and the view going to new cats and buildings.
void BuildGardenEvents(UIManager* ui, GameManager& game);
