#pragma once

#include "platform/core/Component.h"

// Clips everything drawn under it to its own rectangle (a scroll list's view).
class RectMask2D final : public Behaviour<RectMask2D> {};
