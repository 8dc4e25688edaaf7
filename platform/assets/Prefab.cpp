/*
 * Builds Prefab assets from template text or files. SceneFile does the parsing and validation, and
 * Make wraps its result in a named object.
 */
#include "platform/assets/Prefab.h"

namespace platform {

// Cuts at the first dot, not the last, so that double extensions go completely.
std::string AssetName(std::string_view label) {
    auto slash = label.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? label : label.substr(slash + 1);
    auto dot = name.find('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

Ref<Prefab> Prefab::Make(std::shared_ptr<const SceneFile> file, const std::string& label) {
    // A null file means that parsing failed, and SceneFile has been given `error` to explain why.
    if (!file) return {};
    Ref<Prefab> prefab = New<Prefab>();
    prefab->_file = std::move(file);
    prefab->SetName(AssetName(label));
    return prefab;
}

Ref<Prefab> Prefab::Parse(std::string_view text, const std::string& label, std::string& error) {
    return Make(SceneFile::Parse(text, label, SceneFile::Kind::Template, error), label);
}

Ref<Prefab> Prefab::Read(const std::filesystem::path& file, const std::string& label, std::string& error) {
    return Make(SceneFile::Read(file, label, SceneFile::Kind::Template, error), label);
}

const SceneFile& Prefab::file() const {
    // Comes first because destroying the prefab also drops _file. The check below is then left for
    // a prefab that never had content, such as a default-constructed one.
    ThrowIfDestroyed();
    if (!_file) throw MissingObjectError("The prefab '" + name() + "' has no content.");
    return *_file;
}

}  // namespace platform
