/*
 * Sets up an engine for one test, steps it by hand and cleans up after it. The constructor fills
 * in options left unset and starts the log capture before the engine exists; the destructor goes
 * the other way, so the engine can still log and use its folder while it shuts down.
 */
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "tests/support/TestHost.h"

namespace platform::testing {

std::filesystem::path AssetsDir() {
    if (const char* env = std::getenv("EVO_ASSETS")) return env;
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "assets")) return dir / "assets";
        // The root is its own parent, so the walk upwards would never end without this.
        if (dir == dir.root_path()) break;
    }
    return "assets";
}

TestHost::TestHost(EngineOptions options, bool startUp) {
    std::random_device rd;
    _dataDir = std::filesystem::temp_directory_path() /
               ("evo-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(_dataDir);
    if (options.dataDir.empty()) options.dataDir = _dataDir;
    if (options.assetsDir.empty()) options.assetsDir = AssetsDir();
    if (!options.seed) options.seed = 12345;
    _log = std::make_unique<LogCapture>();
    _engine = std::make_unique<Engine>(std::move(options));
    if (startUp) _engine->StartUp();
}

TestHost::~TestHost() {
    _engine.reset();
    _log.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

int TestHost::Advance(double seconds, double delta) {
    int frames = 0;
    double elapsed = 0;
    // The tolerance keeps a rounded sum just below `seconds` from costing an extra frame: one
    // second at 1/60 takes 60 frames. `delta` must be positive for the loop to end.
    while (elapsed + 1e-9 < seconds) {
        Step(delta);
        elapsed += delta;
        ++frames;
    }
    return frames;
}

}  // namespace platform::testing
