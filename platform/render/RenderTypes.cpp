/*
 * Connects rendering to the engine: it registers asset loaders, enums and component types, and
 * installs the hooks that start and stop the renderer. RegisterRenderTypes does its work once per
 * process; the start hook then runs for an engine, picks a pipeline and adds two frame hooks. One
 * of these advances particles and trails, the other draws through whatever pipeline is current.
 * The stop hook takes the pipeline down again. State lives in the current pipeline, the render
 * settings and the component lists that Simulate walks.
 */
#include "platform/render/RenderTypes.h"

#include "platform/assets/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"
#include "platform/render/Texture2D.h"

#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/window/Window.h"

namespace platform {

namespace {

// Particles advance by the frame's time step, while trails are sampled at the absolute time, which
// stays a double so that long runs keep their precision.
void Simulate() {
    float dt = Time::deltaTime();
    double now = Time::timeAsDouble();
    // A system may be destroyed by nobody here, but walk copies of the lists: simulation never adds.
    // The copies keep their storage from frame to frame, so a steady frame allocates nothing.
    static std::vector<ParticleSystem*> systems;
    static std::vector<TrailRenderer*> trails;
    systems.assign(detail::ListOf<ParticleSystem>().items().begin(), detail::ListOf<ParticleSystem>().items().end());
    // A system that is not active is still advanced while it holds particles, so they can age;
    // once empty it is skipped.
    for (ParticleSystem* ps : systems)
        if (ps->isActiveAndEnabled() || ps->particleCount() > 0) ps->Simulate(dt);
    trails.assign(detail::ListOf<TrailRenderer>().items().begin(), detail::ListOf<TrailRenderer>().items().end());
    for (TrailRenderer* t : trails)
        if (t->IsAlive()) t->Sample(now);
}

// Settings go back to their defaults before the first scene, so nothing set under an earlier
// engine carries over. Every path ends with a pipeline installed: a failure to get the GLES one is
// logged and does not stop the start-up.
void StartRendering(Engine& engine) {
    RenderSettings::Reset();
    QualitySettings::Reset();
    std::unique_ptr<RenderPipeline> pipeline;
    if (!engine.options().headless) {
        // Checked before the GLES pipeline is created, because that one needs a current GL
        // context.
        if (!Window::Current()) {
            Log::Error("No window is open, so nothing is drawn (the null renderer runs)");
        } else {
            std::string error;
            pipeline = CreateGlesRenderPipeline(error);
            if (!pipeline) Log::Error("The GLES3 renderer cannot start: " + error + " (the null renderer runs)");
        }
    }
    // Reached with no pipeline in three cases: a headless run, no window, or a GLES start that
    // failed. Only the last two have logged an error.
    if (!pipeline) pipeline = CreateNullRenderPipeline();
    RenderPipeline::SetCurrent(std::move(pipeline));
    engine.AddFrameHook(FrameSlot::AfterUpdateStreams, Simulate);
    // Looks the pipeline up every frame instead of capturing the pointer, which would dangle once
    // SetCurrent replaces or removes it. After shutdown the lookup gives null and the hook does
    // nothing.
    engine.AddFrameHook(FrameSlot::Render, [] {
        if (RenderPipeline* p = RenderPipeline::Current()) p->Render();
    });
}

void StopRendering(Engine&) {
    // The pipeline goes before the settings are reset. The reset drops the references to the
    // skybox and the sun, and a resource freed by that finds no pipeline to notify.
    RenderPipeline::SetCurrent(nullptr);
    RenderSettings::Reset();
}

}  // namespace

void RegisterRenderTypes() {
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // later calls fall straight through. If it throws, the next call runs it again from the top.
    static const bool done = [] {
        // Comes first because the registrations below name Object, Component and Behaviour as
        // their bases.
        RegisterCoreTypes();
        // Resources::Load<Texture2D>("Sprites/X"), Load<Material>, Load<Model> read these files;
        // Load<Mesh>("Models/X#name") and Load<Material>("Models/X#name") the parts of a model.
        Resources::RegisterLoader(typeid(Texture2D), {".png", ".jpg"},
                                  [](const std::filesystem::path& file, std::string& error) -> Ref<Object> {
                                      // The lambda spells out Ref<Object> as its return type, so
                                      // the Ref<Texture2D> is converted here; the other loaders do
                                      // the same.
                                      return Texture2D::LoadFromFile(file, error);
                                  });
        Resources::RegisterLoader(typeid(Material), {".material.json"},
                                  [](const std::filesystem::path& file, std::string& error) -> Ref<Object> {
                                      return Material::LoadFromFile(file, error);
                                  });
        Resources::RegisterLoader(typeid(Model), {".glb", ".gltf"},
                                  [](const std::filesystem::path& file, std::string& error) -> Ref<Object> {
                                      return Model::LoadFromFile(file, error);
                                  });
        // "Models/X#name": a model's mesh, else its material, of that name.
        Resources::RegisterSubAssets(
            typeid(Model), [](Object& container, std::string_view name, const ReferenceTarget& target) -> Ref<Object> {
                // The cast is unchecked and relies on this resolver being registered under
                // typeid(Model), so it must not be reused for another container type.
                const auto& model = static_cast<const Model&>(container);
                // Both the name and the target must match. If a mesh and a material are both
                // called "Body", a target that accepts just materials passes over the mesh and
                // gets the material, while one that accepts both gets the mesh. Among meshes of
                // the same name the first accepted one in the model's order wins, so a later
                // duplicate cannot be reached by name.
                for (const Ref<Mesh>& mesh : model.meshes())
                    if (mesh && mesh->name() == name && target.accepts(*mesh)) return mesh;
                for (const Ref<Material>& material : model.materials())
                    if (material && material->name() == name && target.accepts(*material)) return material;
                // An empty reference means that no part of that name suits the target; no error
                // text is set here.
                return {};
            });
        RegisterEnum<CameraClearFlags>("Platform.CameraClearFlags", {{CameraClearFlags::Skybox, "Skybox"},
                                                                     {CameraClearFlags::SolidColor, "SolidColor"},
                                                                     {CameraClearFlags::Depth, "Depth"},
                                                                     {CameraClearFlags::Nothing, "Nothing"}});
        RegisterEnum<LightType>("Platform.LightType", {{LightType::Directional, "Directional"}});
        RegisterEnum<LightShadows>(
            "Platform.LightShadows",
            {{LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}});
        RegisterEnum<FogMode>("Platform.FogMode", {{FogMode::Linear, "Linear"},
                                                   {FogMode::Exponential, "Exponential"},
                                                   {FogMode::ExponentialSquared, "ExponentialSquared"}});
        RegisterEnum<OutlineMode>("Platform.OutlineMode", {{OutlineMode::Always, "Always"},
                                                           {OutlineMode::VisibleOnly, "VisibleOnly"},
                                                           {OutlineMode::HiddenOnly, "HiddenOnly"}});
        RegisterEnum<ShadowCastingMode>("Platform.ShadowCastingMode",
                                        {{ShadowCastingMode::Off, "Off"},
                                         {ShadowCastingMode::On, "On"},
                                         {ShadowCastingMode::TwoSided, "TwoSided"},
                                         {ShadowCastingMode::ShadowsOnly, "ShadowsOnly"}});
        RegisterEnum<ParticleSystemSimulationSpace>(
            "Platform.ParticleSystemSimulationSpace",
            {{ParticleSystemSimulationSpace::Local, "Local"}, {ParticleSystemSimulationSpace::World, "World"}});
        RegisterEnum<ParticleSystemShapeType>(
            "Platform.ParticleSystemShapeType",
            {{ParticleSystemShapeType::Cone, "Cone"}, {ParticleSystemShapeType::Sphere, "Sphere"}});
        RegisterEnum<FilterMode>("Platform.FilterMode",
                                 {{FilterMode::Point, "Point"}, {FilterMode::Bilinear, "Bilinear"}});
        RegisterEnum<TextureWrapMode>("Platform.TextureWrapMode",
                                      {{TextureWrapMode::Repeat, "Repeat"}, {TextureWrapMode::Clamp, "Clamp"}});

        RegisterType<Mesh, Object>("Platform.Mesh");
        RegisterType<Texture2D, Object>("Platform.Texture2D");
        RegisterType<Shader, Object>("Platform.Shader");
        RegisterType<Material, Object>("Platform.Material");
        RegisterType<Model, Object>("Platform.Model");
        // Registered ahead of MeshRenderer and TrailRenderer, which name Renderer as their base.
        // Keep a base above its derived types when adding one.
        RegisterType<Renderer, Component>("Platform.Renderer").Fields(&Renderer::VisitFields);
        RegisterType<MeshFilter, Component>("Platform.MeshFilter").Fields(&MeshFilter::VisitFields);
        // Gives no field visitor of its own, unlike TrailRenderer below.
        RegisterType<MeshRenderer, Renderer>("Platform.MeshRenderer");
        RegisterType<TrailRenderer, Renderer>("Platform.TrailRenderer").Fields(&TrailRenderer::VisitFields);
        RegisterType<Camera, Behaviour>("Platform.Camera").Fields(&Camera::VisitFields);
        RegisterType<Light, Behaviour>("Platform.Light").Fields(&Light::VisitFields);
        RegisterType<Outline, Behaviour>("Platform.Outline").Fields(&Outline::VisitFields);
        RegisterType<ParticleSystem, Behaviour>("Platform.ParticleSystem").Fields(&ParticleSystem::VisitFields);

        // Being inside the run-once block keeps these hooks single. Installed twice,
        // StartRendering would add Simulate twice per engine, and particles would advance by two
        // time steps in each frame.
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, StartRendering);
        Engine::AddModuleHook(ModuleHook::Shutdown, StopRendering);
        // The value carries no meaning; it gives the static something to be initialised with.
        return true;
    }();
    (void)done;
}

}  // namespace platform
