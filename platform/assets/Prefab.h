#pragma once
// Prefab: an object template asset, the parsed and validated content of a ".prefab.json" file
// (the scene file format with exactly one root). Instantiate makes copies of it; the template
// itself never becomes a scene object, so it is not found by scene queries and survives scene
// loads. Named after its file ("Enemy" for Enemy.prefab.json). Holds the assets its fields refer to.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/SceneFile.h"
#include "platform/core/Object.h"

namespace platform {

class Prefab : public Object {
public:
    Prefab() = default;
    // None, with `error` set, when the text is not a valid template. `label` names it in
    // messages; the prefab is named after the label's file name.
    static Ref<Prefab> Parse(std::string_view text, const std::string& label, std::string& error);
    static Ref<Prefab> Read(const std::filesystem::path& file, const std::string& label, std::string& error);

    // Raises MissingObjectError once the prefab is destroyed.
    const SceneFile& file() const;
    size_t objectCount() const { return file().objectCount(); }
    const std::string& rootName() const { return file().rootName(); }

protected:
    void OnObjectDestroyed() override { _file.reset(); }

private:
    static Ref<Prefab> Make(std::shared_ptr<const SceneFile> file, const std::string& label);
    std::shared_ptr<const SceneFile> _file;
};

// The name of an asset file: its last segment without any extension ("Levels/Green_1.prefab.json"
// gives "Green_1").
std::string AssetName(std::string_view label);

}  // namespace platform
