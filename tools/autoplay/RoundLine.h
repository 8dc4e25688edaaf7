#pragma once
// One line of the scripted player's log per round: the round as played and the progress the game
// kept after it (once the lobby's reward effect has settled). Levels count from 1, as the lobby
// shows them; forms are the game's form index (0 to 8). For example:
//   round 3: Green level 2, won, DNA 57, form 3; after: level 3, Green level 3, DNA total 12, bar 1
#include <string>

namespace evo::autoplay {

struct RoundLine {
    int number = 0;
    std::string region;
    int regionLevel = 0;  // index in the region's list of levels
    bool won = false;
    int dna = 0;   // DNA eaten in the round
    int form = 0;  // form reached
    // After the round.
    int level = 0;
    std::string regionAfter;
    int regionLevelAfter = 0;
    int collectedDna = 0;
    int barStep = 0;

    std::string Format() const;
};

}  // namespace evo::autoplay
