/*
 * Sets up the draw offer panel for one currency. OpenUI picks the icon, the prices and the
 * DataManager method from the same number, then ties that method to the two buttons with counts of
 * 1 and 10.
 */
#include "draw/popGacha.h"

#include <string>

#include "economy/DataManager.h"
#include "economy/NumberFormat.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "startup/ImageManager.h"

namespace {

// What one draw of each offer costs; a draw without a price list shows 100.
double PricePerDraw(int num) {
  switch (num) {
    case 0: return DataManager::kFishDrawPrice;
    case 2: return DataManager::kDiaDrawPrice;
    default: return 100;
  }
}

}  // namespace

void popGacha::OpenUI(int num) {
  // Without this, each opening would add another listener, and one press would draw several times.
  // It precedes the switch, so an unknown number also leaves the buttons without a draw.
  if (gachaOne) gachaOne->onClick.RemoveAllListeners();
  if (gachaTen) gachaTen->onClick.RemoveAllListeners();
  int icon = 0;
  switch (num) {
    case 0:
      if (mainFish) mainFish->SetActive(true);
      icon = 0;
      break;
    case 1:
      if (mainHeart) mainHeart->SetActive(true);
      icon = 2;
      break;
    case 2:
      if (mainDia) mainDia->SetActive(true);
      icon = 3;
      break;
    default: return;
  }
  const auto& icons = ImageManager::instance->itemIcons;
  Sprite* sprite = icon < int(icons.size()) ? icons[std::size_t(icon)] : nullptr;
  if (productOne) productOne->sprite = sprite;
  if (productTen) productTen->sprite = sprite;
  double price = PricePerDraw(num);
  if (costOne) costOne->text = NumberFormat::General(price);
  // Ten draws cost ten times one, with no discount: hearts show 100 and 1000.
  if (costTen) costTen->text = NumberFormat::General(price * 10);

  // The draw that the offer sells; hearts buy none.
  void (DataManager::*draw)(int) = num == 0   ? &DataManager::CatNormalGacha
                                   : num == 2 ? &DataManager::CatDiaGacha
                                              : nullptr;
  if (!draw) return;
  for (int count : {1, 10}) {
    Button* button = count == 1 ? gachaOne : gachaTen;
    // Both values are captured by copy because the listener outlives this call; the DataManager
    // instance is looked up at the press.
    if (button) button->onClick.AddListener([draw, count] { (DataManager::instance->*draw)(count); });
  }
}
