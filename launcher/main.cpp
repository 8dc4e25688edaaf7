// evo: the game's executable. Parses the command line, starts the engine with every module's
// types registered, loads the first scene and runs the main loop.
// Compiled with EVO_ANDROID_LIBRARY defined (the libmain.so target), it is the entry point SDL's
// Android activity calls: SDL_main, with the arguments its getArguments() returns.
#include <cstdio>
#include <string>
#include <vector>

#include "launcher/GameMain.h"
#include "launcher/LaunchOptions.h"
#include "platform/window/GlDriverLeaks.h"

EVO_GL_DRIVER_LEAK_SUPPRESSIONS()

#ifdef EVO_ANDROID_LIBRARY
// SDL's own convention on that platform (SDL_main.h): main is renamed and given C linkage, so the
// activity finds it by the unmangled name.
extern "C" int SDL_main(int argc, char* argv[]);
#define main SDL_main
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    evo::ParseResult parsed = evo::ParseLaunchOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "evo: %s\n%s", parsed.error.c_str(), evo::Usage().c_str());
        return 2;
    }
    const evo::LaunchOptions& o = parsed.options;
    if (o.help) {
        std::fputs(evo::Usage().c_str(), stdout);
        return 0;
    }
    return evo::RunGame(o, argv[0]);
}
