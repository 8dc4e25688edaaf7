#pragma once
// GameStart: how the lobby's play button starts a round.
#include <cstdint>

enum class GameStart : int32_t {
    StartOnTap = 0,
    StartOnHold = 1,
};
