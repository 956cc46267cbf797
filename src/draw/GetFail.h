#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Text;

// The missed-catch pop-up: its text rises a little and fades out in 2 s, then
// it goes back to the pool.
class GetFail : public Behaviour<GetFail> {
 public:
  Text* value = nullptr;

  // Every time it is shown it plays from its first frame, so that a copy from
  // the pool plays again from wherever its caller has put it.
  void OnEnable() override;

 private:
  Routine ieStart();
  void StartMove();
};
