// Choosing the pipeline, batching and counting, on the headless host and with GLES3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Screen.h"
#include "platform/render/FramePlan.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "tests/platform/render/SceneBuilders.h"
#include "tests/support/RenderHost.h"

namespace platform::testing {
namespace {

// 100 cubes in a 10x10 grid in front of the camera, alternating two materials.
void BuildGrid(Ref<Material> a, Ref<Material> b) {
    // All cubes share one mesh, so they can be batched by material. Ten is even, so i % 2
    // alternates by column: each material gets five columns, 50 cubes.
    Ref<Mesh> cube = Mesh::CreateCube();
    for (int i = 0; i < 100; ++i)
        AddMesh(cube, i % 2 ? a : b, {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 10});
}

class HeadlessPipelineTest : public HeadlessRenderTest {};

TEST_F(HeadlessPipelineTest, TheNullRendererCountsBatchesAndHasNoPixels) {
    ASSERT_NE(RenderPipeline::Current(), nullptr);
    EXPECT_TRUE(RenderPipeline::Current()->isNull());
    // There is no window to take a size from, so the test sets one before the first frame.
    Screen::SetSize(64, 64);
    AddCamera({0, 0, -10});
    BuildGrid(MakeMaterial("Lit", Color::red()), MakeMaterial("Unlit", Color::blue()));
    host.Step();
    // A reference, not a copy: after the next Step the same variable shows the new frame's counts,
    // which the shadow checks below rely on.
    const RenderStats& stats = RenderPipeline::Current()->stats();
    EXPECT_EQ(stats.drawCalls, 2) << "one instanced draw per material";
    EXPECT_EQ(stats.instances, 100);
    EXPECT_EQ(stats.triangles, 100 * 12);

    AddSun({0, -1, 1}, LightShadows::Soft);
    host.Step();
    EXPECT_EQ(stats.shadowDrawCalls, 1) << "casters batch by mesh, whatever their material";
    // The total includes shadow draws: two instanced draws for the materials plus one for the
    // casters.
    EXPECT_EQ(stats.drawCalls, 3);

    Image image;
    std::string error;
    EXPECT_FALSE(RenderPipeline::Current()->ReadPixels(image, error));
    EXPECT_EQ(error, "the null renderer draws no pixels (the engine runs headless)");
}

// A renderer's casting submeshes that follow each other in the index buffer are one shadow draw of
// their whole range; a submesh that casts nothing (transparent) splits the run.
TEST_F(HeadlessPipelineTest, AdjacentCastingSubmeshesAreOneShadowDraw) {
    // Triangles are counted as well as draws, because a single draw could still cover too small or
    // too large a range of the index buffer.
    struct Case {
        const char* name;
        std::vector<bool> opaque;  // per submesh
        int shadowDraws;
        int shadowTriangles;
    };
    const Case cases[] = {
        {"one", {true}, 1, 12},
        {"three opaque", {true, true, true}, 1, 36},
        {"transparent last", {true, true, false}, 1, 24},
        {"transparent between", {true, false, true}, 2, 24},
        {"none opaque", {false, false}, 0, 0},
    };
    Screen::SetSize(64, 64);
    AddCamera({0, 0, -10});
    AddSun({0, -1, 1}, LightShadows::Soft);
    Ref<Material> opaque = MakeMaterial("Lit", Color::red());
    Ref<Material> seeThrough = MakeMaterial("Transparent", Color(1, 1, 1, 0.5f));
    // A floor that always casts, so that the shadow pass runs in every case.
    AddMesh(Mesh::CreateQuad(), opaque, {0, -3, 10}, "Floor", {20, 20, 1});
    host.Step();
    const RenderStats& stats = RenderPipeline::Current()->stats();
    // Copied into an int because stats is a live reference. The floor's share of the draws is
    // measured before a test cube exists and subtracted in each case.
    const int floorDraws = stats.shadowDrawCalls;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Mesh> cube = Mesh::CreateCube();
        // Each submesh is a full copy of the cube's 36 indices, so it adds 12 triangles. Three
        // opaque submeshes form one run of 108 indices, or 36 triangles.
        std::vector<std::vector<uint32_t>> parts(c.opaque.size(), cube->indices());
        cube->SetSubMeshes(parts);
        std::vector<Ref<Material>> materials;
        for (bool o : c.opaque) materials.push_back(o ? opaque : seeThrough);
        MeshRenderer* r = AddMesh(cube, opaque, {0, 0, 10});
        // Replaces the single material given to AddMesh with a list of one per submesh, in the
        // same order as the flags.
        r->SetSharedMaterials(materials);
        host.Step();
        // The stats do not tell which mesh a shadow draw belongs to, so the plan is built again
        // for the same scene and its casters are filtered by mesh, which leaves out the floor.
        detail::FramePlan plan;
        detail::BuildFramePlan(plan, 64, 64);
        int triangles = 0;
        for (const detail::MeshBatch& b : plan.shadow.casters)
            if (b.mesh == cube.get()) triangles += b.Range().indexCount / 3;
        EXPECT_EQ(stats.shadowDrawCalls - floorDraws, c.shadowDraws);
        EXPECT_EQ(triangles, c.shadowTriangles);
        // Removes the cube at once, before the next case is drawn; otherwise its draws would be
        // added to that case's count.
        Object::DestroyImmediate(r->sceneObject().get());
    }
}

TEST_F(HeadlessPipelineTest, CullingByFrustumAndLayer) {
    Screen::SetSize(64, 64);
    Camera* camera = AddCamera({0, 0, 0});
    Ref<Material> m = MakeMaterial("Unlit", Color::red());
    AddMesh(Mesh::CreateCube(), m, {0, 0, 5}, "Ahead");
    AddMesh(Mesh::CreateCube(), m, {0, 0, -5}, "Behind");
    AddMesh(Mesh::CreateCube(), m, {0, 0, 2000}, "Past far");
    MeshRenderer* hidden = AddMesh(Mesh::CreateCube(), m, {1, 0, 5}, "Other layer");
    hidden->sceneObject()->SetLayer(5);
    // Clears bit 5 and leaves the other layers visible, so just the renderer moved to layer 5 is
    // masked out.
    camera->SetCullingMask(LayerMask::Everything & ~(1u << 5));
    MeshRenderer* off = AddMesh(Mesh::CreateCube(), m, {-1, 0, 5}, "Disabled");
    off->SetEnabled(false);
    host.Step();
    const RenderStats& stats = RenderPipeline::Current()->stats();
    EXPECT_EQ(stats.visibleRenderers, 1);
    // Of the five renderers one is visible and two are outside the frustum: behind the camera and
    // past the far plane. The masked and the disabled one appear in neither count.
    EXPECT_EQ(stats.culledRenderers, 2);
    EXPECT_EQ(stats.instances, 1);
}

TEST_F(HeadlessPipelineTest, DeadAssetsAndFailingOverlaysAreSkipped) {
    Screen::SetSize(64, 64);
    AddCamera();
    Ref<Mesh> mesh = Mesh::CreateCube();
    Ref<Material> material = MakeMaterial("Unlit", Color::red());
    AddMesh(mesh, material, Vector3::zero(), "A");
    // With an empty material list this renderer has nothing to draw with, which is why one draw is
    // expected below although there are two meshes.
    AddMesh(Mesh::CreateCube(), material, Vector3::zero(), "B")->SetSharedMaterials({});
    RenderPipeline::Current()->AddOverlay([](UiBatch&) { throw std::runtime_error("overlay broke"); });
    host.Step();
    EXPECT_EQ(RenderPipeline::Current()->stats().drawCalls, 1);
    // Destroys the mesh while A's filter still refers to it. The next frame must skip A rather
    // than draw a dead asset.
    Object::DestroyImmediate(mesh.get());
    host.Step();
    EXPECT_EQ(RenderPipeline::Current()->stats().drawCalls, 0);
    // The overlay throws in both frames and is logged once in each. It stays registered, and the
    // frame's mesh draws are counted all the same.
    EXPECT_EQ(host.log().Texts(LogType::Exception), (std::vector<std::string>{"overlay broke", "overlay broke"}));
}

// Each fill runs copies of the overlays, so one may remove itself (its captures stay alive while it
// runs) and add another, which runs from the next frame on.
TEST_F(HeadlessPipelineTest, OverlaysChangedDuringAFillTakeEffectTheNextFrame) {
    RenderPipeline& pipeline = *RenderPipeline::Current();
    std::vector<std::string> calls;
    // Declared ahead of the overlay and captured by reference, because the id is known only once
    // AddOverlay has returned, while the overlay needs it later when it runs.
    int first = 0;
    first = pipeline.AddOverlay([&, name = std::string("removes itself")](UiBatch&) {
        pipeline.RemoveOverlay(first);
        pipeline.AddOverlay([&](UiBatch&) { calls.push_back("added"); });
        // Reads the captured name after the overlay has removed itself, so the closure must still
        // be alive at this point.
        calls.push_back(name);
    });
    pipeline.AddOverlay([&](UiBatch&) { calls.push_back("kept"); });
    host.StepFrames(3);
    // The first frame gives "removes itself" and "kept"; the second and third give "kept" and
    // "added". The new overlay comes last because it was registered after "kept".
    EXPECT_EQ(calls, (std::vector<std::string>{"removes itself", "kept", "kept", "added", "kept", "added"}));
    EXPECT_TRUE(host.log().Texts(LogType::Exception).empty());
}

TEST_F(HeadlessPipelineTest, UiIndicesAreChecked) {
    UiBatch ui;
    EXPECT_THROW(ui.AddTriangles(nullptr, nullptr, {{}, {}, {}}, {0, 1, 3}), std::out_of_range);
    EXPECT_THROW(ui.AddTriangles(nullptr, nullptr, {{}, {}, {}}, {0, 1}), std::invalid_argument);
    // Both rejected calls must leave the batch untouched, so the indices have to be checked before
    // a run is added.
    EXPECT_TRUE(ui.runs().empty());
}

TEST(PipelineChoiceTest, WithoutAWindowTheNullRendererRunsAndSaysWhy) {
    RegisterRenderTypes();
    EngineOptions options;
    options.headless = false;
    TestHost host(options);
    EXPECT_TRUE(RenderPipeline::Current()->isNull());
    EXPECT_EQ(host.log().Texts(LogType::Error),
              (std::vector<std::string>{"No window is open, so nothing is drawn (the null renderer runs)"}));
}

class GlesPipelineTest : public RenderTest {};

TEST_F(GlesPipelineTest, IssuesTheDrawsTheNullRendererCounts) {
    EVO_REQUIRE_GL();
    Camera* camera = AddCamera({0, 0, -10});
    BuildGrid(MakeMaterial("Lit", Color::red()), MakeMaterial("Unlit", Color::blue()));
    AddSun({0, -1, 1}, LightShadows::Soft);
    // The outline is part of the scene but adds nothing to the expected total of six draws.
    camera->sceneObject()->AddComponent<Outline>();
    AddMesh(Mesh::CreateQuad(), MakeMaterial("Transparent", Color(1, 1, 1, 0.5f)), {0, 0, 5});
    auto* effect = SceneObject::Create("Effect")->AddComponent<ParticleSystem>();
    effect->transform().SetPosition({0, 0, 2});
    effect->Emit(10);
    pipeline().AddOverlay(
        [](UiBatch& ui) { ui.AddQuad(nullptr, nullptr, Rect(0, 0, 8, 8), Rect(0, 0, 1, 1), Color::white()); });
    Image frame = Frame();
    // A copy, so these are the numbers of the frame just drawn, whatever the pipeline does later.
    RenderStats drawn = pipeline().stats();

    detail::FramePlan plan;
    // No frame runs in between, so the plan describes the same scene that was drawn. The plan does
    // not contain the overlay's quad, so an equal one is added to a separate batch for counting.
    detail::BuildFramePlan(plan, kWidth, kHeight);
    UiBatch ui;
    ui.AddQuad(nullptr, nullptr, Rect(0, 0, 8, 8), Rect(0, 0, 1, 1), Color::white());
    RenderStats counted;
    detail::CountFramePlan(plan, ui, counted);
    EXPECT_EQ(drawn.drawCalls, counted.drawCalls);
    EXPECT_EQ(drawn.shadowDrawCalls, counted.shadowDrawCalls);
    EXPECT_EQ(drawn.triangles, counted.triangles);
    EXPECT_EQ(drawn.instances, counted.instances);
    EXPECT_EQ(drawn.particles, 10);
    // 1 shadow + 2 opaque + 1 transparent + 1 particle system + 1 UI.
    EXPECT_EQ(drawn.drawCalls, 6);
    EXPECT_TRUE(host().log().Texts(LogType::Error).empty());
}

TEST_F(GlesPipelineTest, ParticlesAndTrailsShowAsCameraFacingGeometry) {
    EVO_REQUIRE_GL();
    AddCamera();
    auto* effect = SceneObject::Create("Effect")->AddComponent<ParticleSystem>();
    // With no emission over time, no speed and no radius, the one particle emitted below stays at
    // the origin, in the middle of the view.
    effect->rateOverTime = 0;
    effect->startSpeed = 0;
    effect->shapeRadius = 0;
    effect->startSize = 2;
    effect->startColor = Color::yellow();
    effect->Emit(1);
    Ref<SceneObject> runner = SceneObject::Create("Runner");
    runner->transform().SetPosition({-2, -2, 0});
    auto* trail = runner->AddComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 0.5f;
    trail->SetSharedMaterial(MakeMaterial("Unlit", Color::cyan()));
    // Lets the trail record its starting point before the runner moves. The second frame then has
    // a segment from x = -2 to x = 2 to show.
    Frame();
    runner->transform().SetPosition({2, -2, 0});
    Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(32, 32), Color32(255, 255, 0, 255)) << "the particle";
    // The midpoint of the runner's path. The particle is 2 units wide and so reaches down to about
    // y = -1, which leaves the trail at y = -2 uncovered.
    Vector3 onTrail = Camera::main()->WorldToScreenPoint({0, -2, 0});
    EXPECT_EQ(frame.GetPixel(static_cast<int>(onTrail.x), static_cast<int>(onTrail.y)), Color32(0, 255, 255, 255));
    // A pixel away from both shapes keeps the camera's black background, so neither of them fills
    // the whole view.
    EXPECT_EQ(frame.GetPixel(32, 60), Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace platform::testing
