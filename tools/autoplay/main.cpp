// evo_autoplay: the real game, started as evo starts it, played by the scripted player (AutoPlayer.h).
// Exit status: 0 when every round ended, 2 for a bad command line, 3 when the game got stuck, 4 when
// it ended before the rounds did, 5 when its start-up failed, otherwise the game's own status.
#include <cstdio>
#include <string>
#include <vector>

#include "launcher/GameMain.h"
#include "platform/core/Engine.h"
#include "platform/window/GlDriverLeaks.h"
#include "tools/autoplay/AutoPlayArgs.h"
#include "tools/autoplay/AutoPlayer.h"

EVO_GL_DRIVER_LEAK_SUPPRESSIONS()

int main(int argc, char** argv) {
    using namespace evo::autoplay;
    const AutoPlayArgs args = ParseAutoPlayArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!args.error.empty()) {
        std::fprintf(stderr, "evo_autoplay: %s\n%s", args.error.c_str(), AutoPlayUsage().c_str());
        return 2;
    }
    if (args.game.help) {
        std::fputs(AutoPlayUsage().c_str(), stdout);
        return 0;
    }
    AutoPlayer player(args.play, [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    });
    evo::GameHooks hooks;
    hooks.started = [&player](platform::Engine& engine) { player.Attach(engine); };
    hooks.finished = [&player, &args](platform::Engine&) {
        player.Detach();
        const int status = player.Status();
        if (status == AutoPlayer::kUnfinished)
            std::fprintf(stdout, "autoplay: the game ended after %d of %d rounds\n", player.roundsEnded(),
                         args.play.rounds);
        else if (status == AutoPlayer::kDone)
            std::fprintf(stdout, "autoplay: %d rounds ended\n", player.roundsEnded());
        std::fflush(stdout);
        return status;
    };
    return evo::RunGame(args.game, argv[0], hooks);
}
