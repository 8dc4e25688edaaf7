#pragma once
// Material: a shader plus the values of its properties (floats, colours, vectors, textures by
// name) and a render queue. An asset shared by every renderer slot that holds it; a renderer's
// material()/materials() make per-renderer copies (see Renderer.h).
//
// Decisions:
// - Properties are stored by name whatever the shader; Get* of a property never set returns the
//   shader's default for it, or 0 / clear / none. HasProperty is true for the shader's own
//   properties and for any name set on this material.
// - color() and mainTexture() are the "_Color" and "_MainTex" properties.
// - renderQueue() is the shader's unless SetRenderQueue gave one (-1 returns to the shader's).
// - The copy constructor copies shader, name, queue and every property; the copy is a new asset.
// - LoadFromFile reads a JSON material asset:
//     { "shader": "Lit", "color": [r, g, b, a] or "#RRGGBB[AA]", "mainTexture": "file.png",
//       "renderQueue": 2000, "floats": {"_Desaturate": 1}, "colors": {...},
//       "vectors": {"_Name": [x, y, z, w]}, "textures": {"_Name": "file.png"} }
//   Only "shader" is required. Texture paths are relative to the material file's folder. An
//   unknown field, a wrong type, an unknown shader or an unreadable texture is an error that names
//   the file and the field; nothing is returned then.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace platform {

class Material : public Object {
public:
    // std::invalid_argument for an empty shader.
    explicit Material(Ref<Shader> shader);
    Material(const Material& source);

    static Ref<Material> LoadFromFile(const std::filesystem::path& path, std::string& error);
    // The same format from text; `where` names it in errors, `baseDir` resolves texture paths.
    static Ref<Material> Parse(std::string_view json, const std::string& where, const std::filesystem::path& baseDir,
                               std::string& error);

    Shader& shader() const { return *_shader; }
    const Ref<Shader>& shaderRef() const { return _shader; }
    void SetShader(Ref<Shader> shader);

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Ref<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, Ref<Texture2D> texture);
    // Null when none is set or the texture was destroyed.
    Texture2D* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    int renderQueue() const { return _queue >= 0 ? _queue : _shader->renderQueue(); }
    void SetRenderQueue(int queue) { _queue = queue < 0 ? -1 : queue, ++_version; }
    void CopyPropertiesFrom(const Material& other);
    uint64_t version() const { return _version; }

private:
    Vector4 Value(std::string_view name) const;
    Ref<Shader> _shader;
    std::map<std::string, Vector4, std::less<>> _values;
    std::map<std::string, Ref<Texture2D>, std::less<>> _textures;
    int _queue = -1;
    uint64_t _version = 1;
};

}  // namespace platform
