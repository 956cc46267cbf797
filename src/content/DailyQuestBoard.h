#pragma once

class DailyQuestManager;
class UIManager;

// The daily quest board: its panel with six quest rows, and the manager
// that runs it. The board's labels follow the language through ui.
DailyQuestManager* BuildDailyQuestBoard(UIManager* ui);
