#pragma once

#include <string>

#include "platform/core/Component.h"

class Image;
class Text;
class RectTransform;

// The amount pop-up: a currency icon with "+" and the amount that rises and
// fades out in 0.6 s, then goes back to the pool.
class GetItem : public Behaviour<GetItem> {
 public:
  Image* spritem = nullptr;  // the icon, on the pop-up itself
  Text* value = nullptr;     // the amount, on its first child
  RectTransform* rectt = nullptr;

  void Awake() override;

  void SetData(int itemID, const std::string& str);
  void SetData(int itemID, int str);
  // In the general number form: +1500, +2.5, +1E+15.
  void SetData(int itemID, double str);
  void StartMove();
};
