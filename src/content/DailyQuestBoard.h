#pragma once

class DailyQuestManager;

// The daily quest board: its panel with six quest rows, and the manager
// that runs it.
DailyQuestManager* BuildDailyQuestBoard();
