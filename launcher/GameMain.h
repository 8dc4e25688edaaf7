#pragma once
// The game as the executable starts it: the log file, the assets and data folders, the window (none
// when headless), every module's types, the engine, the first scene and the main loop, then the
// screenshot and the shutdown. `evo` calls it with its parsed command line; a tool that plays the
// real game (tools/autoplay) calls it with the same options and hooks of its own, so both start
// the game the same way.
#include <functional>

#include "launcher/LaunchOptions.h"

namespace platform {
class Engine;
}

namespace evo {

struct GameHooks {
    // After the first scene has loaded, before the first frame of the main loop.
    std::function<void(platform::Engine&)> started;
    // After the main loop, before the screenshot and the shutdown; a status other than 0 becomes the
    // game's exit status.
    std::function<int(platform::Engine&)> finished;
};

// Runs the game to its end and returns the exit status: 0, 1 when there is no display or the first
// scene cannot be loaded (or the screenshot fails), 2 for a bad folder or log file. Messages go to
// stderr prefixed "evo: ". `argv0` helps to find the assets folder next to the program.
int RunGame(const LaunchOptions& options, const char* argv0, const GameHooks& hooks = {});

}  // namespace evo
