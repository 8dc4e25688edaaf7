#pragma once
// Application-wide settings and requests: the development-build flag (--dev), the frame-rate
// target, the multi-touch switch, the bundle identifier, the data directory (--data-dir),
// opening a web address (handed to the platform's opener; recorded for tests) and quitting
// (the loop ends after the current frame), with the exit status the process is to end with.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Application {
public:
    static bool isDevelopmentBuild() { return s.development; }
    static void SetDevelopmentBuild(bool value) { s.development = value; }
    static int targetFrameRate() { return s.targetFrameRate; }
    static void SetTargetFrameRate(int value) { s.targetFrameRate = value; }
    static bool multiTouchEnabled() { return s.multiTouch; }
    static void SetMultiTouchEnabled(bool value) { s.multiTouch = value; }
    static const std::string& identifier() { return s.identifier; }
    static void SetIdentifier(std::string value) { s.identifier = std::move(value); }
    static const std::string& version() { return s.version; }
    static const std::filesystem::path& persistentDataPath() { return s.dataPath; }
    static void SetPersistentDataPath(std::filesystem::path path) { s.dataPath = std::move(path); }
    static const std::filesystem::path& assetsPath() { return s.assetsPath; }
    static void SetAssetsPath(std::filesystem::path path) { s.assetsPath = std::move(path); }
    static bool isHeadless() { return s.headless; }
    static void SetHeadless(bool value) { s.headless = value; }

    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener) { s.urlOpener = std::move(opener); }
    static const std::vector<std::string>& openedUrls() { return s.openedUrls; }

    // Ends the loop after the current frame. A non-zero status is what the process exits with (the
    // executable returns exitStatus()); the first non-zero status given is kept.
    static void Quit(int exitStatus = 0);
    static int exitStatus() { return s.exitStatus; }
    // Quit from a signal handler: async-signal-safe. Besides ending the loop after the current frame,
    // a quit stops a scene load between objects.
    static void QuitFromSignal() noexcept { s_quitSignalled = true; }
    // Makes SIGTERM and SIGINT quit through QuitFromSignal, as a closed window quits; a second one
    // ends the process at once. The executable calls it once its engine exists (Reset forgets a
    // quit).
    static void QuitOnTerminationSignals();
    static bool quitRequested() { return s.quitRequested || s_quitSignalled; }
    static bool isFocused() { return s.focused; }

    // Restores every setting to its start-up default (the engine does this when it starts).
    static void Reset();

private:
    friend class Engine;
    struct State {
        bool development = false;
        int targetFrameRate = -1;
        bool multiTouch = true;
        std::string identifier = "com.evo.game";
        std::string version = "1.0.0";
        std::filesystem::path dataPath;
        std::filesystem::path assetsPath;
        bool headless = true;
        std::function<void(const std::string&)> urlOpener;
        std::vector<std::string> openedUrls;
        bool quitRequested = false;
        int exitStatus = 0;
        bool focused = true;
    };
    static State s;
    static inline std::atomic<bool> s_quitSignalled = false;
    static_assert(std::atomic<bool>::is_always_lock_free);
};

}  // namespace platform
