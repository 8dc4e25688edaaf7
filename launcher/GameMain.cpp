/*
 * Carries one run of the game from checked options to an exit status. Folders and the log are
 * settled first, so a bad path fails before any window opens; then come the window, type
 * registration, the engine, the first scene and the main loop. The caller's hooks run on either
 * side of the loop. The exit status is gathered from the finished hook, the application and the
 * screenshot, and the first non-zero value in that order is kept.
 */
#include "launcher/GameMain.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app_template/AppTemplateTypes.h"
#include "architecture/ArchitectureTypes.h"
#include "gameplay/GameplayTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/assets/AssetsTypes.h"
#include "platform/async/AsyncTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/calls/CallsTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/console/ConsoleTypes.h"
#include "platform/core/Application.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/haptics/HapticsTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/pool/PoolTypes.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTypes.h"
#include "platform/sdk/SdkTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/window/GlDriverLeaks.h"
#include "platform/window/Window.h"
#include "ui_kit/UiKitTypes.h"
#include "utilities/UtilitiesTypes.h"

namespace {

// Every module's types and start-up hooks, once, before the engine starts.
void RegisterModules() {
    platform::RegisterCoreTypes();
    platform::RegisterAssetsTypes();
    platform::RegisterPoolTypes();
    platform::RegisterCallsTypes();
    platform::RegisterInputTypes();
    platform::RegisterRenderTypes();
    platform::RegisterAudioTypes();
    platform::RegisterHapticsTypes();
    platform::RegisterAnimationTypes();
    platform::RegisterCameraTypes();
    platform::RegisterTweenTypes();
    platform::RegisterAsyncTypes();
    platform::RegisterNavigationTypes();
    platform::RegisterUiTypes();
    platform::RegisterSdkTypes();
    platform::RegisterConsoleTypes();
    RegisterArchitectureTypes();
    RegisterUtilitiesTypes();
    RegisterUiKitTypes();
    RegisterAppTemplateTypes();
    RegisterGameplayTypes();
}

// Looks for a folder named assets beside the program and then in each parent, and after that does
// the same from the working directory. For a program at /opt/evo/build/bin/evo it tries
// /opt/evo/build/bin/assets, /opt/evo/build/assets, /opt/evo/assets and so on up to the root. An
// empty path means nothing was found.
std::filesystem::path FindAssets(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link the program's location is taken from argv0, made absolute
    // against the working directory.
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    for (auto start : {exe.parent_path(), std::filesystem::current_path()}) {
        for (auto dir = start; !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets", ec)) return dir / "assets";
            // The parent of the root is the root itself, so the loop would never end without this
            // break.
            if (dir == dir.root_path()) break;
        }
    }
    return {};
}

}  // namespace

namespace evo {

int RunGame(const LaunchOptions& o, const char* argv0, const GameHooks& hooks) {
    if (!o.logFile.empty() && !platform::Log::OpenFile(o.logFile.string())) {
        std::fprintf(stderr, "evo: cannot write the log file '%s'\n", o.logFile.c_str());
        return 2;
    }
    // A folder given on the command line is used as it stands; the search does not step in when it
    // is wrong.
    std::filesystem::path assets = o.assetsDir.empty() ? FindAssets(argv0) : o.assetsDir;
    if (assets.empty() || !std::filesystem::is_directory(assets)) {
        std::fprintf(stderr, "evo: no assets folder found%s%s; pass --assets DIR\n", assets.empty() ? "" : " at ",
                     assets.c_str());
        return 2;
    }

    platform::EngineOptions engineOptions;
    engineOptions.headless = o.headless;
    engineOptions.development = o.development;
    engineOptions.seed = o.seed;
    engineOptions.dataDir = o.dataDir.empty() ? evo::DefaultDataDir() : o.dataDir;
    engineOptions.assetsDir = assets;
    std::error_code ec;
    std::filesystem::create_directories(engineOptions.dataDir, ec);
    // A folder that already exists is not an error, so this is reached only when it cannot be
    // made.
    if (ec) {
        std::fprintf(stderr, "evo: cannot create the data folder '%s': %s\n", engineOptions.dataDir.c_str(),
                     ec.message().c_str());
        return 2;
    }

    // The window comes before the engine, which picks its renderer when it starts up.
    std::unique_ptr<platform::Window> window;
    if (!o.headless) {
        platform::WindowOptions windowOptions;
        // A fixed time step turns vsync off, so the display's refresh rate does not hold back a
        // run that ignores the wall clock.
        windowOptions.vsync = !o.fixedDelta;
        std::string error;
        window = platform::Window::Open(windowOptions, error);
        if (!window) {
            std::fprintf(stderr,
                         "evo: %s\nThere is no display to draw on: run with --headless, or set "
                         "SDL_VIDEODRIVER=offscreen to draw without one.\n",
                         error.c_str());
            return 1;
        }
        platform::KeepGlDriversLoaded();
    }

    // Has to precede the engine's start, which relies on the types and hooks registered here.
    RegisterModules();
    platform::Engine engine(engineOptions);
    platform::Application::QuitOnTerminationSignals();
    engine.StartUp();
    // The game starts from its loader scene unless --scene names another.
    std::string first = o.scene.empty() ? "Loader" : o.scene;
    // An empty scene is supplied on demand, but one already known under that name takes
    // precedence.
    if (first == "Empty" && !platform::SceneManager::HasScene("Empty"))
        platform::SceneManager::RegisterScene("Empty", [] {});
    // A failed load counts as an error only if nobody has asked to quit; otherwise control goes on
    // to the hooks and the normal shutdown.
    if (!engine.LoadFirstScene(first) && !platform::Application::quitRequested()) {
        std::fprintf(stderr, "evo: the scene '%s' could not be loaded\n", first.c_str());
        return 1;
    }
    if (hooks.started) hooks.started(engine);
    platform::RunOptions run;
    run.frames = o.frames;
    run.fixedDelta = o.fixedDelta;
    engine.Run(run);
    // A hook's non-zero status wins over the application's own, which is consulted only when this
    // is 0.
    int status = hooks.finished ? hooks.finished(engine) : 0;
    // The game asks for a non-zero status when its start-up stopped (it has logged why).
    if (status == 0) status = platform::Application::exitStatus();
    if (!o.screenshot.empty()) {
        std::string error;
        // Taken before Shutdown, while the render pipeline still exists.
        if (!platform::RenderPipeline::Current()->CaptureScreenshot(o.screenshot, error)) {
            std::fprintf(stderr, "evo: no screenshot: %s\n", error.c_str());
            // A failed screenshot does not hide an earlier failure: a status of 3 stays 3, and 0
            // becomes 1.
            if (status == 0) status = 1;
        }
    }
    engine.Shutdown();
    return status;
}

}  // namespace evo
