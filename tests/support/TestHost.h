#pragma once
// The headless test host: an engine with a manual clock, a fixed seed, a captured log and a
// fresh data directory that is removed afterwards. Services add their own injection helpers
// (touches, keys, pixels) next to their tests; this host only drives frames.
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::testing {

class TestHost {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestHost(EngineOptions options = {}, bool startUp = true);
    ~TestHost();

    Engine& engine() { return *_engine; }
    LogCapture& log() { return *_log; }
    const std::filesystem::path& dataDir() const { return _dataDir; }

    void Step(double delta = kFrame) { _engine->RunFrame(delta); }
    void StepFrames(int frames, double delta = kFrame) {
        for (int i = 0; i < frames; ++i) Step(delta);
    }
    // Frames of `delta` until at least `seconds` of unscaled time have passed; returns the frames run.
    int Advance(double seconds, double delta = kFrame);

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<LogCapture> _log;
    std::unique_ptr<Engine> _engine;
};

// The repository's assets folder (EVO_ASSETS, set by CTest, or found above the working folder).
std::filesystem::path AssetsDir();

}  // namespace platform::testing
