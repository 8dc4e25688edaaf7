#pragma once
// Shared by the libFuzzer targets: a scratch folder for inputs that are read from files, removed at
// exit, and one quiet engine for the targets that make engine objects.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::fuzz {

inline const std::filesystem::path& ScratchFolder() {
    static const struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("evo-fuzz-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } folder;
    return folder.path;
}

// Writes the input to a file of that name in the scratch folder and returns its path.
inline std::filesystem::path WriteInput(std::string_view bytes, const std::string& name) {
    std::filesystem::path file = ScratchFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
}

// A started headless engine that lives as long as the process, with its log kept quiet.
inline Engine& QuietEngine() {
    static LogCapture quiet;
    static Engine engine{[] {
        EngineOptions options;
        options.seed = 1;
        options.assetsDir = ScratchFolder();
        return options;
    }()};
    static const bool started = (engine.StartUp(), true);
    (void)started;
    quiet.Clear();
    return engine;
}

}  // namespace platform::fuzz
