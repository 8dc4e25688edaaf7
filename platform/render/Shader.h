#pragma once
// Shader: one of the renderer's built-in programs, found by name: "Lit", "Unlit",
// "Transparent", "Outline" and "UI". The GLSL ES 3.00 sources are compiled into the engine
// (ShaderSources.cpp), so drawing never depends on files being present; a material names its
// shader and the renderer picks the program.
//
// Each shader lists the properties it reads, with their defaults; a material answers
// HasProperty for these (and for any it was given). Render queues follow the usual bands:
// 2000 opaque geometry, 2450 outlines, 3000 transparent, 4000 overlay (UI).
//  Lit         _Color, _MainTex: one directional light, ambient, shadows, fog.
//  Unlit       _Color, _MainTex: colour times texture (times vertex colour), fog.
//  Transparent _Color, _MainTex: like Unlit, alpha blended and drawn back to front.
//  Outline     _OutlineColor, _OutlineWidth (pixels): the mesh's hull pushed out along smoothed
//              normals, back faces only.
//  UI          _Color, _MainTex, _Desaturate (0 colour .. 1 grey): screen-space quads.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

enum class ShaderPropertyType { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type;
    Vector4 defaultValue;  // a float in x; a colour as r, g, b, a; textures default to white
};

enum class ShaderKind { Lit, Unlit, Transparent, Outline, UI };

class Shader : public Object {
public:
    // The built-in shader of that name, or none.
    static Ref<Shader> Find(std::string_view name);
    static const std::vector<std::string>& Names();

    ShaderKind kind() const { return _kind; }
    int renderQueue() const { return _queue; }
    bool transparent() const { return _kind == ShaderKind::Transparent || _kind == ShaderKind::UI; }
    const std::vector<ShaderProperty>& properties() const { return _properties; }
    const ShaderProperty* FindProperty(std::string_view name) const;

private:
    template <class T, class... Args>
    friend Ref<T> New(Args&&... args);
    Shader(ShaderKind kind, std::string name, int queue, std::vector<ShaderProperty> properties);
    ShaderKind _kind;
    int _queue;
    std::vector<ShaderProperty> _properties;
};

}  // namespace platform
