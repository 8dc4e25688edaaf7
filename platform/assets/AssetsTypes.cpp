/*
 * Connects asset files to the engine through loaders that turn a file into an object, a source
 * that finds scenes by name, and hooks for start-up, shutdown and destroyed objects.
 * RegisterAssetsTypes installs them all, and the other functions do their work later, when they
 * are called back. The loaders defined here return the object, or an empty reference with a
 * message in `error` that begins with the file's label.
 */
#include "platform/assets/AssetsTypes.h"

#include "platform/assets/Prefab.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Application.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/FileText.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

// Paths in messages are relative to the assets folder.
std::string Label(const std::filesystem::path& file) {
    std::filesystem::path relative = file.lexically_relative(Application::assetsPath());
    std::string text = relative.generic_string();
    // lexically_relative gives an empty path when no relative form exists and a leading ".." for a
    // file outside the folder; both fall back to the path as given.
    if (text.empty() || text.rfind("..", 0) == 0) return file.generic_string();
    return text;
}

bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error) {
    auto read = ReadFileText(file);
    if (!read) {
        error = Label(file) + ": the file cannot be read";
        return false;
    }
    text = std::move(*read);
    return true;
}

// Configuration assets refer to other assets only.
class AssetReferences : public ReferenceResolver {
public:
    Ref<Object> ResolveAsset(const std::string& path, const ReferenceTarget& target, std::string& error) override {
        return Resources::Find(path, target, error);
    }
};

// The JSON names its own type: the registry supplies the factory for it, and the same JSON is then
// read field by field into the new object. If reading a field throws, the half-filled object is
// dropped and the exception's text becomes the error.
Ref<Object> LoadConfigAsset(const std::filesystem::path& file, std::string& error) {
    std::string label = Label(file);
    std::string text;
    if (!ReadText(file, text, error)) return {};
    auto fail = [&](const std::string& message) {
        error = label + ": " + message;
        return Ref<Object>();
    };
    JsonValue json;
    std::string parseError;
    if (!fields::ParseJson(text, json, parseError)) return fail(parseError);
    if (!json.is_object()) return fail("a configuration asset is an object with a 'type' and that type's fields");
    auto type = json.find("type");
    if (type == json.end()) return fail("missing field 'type'");
    if (!type->is_string()) return fail("field 'type': expected a type name, got " + fields::Show(*type));
    const std::string& name = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::FindByName(name);
    if (!info) return fail("unknown type '" + name + "'");
    if (TypeRegistry::IsAssignable(info->type, typeid(Component)) ||
        TypeRegistry::IsAssignable(info->type, typeid(SceneObject)))
        return fail("'" + name + "' belongs in scenes and templates, not in a configuration asset");
    if (!info->factory) return fail("'" + name + "' cannot be created from a file (it has no default constructor)");
    Ref<Object> asset(info->factory());
    AssetReferences references;
    FieldContext context(references);
    FieldVisitor reader = FieldVisitor::Reader(json, context);
    try {
        info->VisitFields(*asset, reader);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // Keys that no field has read are left over, so a misspelt field name is an error instead of
    // being ignored. "type" was read above, outside the visitor, and has to be excepted.
    if (const std::string* unknown = reader.UnconsumedKey({"type"})) return fail("unknown field '" + *unknown + "'");
    return asset;
}

Ref<Object> LoadText(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!ReadText(file, text, error)) return {};
    return New<TextAsset>(std::move(text));
}

// An empty result means there is no such scene here, while {true, {}} means the file exists but
// could not be read, with the reason logged. On success the file is already parsed, and the
// returned function holds that data and creates the scene when called.
SceneManager::Prepared SceneFromFile(const std::string& name) {
    if (name.empty() || Application::assetsPath().empty()) return {};
    // A scene is named, not a path: nothing outside assets/Scenes is read.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos || name.find("..") != std::string::npos)
        return {};
    std::filesystem::path file = Application::assetsPath() / "Scenes" / (name + ".scene.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::string error;
    auto parsed = SceneFile::Read(file, Label(file), SceneFile::Kind::Scene, error);
    if (!parsed) {
        Log::Error("Scene '" + name + "' couldn't be loaded: " + error);
        return {true, {}};
    }
    return {true, [parsed] { parsed->Create(); }};
}

// The registered type info supplies the fields to visit, so an object of an unregistered type is
// left as it is.
void ReleaseDeadReferences(Object& object) {
    if (const TypeInfo* info = TypeRegistry::FindFor(object)) {
        FieldVisitor releaser = FieldVisitor::Releaser();
        info->VisitFields(object, releaser);
    }
}

}  // namespace

void RegisterAssetsTypes() {
    // The initialiser runs on the first call only. Nothing called inside it may call
    // RegisterAssetsTypes again, because re-entering the initialisation of a static is undefined.
    static const bool done = [] {
        RegisterCoreTypes();
        RegisterType<Prefab, Object>("Platform.Prefab");
        RegisterType<TextAsset, Object>("Platform.TextAsset");
        RegisterType<ResourceRequest, Object>("Platform.ResourceRequest");
        Resources::RegisterLoader(typeid(Prefab), {".prefab.json"},
                                  [](const std::filesystem::path& file, std::string& error) -> Ref<Object> {
                                      return Prefab::Read(file, Label(file), error);
                                  });
        // Registered under Object because the type that comes out is known only once the file's
        // 'type' field is read.
        Resources::RegisterLoader(typeid(Object), {".asset.json"}, LoadConfigAsset);
        Resources::RegisterLoader(typeid(TextAsset), {".txt", ".json"}, LoadText);
        SceneManager::AddSource(SceneFromFile);
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine& engine) {
            ProjectSettings::LoadForStartUp();
            engine.AddObjectDestroyedListener(ReleaseDeadReferences);
        });
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) { Resources::Clear(); });
        return true;
    }();
    (void)done;
}

}  // namespace platform
