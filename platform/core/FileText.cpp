/*
 * Copies a file's stream buffer whole into a string; an empty file gives an empty string, not
 * nullopt.
 */
#include "platform/core/FileText.h"

#include <fstream>
#include <sstream>

namespace platform {

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace platform
