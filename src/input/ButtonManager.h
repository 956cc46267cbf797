#pragma once

#include "startup/Singleton.h"

// The pager's button: it turns to the other page.
class ButtonManager : public Manager<ButtonManager> {
 public:
  void BtnChangeScene();
};
