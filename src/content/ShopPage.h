#pragma once

class UIManager;

// The shop page: six diamond-to-gold exchanges and a few tips, opened from
// a round button under the boosts; registers ShopManager.
void BuildShopPage(UIManager* ui);
