/*
 * Keeps a shader together with named values and textures, and builds such a material from a JSON
 * asset. Floats, colours and vectors share one map of Vector4, so the typed getters are views of
 * the same entry, with the shader's default behind it. The setters raise _version, so a reader can
 * notice a change by comparing numbers. Loading runs from LoadFromFile to Parse, which finds the
 * shader first and then applies the fields through the public setters; the helpers throw
 * ParseError, which Parse turns into the error text and a null result.
 */
#include "platform/render/Material.h"
#include "platform/core/FileText.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {

// Value, HasProperty and renderQueue dereference _shader without a test, so the constructor and
// SetShader must both refuse an empty one. The name starts as the shader's.
Material::Material(Ref<Shader> shader) : _shader(std::move(shader)) {
    if (!_shader) throw std::invalid_argument("A material needs a shader");
    SetName(_shader->name());
}

// Textures are shared with the source, not duplicated. _version is not copied: the new material
// counts from 1 again, so versions of two materials cannot be compared with each other.
Material::Material(const Material& source) : Object() {
    SetName(source.name());
    _shader = source._shader;
    _values = source._values;
    _textures = source._textures;
    _queue = source._queue;
}

// Values and textures stay as they are, including names the new shader does not declare.
// Properties that were never set now read the new shader's defaults.
void Material::SetShader(Ref<Shader> shader) {
    if (!shader) throw std::invalid_argument("Material '" + name() + "': the shader cannot be empty");
    _shader = std::move(shader);
    ++_version;
}

// A value set on the material wins over the shader's default, and an unknown name gives four
// zeros. The lookup takes a string_view without building a string because the maps use
// std::less<>.
Vector4 Material::Value(std::string_view name) const {
    if (auto it = _values.find(name); it != _values.end()) return it->second;
    if (const ShaderProperty* p = _shader->FindProperty(name)) return p->defaultValue;
    return {};
}

void Material::SetFloat(std::string_view name, float value) {
    // The whole entry is replaced: after SetFloat("_A", 2), GetColor("_A") reads (2, 0, 0, 0),
    // whatever a colour or vector call stored there before.
    _values[std::string(name)] = {value, 0, 0, 0};
    ++_version;
}
float Material::GetFloat(std::string_view name) const {
    return Value(name).x;
}
void Material::SetColor(std::string_view name, Color value) {
    _values[std::string(name)] = {value.r, value.g, value.b, value.a};
    ++_version;
}
Color Material::GetColor(std::string_view name) const {
    Vector4 v = Value(name);
    return {v.x, v.y, v.z, v.w};
}
void Material::SetVector(std::string_view name, Vector4 value) {
    _values[std::string(name)] = value;
    ++_version;
}
Vector4 Material::GetVector(std::string_view name) const {
    return Value(name);
}
void Material::SetTexture(std::string_view name, Ref<Texture2D> texture) {
    _textures[std::string(name)] = std::move(texture);
    ++_version;
}
Texture2D* Material::GetTexture(std::string_view name) const {
    auto it = _textures.find(name);
    // An entry may exist and still hold an empty Ref, so both the entry and the Ref are tested.
    return it != _textures.end() && it->second ? it->second.get() : nullptr;
}
bool Material::HasProperty(std::string_view name) const {
    return _shader->FindProperty(name) || _values.count(name) || _textures.count(name);
}
// Replaces both maps, so names set only on this material are lost. Shader, name and render queue
// stay its own.
void Material::CopyPropertiesFrom(const Material& other) {
    _values = other._values;
    _textures = other._textures;
    ++_version;
}

// ---- the JSON asset ----

namespace {

using nlohmann::json;

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float Number(const json& j, const std::string& field) {
    if (!j.is_number()) throw ParseError("'" + field + "' must be a number");
    return j.get<float>();
}

// The fourth number defaults to 1, which makes a three-number colour opaque: [1, 0, 0] becomes (1,
// 0, 0, 1). For "vectors" the minimum is 1, so [5] becomes (5, 0, 0, 1).
Vector4 Numbers(const json& j, const std::string& field, size_t minCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > 4)
        throw ParseError("'" + field + "' must be a list of " + std::to_string(minCount) + " to 4 numbers");
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) v[i] = Number(j[i], field);
    return {v[0], v[1], v[2], v[3]};
}

