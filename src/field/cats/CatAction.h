#pragma once

// What a cat is doing, for its walker and its animations.
enum class CatActionStatus { Idle = 0, Walk = 1 };

// The cat's frame sequences.
enum class CatActionAnim { Idle = 0, Walk = 1, Sit = 2, ExtraA = 3, ExtraB = 4, ExtraC = 5, ExtraD = 6 };
