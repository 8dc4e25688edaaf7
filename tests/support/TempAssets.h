#pragma once
// A fresh assets folder for one test (with the repository's project settings, so the layer table is
// the game's), removed afterwards; tests write resource files into it.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/TestHost.h"

namespace platform::testing {

class TempAssets {
public:
    TempAssets() {
        std::random_device rd;
        _root = std::filesystem::temp_directory_path() / ("evo-assets-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_root / "Resources");
        std::filesystem::copy_file(AssetsDir() / "ProjectSettings.json", _root / "ProjectSettings.json");
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return _root; }
    void Write(const std::string& relative, const std::string& text) const {
        auto file = _root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Makes a folder of the repository's assets ("Resources/Fonts") visible here too.
    void Link(const std::string& relative) const {
        auto link = _root / relative;
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_directory_symlink(AssetsDir() / relative, link);
    }

private:
    std::filesystem::path _root;
};

}  // namespace platform::testing
