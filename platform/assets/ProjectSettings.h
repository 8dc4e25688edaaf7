#pragma once
// ProjectSettings: the project's layer table and collision matrix, read from
// assets/ProjectSettings.json into LayerMask before the first scene loads:
//   {"layers": [32 names, "" for an unnamed layer],
//    "collisionMatrix": [32 rows of 32 characters, row i column j '1' when layers i and j meet]}
// The matrix must be symmetric and names unique. A missing file keeps the engine's defaults; a
// broken one logs an error and keeps them too (nothing is half-applied).
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class ProjectSettings {
public:
    // Checks the whole text, then applies it; false with `error` set when anything is wrong.
    static bool Apply(std::string_view text, const std::string& label, std::string& error);
    static bool Load(const std::filesystem::path& file, std::string& error);
    // The start-up step: defaults, then assets/ProjectSettings.json when there is one.
    static void LoadForStartUp();
};

}  // namespace platform
