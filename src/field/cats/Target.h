#pragma once

#include "platform/core/Component.h"

// Marks an object as a walk target; no behaviour of its own.
class Target : public Behaviour<Target> {};
