/*
 * Finds the assets folder by climbing towards the root, first from the executable's folder, then
 * from the working folder.
 */
#include "tools/render/Content.h"

namespace evo::tools {

std::filesystem::path FindAssets(const std::filesystem::path& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    for (auto start : {exe.parent_path(), std::filesystem::current_path()}) {
        for (auto dir = start; !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets" / "Resources", ec)) return dir / "assets";
            // The root is its own parent, so the climb would never end without this.
            if (dir == dir.root_path()) break;
        }
    }
    return {};
}

}  // namespace evo::tools
