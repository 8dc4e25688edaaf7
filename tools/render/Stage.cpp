/*
 * Draws models off-screen and hands the pixels back as pictures. Opening makes one window and a
 * temporary data folder, then starts a first shot; a later shot replaces the engine, camera and
 * light, so references into the old shot must not be used after that. Rendering runs one engine
 * frame and reads it back, and the cutout compares two such frames to recover alpha. Loaders turn
 * a failed file into an exception. The free functions measure a model's bounds and fit an
 * orthographic camera to them.
 */
#include "tools/render/Stage.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/animation/AnimationTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Model.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace evo::tools {

using namespace platform;

std::unique_ptr<Stage> Stage::Open(const std::filesystem::path& assets, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::filesystem::is_directory(assets / "Resources")) {
        error = "no Resources folder under '" + assets.string() + "'";
        return nullptr;
    }
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterAnimationTypes();
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.vsync = false;
    std::unique_ptr<Stage> stage(new Stage());
    stage->_window = Window::Open(options, error);
    if (!stage->_window) return nullptr;
    stage->_resources = assets / "Resources";
    // The process id keeps tools running at the same time out of each other's folder.
    stage->_dataDir = std::filesystem::temp_directory_path() / ("evo-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(stage->_dataDir);
    stage->NewShot();
    if (!RenderPipeline::Current() || RenderPipeline::Current()->isNull()) {
        error = "the GLES3 renderer did not start";
        return nullptr;
    }
    return stage;
}

// The engine goes before the window it draws with, and the data folder last, once the engine that
// was given its path is gone. An Open that failed before naming the folder leaves _dataDir empty,
// and nothing is removed.
Stage::~Stage() {
    EndShot();
    _window.reset();
    std::error_code ec;
    if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ec);
}

void Stage::EndShot() {
    _camera = nullptr;
    _sun = nullptr;
    _engine.reset();
}

void Stage::NewShot(Vector3 sunDirection) {
    // Ends the old engine before the next is built; assigning over _engine alone would build the
    // new one while the old still lived.
    EndShot();
    EngineOptions options;
    options.headless = false;
    options.seed = 1;
    options.dataDir = _dataDir;
    options.assetsDir = _resources.parent_path();
    _engine = std::make_unique<Engine>(options);
    _engine->StartUp();
    _engine->FirstSceneLoaded();

    Ref<SceneObject> camera = SceneObject::Create("Camera");
    camera->SetTag("MainCamera");
    _camera = camera->AddComponent<Camera>();
    _camera->SetClearFlags(CameraClearFlags::SolidColor);
    _camera->SetNearClipPlane(0.1f);
    _camera->SetFarClipPlane(500);

    Ref<SceneObject> sun = SceneObject::Create("Sun");
    sun->transform().SetRotation(Quaternion::LookRotation(sunDirection));
    _sun = sun->AddComponent<Light>();
    _sun->SetShadows(LightShadows::None);
    _sun->SetIntensity(0.75f);
    RenderSettings::SetAmbientLight(Color(0.44f, 0.46f, 0.50f));
}

Image Stage::Render(int width, int height, Color background) {
    Screen::SetSize(width, height);
    _camera->ResetAspect();
    _camera->SetBackgroundColor(background);
    _engine->RunFrame(1.0 / 60.0);
    platform::Image frame;
    std::string error;
    if (!RenderPipeline::Current()->ReadPixels(frame, error)) throw std::runtime_error("no frame: " + error);
    if (frame.width != width || frame.height != height) throw std::runtime_error("the frame has the wrong size");
    Image out(width, height);
    // The frame's row 0 is the bottom one: at height 4 it goes to row 3 of the picture.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.at(x, height - 1 - y) = frame.GetPixel(x, y);
    return out;
}

Image Stage::RenderCutout(int width, int height) {
    // The clock must not move between the two frames, or animated poses would differ.
    Image black = Render(width, height, Color(0, 0, 0, 1));
    const float timeScale = Time::timeScale();
    // The black frame is drawn first and may move the clock one step; the white one then repeats
    // that moment. The old scale is put back for the frames that follow.
    Time::SetTimeScale(0);
    Image white = Render(width, height, Color(1, 1, 1, 1));
    Time::SetTimeScale(timeScale);
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color32 b = black.at(x, y), w = white.at(x, y);
            // Black shows colour times alpha, and white adds the background let through. Values
            // 100 and 227 let 127 through, so alpha is 128 and un(100) gives 199. The 0 keeps
            // alpha from passing 255 where white reads darker than black.
            const int through = std::max({w.r - b.r, w.g - b.g, w.b - b.b, 0});
            const int alpha = 255 - through;
            // Nothing covers this pixel: it stays clear, and un never divides by zero.
            if (alpha <= 0) continue;
            auto un = [&](uint8_t c) { return static_cast<uint8_t>(std::min(255, (c * 255 + alpha / 2) / alpha)); };
            out.at(x, y) = Color32(un(b.r), un(b.g), un(b.b), static_cast<uint8_t>(alpha));
        }
    }
    return out;
}

void Stage::Advance(float seconds) {
    // The small slack absorbs rounding in t: 0.05 s runs three frames, not a fourth. Zero or less
    // runs none.
    for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 60.0f) _engine->RunFrame(1.0 / 60.0);
}

