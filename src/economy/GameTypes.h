#pragma once

// The currencies: fish, gold (named elixir), heart, dia; cash is never stored.
enum class eItem { fish = 0, elixir = 1, heart = 2, dia = 3, cash = 4 };

enum class eDataType { Item = 0, Cat = 1, Building = 2, Object = 3, Install = 4 };

// What the info popup and the edit mode are showing.
enum class eInfoType { Cat = 0, Building = 1, Object = 2 };
