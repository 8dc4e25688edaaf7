#pragma once
// Small scenes for the render tests: a camera, a sun, primitives with plain materials.
#include <gtest/gtest.h>
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/TestHost.h"

namespace platform::testing {

// A camera at `position` looking along +z, tagged MainCamera, clearing to black.
inline Camera* AddCamera(Vector3 position = {0, 0, -5}, bool orthographic = false, float size = 5) {
    Ref<SceneObject> o = SceneObject::Create("Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    Camera* c = o->AddComponent<Camera>();
    c->SetOrthographic(orthographic);
    c->SetOrthographicSize(size);
    c->SetClearFlags(CameraClearFlags::SolidColor);
    c->SetBackgroundColor(Color::black());
    return c;
}

// A sun shining along `direction`, without shadows unless asked.
inline Light* AddSun(Vector3 direction, LightShadows shadows = LightShadows::None) {
    Ref<SceneObject> o = SceneObject::Create("Sun");
    o->transform().SetRotation(Quaternion::LookRotation(direction));
    Light* l = o->AddComponent<Light>();
    l->SetShadows(shadows);
    return l;
}

inline Ref<Material> MakeMaterial(const char* shader, Color color, const char* name = "Material") {
    auto m = New<Material>(Shader::Find(shader));
    m->SetColor(color);
    m->SetName(name);
    return m;
}

inline MeshRenderer* AddMesh(Ref<Mesh> mesh, Ref<Material> material, Vector3 position, const char* name = "Mesh",
                             Vector3 scale = Vector3::one()) {
    Ref<SceneObject> o = SceneObject::Create(name);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>(std::move(mesh));
    return o->AddComponent<MeshRenderer>(std::move(material));
}

// A headless engine (null renderer) with the render module registered before it starts.
class HeadlessRenderTest : public ::testing::Test {
    struct Registered {
        Registered() { RegisterRenderTypes(); }
    } _registered;

protected:
    TestHost host;
};

// No ambient light, so lit colours come from the sun alone.
inline void DarkAmbient() {
    RenderSettings::SetAmbientLight(Color::black());
}

}  // namespace platform::testing
