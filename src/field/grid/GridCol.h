#pragma once

#include "platform/core/Component.h"

// Marks an object as belonging to the walk grid; no behaviour of its own.
class GridCol : public Behaviour<GridCol> {};
