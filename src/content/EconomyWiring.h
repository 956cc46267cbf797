#pragma once

class DataManager;
class GameManager;

// Connects the player state and the start sequence to the screen and the
// garden: what the data manager and the game manager raise, the interface,
// the garden, the advertisements and the tutorial answer.
void WireEconomy(DataManager& data, GameManager& game);