namespace {

// Gives every material of the tree a copy with a render queue of its own, in tree order.
void OrderDraws(Transform& node, std::vector<std::pair<Material*, Ref<Material>>>& copies) {
    for (Renderer* r : node.sceneObject()->GetComponents<Renderer>()) {
        std::vector<Ref<Material>> slots = r->sharedMaterials();
        for (Ref<Material>& slot : slots) {
            if (!slot) continue;
            // Looked up by the original, so slots that share a material go on sharing its copy: A,
            // B, A get queues 2000, 2001, 2000.
            auto it = std::find_if(copies.begin(), copies.end(), [&](auto& c) { return c.first == slot.get(); });
            if (it == copies.end()) {
                Ref<Material> copy = New<Material>(*slot);
                copy->SetName(slot->name());
                copy->SetRenderQueue(2000 + static_cast<int>(copies.size()));
                copies.emplace_back(slot.get(), copy);
                it = copies.end() - 1;
            }
            slot = it->second;
        }
        r->SetSharedMaterials(std::move(slots));
    }
    // The one list is passed down, so the numbering runs on through the children instead of
    // starting again at 2000.
    for (Transform* child : node.children()) OrderDraws(*child, copies);
}

}  // namespace

Ref<SceneObject> Stage::Instantiate(const std::string& path) {
    std::string error;
    Ref<SceneObject> root = ModelLoader::Instantiate(_resources / path, error);
    if (!root) throw std::runtime_error(error);
    std::vector<std::pair<Material*, Ref<Material>>> copies;
    OrderDraws(root->transform(), copies);
    return root;
}

Ref<SceneObject> Stage::InstantiateAnimated(const std::string& path, Animator** animator) {
    Ref<SceneObject> root = Instantiate(path);
    std::filesystem::path controllerPath = _resources / path;
    controllerPath.replace_extension(".controller.json");
    std::string error;
    Ref<AnimatorController> controller = AnimatorController::LoadFromFile(controllerPath, error);
    if (!controller) throw std::runtime_error(error);
    Animator* a = root->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(controller);
    if (animator) *animator = a;
    return root;
}

Ref<Material> Stage::LoadMaterial(const std::string& path) {
    std::string error;
    Ref<Material> material = Material::LoadFromFile(_resources / path, error);
    if (!material) throw std::runtime_error(error);
    return material;
}

Ref<Texture2D> Stage::LoadTexture(const std::string& path) {
    std::string error;
    Ref<Texture2D> texture = Texture2D::LoadFromFile(_resources / path, error);
    if (!texture) throw std::runtime_error(error);
    return texture;
}

Bounds RendererBounds(SceneObject& root) {
    bool any = false;
    Bounds all;
    for (Renderer* r : root.GetComponentsInChildren<Renderer>()) {
        Bounds b = r->bounds();
        // A box without size would only stretch the result to its position.
        if (b.extents == Vector3::zero()) continue;
        if (!any) all = b;
        all.Encapsulate(b);
        any = true;
    }
    if (!any) throw std::runtime_error("'" + root.name() + "' draws nothing");
    return all;
}

namespace {

struct Extent {
    Vector3 right, up, forward;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f;
};

// Measures the box's eight corners relative to its centre, along the view's own axes. The bits of
// i pick the signs: i = 5 takes +x, -y, +z.
Extent Measure(const Bounds& bounds, Vector3 direction) {
    const Quaternion look = Quaternion::LookRotation(direction.normalized());
    Extent e{look * Vector3::right(), look * Vector3::up(), look * Vector3::forward()};
    for (int i = 0; i < 8; ++i) {
        const Vector3 d(i & 1 ? bounds.extents.x : -bounds.extents.x, i & 2 ? bounds.extents.y : -bounds.extents.y,
                        i & 4 ? bounds.extents.z : -bounds.extents.z);
        e.minX = std::min(e.minX, Vector3::Dot(d, e.right)), e.maxX = std::max(e.maxX, Vector3::Dot(d, e.right));
        e.minY = std::min(e.minY, Vector3::Dot(d, e.up)), e.maxY = std::max(e.maxY, Vector3::Dot(d, e.up));
        e.minZ = std::min(e.minZ, Vector3::Dot(d, e.forward));
    }
    return e;
}

}  // namespace

Vector2 ProjectedSize(const Bounds& bounds, Vector3 direction) {
    const Extent e = Measure(bounds, direction);
    return Vector2(e.maxX - e.minX, e.maxY - e.minY);
}

void FrameOrthographic(Camera& camera, const Bounds& bounds, Vector3 direction, float aspect, float margin) {
    const Extent e = Measure(bounds, direction);
    const Vector3 middle = bounds.center + e.right * ((e.minX + e.maxX) / 2) + e.up * ((e.minY + e.maxY) / 2);
    // The width is turned into the half height it needs at this aspect, and the larger wins. A box
    // seen 4 wide and 2 high, at aspect 1 and margin 0.12, gives 2 / 0.88 = 2.27, leaving 6% of
    // the view free at left and right. margin must stay below 1.
    const float halfHeight = std::max((e.maxY - e.minY) / 2, (e.maxX - e.minX) / 2 / aspect) / (1 - margin);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(halfHeight);
    // Stands ten units in front of the nearest corner, which keeps the box beyond the near plane;
    // in an orthographic view distance does not change size. The far plane's 20 plus twice the
    // diagonal covers those ten and the box's depth.
    camera.transform().SetPositionAndRotation(middle + e.forward * (e.minZ - 10),
                                              Quaternion::LookRotation(direction.normalized()));
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(20 + bounds.size().magnitude() * 2);
}

}  // namespace evo::tools
