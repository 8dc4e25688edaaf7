#pragma once
// SceneFile: the parsed and validated content of a scene or object template file, ready to be
// turned into scene objects any number of times.
//
// The format (one for scenes and templates):
//   {"objects": [
//     {"id": 1, "name": "Root", "active": true, "layer": "Default", "tag": "Untagged", "parent": null,
//      "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//      "components": [{"type": "Game.Mover", "enabled": true, "speed": 2, "target": {"ref": 2}}]},
//     ...]}
// Only "id" is required; the defaults are name "SceneObject", active, layer 0 (a layer is an
// index 0..31 or a name of the project's layer table), tag "Untagged", no parent, the identity
// transform (rotation as Euler degrees, local to the parent) and no components. Ids are whole
// numbers unique within the file; children follow the file order among their siblings. Each
// component names a registered component type (full or short name) and carries the fields of
// that type's field table; behaviours may have "enabled". References to objects of the file are
// {"ref": id} and to their components {"ref": id, "component": "Type"} (see FieldVisitor.h).
// A template has exactly one root object.
//
// Decisions:
// - Parse checks everything before anything exists: the JSON, every object and component key,
//   the parents (known ids, no loops, at most kMaxDepth levels from a root), each component's fields (read into a
//   scratch instance that is thrown away) and every reference, loading referenced assets. Any problem gives one error
//   naming the file, the object and the field, and nothing is created.
// - Create makes every object first, inactive and parented, attaches the components (nothing
//   is called yet), reads the fields (references now point at the new objects), lets the caller
//   place the roots, and then activates the roots whose file says so, one after the other in
//   file order. Each activation runs every OnCreate of that root's subtree (parents first,
//   attachment order) before any of its OnEnables. With several roots, the first root's subtree
//   is enabled before the second one's is created: the engine activates one subtree per call.
// - Parsing and creating take time in proportion to the number of objects, at any depth. A quit
//   (Application::quitRequested, as after a SIGTERM) stops either between objects, with an error
//   ("loading stopped: the application is quitting"), and nothing is left of the load.
// - The scene source loads assets/Scenes/<name>.scene.json through SceneManager (AddSource); a name
//   is a name, never a path: one with a path separator or ".." is no scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class SceneFile {
public:
    enum class Kind { Scene, Template };
    // The deepest a file's hierarchy may be, in levels (a root is one level).
    static constexpr int kMaxDepth = 256;

    // Null, with `error` set, when anything in the text is wrong. `label` names the file in
    // messages (a path relative to the assets folder).
    static std::shared_ptr<const SceneFile> Parse(std::string_view text, std::string label, Kind kind,
                                                  std::string& error);
    static std::shared_ptr<const SceneFile> Read(const std::filesystem::path& file, std::string label, Kind kind,
                                                 std::string& error);

    // Creates the objects in the active scene and returns the roots in file order. `place` sees
    // each root after everything is wired and before activation (templates use it for the
    // clone's name, parent and placement).
    std::vector<Ref<SceneObject>> Create(const std::function<void(SceneObject& root)>& place = {}) const;

    const std::string& label() const { return _label; }
    size_t objectCount() const { return _objects.size(); }
    // The first root's name.
    const std::string& rootName() const;

private:
    friend class SceneFileParser;
    friend class SceneFileBuilder;
    struct ComponentRecord {
        const TypeInfo* type = nullptr;
        const JsonValue* fields = nullptr;
        bool behaviour = false;
        bool enabled = true;
    };
    struct ObjectRecord {
        long long id = 0;
        std::string name = "SceneObject";
        bool active = true;
        int layer = 0;
        std::string tag = "Untagged";
        int parent = -1;
        std::vector<int> children;
        Vector3 position;
        Vector3 euler;
        Vector3 scale{1, 1, 1};
        std::vector<ComponentRecord> components;
    };
    std::string _label;
    Kind _kind = Kind::Scene;
    JsonValue _json;
    std::vector<ObjectRecord> _objects;
    std::vector<int> _roots;
    std::vector<int> _order;  // parents before children, siblings in file order
    std::unordered_map<long long, int> _byId;
    // Assets the fields refer to, held so that they stay loaded as long as the file.
    std::unordered_map<std::string, std::vector<Ref<Object>>> _assets;
};

// The object and its subtree in the file format, as indented JSON text: ids 1.. in hierarchy
// order, references inside the subtree as {"ref": ...}, loaded assets as {"asset": path} and
// anything else as {"external": "<Type> '<name>'"}. Raises MissingObjectError for a destroyed object.
std::string DumpObject(const SceneObject& object);

}  // namespace platform
