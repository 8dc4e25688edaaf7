#pragma once
// The executable's command line. Every flag is checked: an unknown flag, a missing or empty value,
// a value out of range or a scene given as a path is an error with a message that names it, never a
// default in disguise.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace evo {

struct LaunchOptions {
    bool headless = false;
    bool development = false;
    bool help = false;
    int frames = -1;
    std::optional<double> fixedDelta;
    std::optional<uint32_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::filesystem::path logFile;
    std::filesystem::path screenshot;
    std::string scene;
};

struct ParseResult {
    LaunchOptions options;
    std::string error;  // empty when the line was good
};

ParseResult ParseLaunchOptions(const std::vector<std::string>& args);
std::string Usage();
std::filesystem::path DefaultDataDir();

}  // namespace evo
