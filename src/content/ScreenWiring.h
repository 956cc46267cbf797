#pragma once

// Connects the garden, its duties, fishing and the view controller to the
// screens: what they raise, the interface answers (each hook looks the
// interface up when raised, so one wiring serves every scene).
void WireScreens();

class BuffHud;
class BuffManager;

// The boosts' HUD parts follow the boosts.
void WireBoosts(BuffManager& buff, BuffHud& hud);

class DailyQuestBoard;
class DailyQuestManager;

// The board's panel and rows follow the daily quests.
void WireQuestBoard(DailyQuestManager& quests, DailyQuestBoard& board);
