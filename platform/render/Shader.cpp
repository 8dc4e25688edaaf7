/*
 * Builds the fixed set of shaders once, on first use, and answers lookups by shader name and by
 * property name. Find and Names both go through the same list, so repeated lookups give the same
 * shared Shader objects. Both searches are linear and compare exact, case-sensitive names.
 */
#include "platform/render/Shader.h"

namespace platform {

Shader::Shader(ShaderKind kind, std::string name, int queue, std::vector<ShaderProperty> properties)
    : _kind(kind), _queue(queue), _properties(std::move(properties)) {
    SetName(std::move(name));
}

namespace {

const std::vector<Ref<Shader>>& BuiltIns() {
    // A function-local static is built on the first call, so static initialisers in other files
    // can use it too.
    static const std::vector<Ref<Shader>> shaders = [] {
        const ShaderProperty color{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}};
        const ShaderProperty mainTex{"_MainTex", ShaderPropertyType::Texture, {1, 1, 1, 1}};
        std::vector<Ref<Shader>> list;
        list.push_back(New<Shader>(ShaderKind::Lit, "Lit", 2000, std::vector<ShaderProperty>{color, mainTex}));
        list.push_back(New<Shader>(ShaderKind::Unlit, "Unlit", 2000, std::vector<ShaderProperty>{color, mainTex}));
        list.push_back(
            New<Shader>(ShaderKind::Transparent, "Transparent", 3000, std::vector<ShaderProperty>{color, mainTex}));
        // 2450 lies between the opaque 2000 and the transparent 3000. The default width of 2 sits
        // in x, where float properties are kept.
        list.push_back(New<Shader>(ShaderKind::Outline, "Outline", 2450,
                                   std::vector<ShaderProperty>{
                                       {"_OutlineColor", ShaderPropertyType::Color, {1, 1, 1, 1}},
                                       {"_OutlineWidth", ShaderPropertyType::Float, {2, 0, 0, 0}},
                                   }));
        list.push_back(New<Shader>(
            ShaderKind::UI, "UI", 4000,
            std::vector<ShaderProperty>{color, mainTex, {"_Desaturate", ShaderPropertyType::Float, {0, 0, 0, 0}}}));
        return list;
    }();
    return shaders;
}

}  // namespace

Ref<Shader> Shader::Find(std::string_view name) {
    for (const Ref<Shader>& s : BuiltIns())
        if (s->name() == name) return s;
    return nullptr;
}

const std::vector<std::string>& Shader::Names() {
    // Copied once in list order: Lit, Unlit, Transparent, Outline, UI.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Ref<Shader>& s : BuiltIns()) out.push_back(s->name());
        return out;
    }();
    return names;
}

// The pointer leads into _properties, so it is valid only while the shader lives; null means the
// shader doesn't list that property.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& p : _properties)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace platform
