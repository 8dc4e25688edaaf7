#pragma once
// ReadFileText: a whole file's bytes as a string, for the loaders that parse text files.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file's contents, read in binary; nullopt when it cannot be opened. Each caller words its own
// error for that case.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace platform
