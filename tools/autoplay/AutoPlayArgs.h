#pragma once
// The scripted player's command line: its own flags, taken out first, and the game's (LaunchOptions),
// which must be as `evo` takes them. Every value is checked as the game checks its own.
#include <string>
#include <vector>

#include "launcher/LaunchOptions.h"
#include "tools/autoplay/AutoPlayer.h"

namespace evo::autoplay {

struct AutoPlayArgs {
    AutoPlayOptions play;
    LaunchOptions game;
    std::string error;  // empty when the line was good
};

AutoPlayArgs ParseAutoPlayArgs(const std::vector<std::string>& args);
std::string AutoPlayUsage();

}  // namespace evo::autoplay