Color ColorValue(const json& j, const std::string& field) {
    if (j.is_string()) {
        Color c;
        if (!ColorUtility::TryParseHtmlString(j.get<std::string>(), c))
            throw ParseError("'" + field + "' is not a colour: '" + j.get<std::string>() + "'");
        return c;
    }
    Vector4 v = Numbers(j, field, 3);
    return {v.x, v.y, v.z, v.w};
}

// Returns the argument itself, not a copy, so the loops over items() in Parse walk the parsed
// document, which outlives them.
const json& Named(const json& j, const std::string& field) {
    if (!j.is_object()) throw ParseError("'" + field + "' must be an object of named values");
    return j;
}

}  // namespace

Ref<Material> Material::Parse(std::string_view text, const std::string& where, const std::filesystem::path& baseDir,
                              std::string& error) {
    // With exceptions switched off, bad syntax comes back as a discarded value and is reported
    // before the try block.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "Material '" + where + "': not valid JSON";
        return nullptr;
    }
    try {
        if (!j.is_object()) throw ParseError("the file must hold one JSON object");
        if (!j.contains("shader")) throw ParseError("'shader' is missing");
        if (!j["shader"].is_string()) throw ParseError("'shader' must be a shader name");
        std::string shaderName = j["shader"].get<std::string>();
        Ref<Shader> shader = Shader::Find(shaderName);
        if (!shader) {
            std::string known;
            for (const auto& n : Shader::Names()) known += (known.empty() ? "" : ", ") + n;
            throw ParseError("unknown shader '" + shaderName + "' (known: " + known + ")");
        }
        auto material = New<Material>(shader);
        // The name is settled in steps: the shader's from the constructor, then the stem of
        // `where` ("mats/Wood.json" gives "Wood"), then a "name" field if the loop meets one.
        material->SetName(std::filesystem::path(where).stem().string());
        auto texture = [&](const json& value, const std::string& field) {
            if (!value.is_string()) throw ParseError("'" + field + "' must be a texture file path");
            std::string textureError;
            auto t = Texture2D::LoadFromFile(baseDir / value.get<std::string>(), textureError);
            if (!t) throw ParseError("'" + field + "': " + textureError);
            return t;
        };
        // nlohmann::json keeps object keys sorted, so fields apply in alphabetical order, not file
        // order. "color" comes before "colors" and "vectors" comes last; when several set
        // "_Color", the later one wins.
        for (auto& [key, value] : j.items()) {
            if (key == "shader") continue;
            if (key == "name") {
                if (!value.is_string()) throw ParseError("'name' must be a text");
                material->SetName(value.get<std::string>());
            } else if (key == "color") {
                material->SetColor(ColorValue(value, key));
            } else if (key == "mainTexture") {
                material->SetMainTexture(texture(value, key));
            } else if (key == "renderQueue") {
                // The range is tested as long long before the narrowing to int. 2000.0 is refused
                // because it is stored as a floating-point number.
                if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 5000)
                    throw ParseError("'renderQueue' must be a whole number from 0 to 5000");
                material->SetRenderQueue(value.get<int>());
            } else if (key == "floats") {
                for (auto& [name, v] : Named(value, key).items()) material->SetFloat(name, Number(v, key + "." + name));
            } else if (key == "colors") {
                for (auto& [name, v] : Named(value, key).items())
                    material->SetColor(name, ColorValue(v, key + "." + name));
            } else if (key == "vectors") {
                for (auto& [name, v] : Named(value, key).items())
                    material->SetVector(name, Numbers(v, key + "." + name, 1));
            } else if (key == "textures") {
                for (auto& [name, v] : Named(value, key).items())
                    material->SetTexture(name, texture(v, key + "." + name));
            } else {
                throw ParseError("unknown field '" + key + "'");
            }
        }
        return material;
    } catch (const ParseError& e) {
        error = "Material '" + where + "': " + e.what();
    } catch (const json::exception& e) {
        error = "Material '" + where + "': " + e.what();
    }
    return nullptr;
}

Ref<Material> Material::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    const auto text = ReadFileText(path);
    if (!text) {
        error = "Material '" + path.string() + "': the file cannot be opened";
        return nullptr;
    }
    return Parse(*text, path.string(), path.parent_path(), error);
}

}  // namespace platform
