#pragma once
// Stage: the engine drawing the game's content with its GLES3 renderer on an off-screen window
// (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise), for the tools that turn models
// into pictures: the creature icons and the contact sheet.
//
// Decisions:
// - One window for the stage's life; every shot gets a fresh engine, so nothing of one shot
//   (objects, render settings, the sun) leaks into the next. The engine runs with a fixed clock
//   and seed and a throw-away data folder.
// - A shot has a main camera and a sun without shadows; Render draws one frame at the size asked
//   (the screen's size, so larger than the window is fine) and returns it top row first.
// - RenderCutout gives pixels with alpha from two frames, one on black and one on white: a pixel
//   that differs between them lets that much background through. The renderer draws no
//   anti-aliasing, so callers render larger and shrink (Image::Downsampled) for smooth edges.
// - The renderer orders opaque draws by material address, which changes from run to run; where two
//   surfaces of a model meet at exactly the same depth the winner would change with it. Every
//   model the stage instantiates therefore draws with its own copies of its materials, each with a
//   render queue of its own (2000 + its index in the model, in tree order), so the same model
//   gives the same pixels on every run.
// - Loading goes through the engine's own loaders (Model, AnimatorController, Material,
//   Texture2D), with paths relative to assets/Resources; a file that does not load is an error
//   that names it, never a crash.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/window/Window.h"
#include "tools/render/Image.h"

namespace evo::tools {

class Stage {
public:
    // The stage drawing the content under `assets`; null with `error` set when no GLES 3 context can be made.
    static std::unique_ptr<Stage> Open(const std::filesystem::path& assets, std::string& error);
    ~Stage();

    // Starts a new, empty shot: a fresh engine with a main camera (perspective, looking along +z)
    // and a white sun (intensity 0.75, no shadows, ambient light 0.45) shining along `sunDirection`.
    void NewShot(platform::Vector3 sunDirection = {0.45f, -0.8f, 0.4f});
    platform::Camera& camera() { return *_camera; }
    platform::Light& sun() { return *_sun; }

    // One frame at width x height pixels on `background`.
    Image Render(int width, int height, platform::Color background);
    Image RenderCutout(int width, int height);
    // Advances the shot's clock (animators, particles) by `seconds` in frames of 1/60 s, drawing nothing new.
    void Advance(float seconds);

    // An instance of the model at `path` (relative to assets/Resources); std::runtime_error naming it when it fails.
    platform::Ref<platform::SceneObject> Instantiate(const std::string& path);
    // The same with an Animator running the controller next to the model ("X.glb" -> "X.controller.json").
    platform::Ref<platform::SceneObject> InstantiateAnimated(const std::string& path, platform::Animator** animator);
    platform::Ref<platform::Material> LoadMaterial(const std::string& path);
    platform::Ref<platform::Texture2D> LoadTexture(const std::string& path);

    const std::filesystem::path& resources() const { return _resources; }

private:
    Stage() = default;
    void EndShot();

    std::unique_ptr<platform::Window> _window;
    std::filesystem::path _resources;
    std::filesystem::path _dataDir;
    std::unique_ptr<platform::Engine> _engine;
    platform::Camera* _camera = nullptr;
    platform::Light* _sun = nullptr;
};

// World bounds of every renderer at or below `root`; std::runtime_error when there is none.
platform::Bounds RendererBounds(platform::SceneObject& root);

// Width and height of `bounds` as seen along `direction` (in world units, orthographically).
platform::Vector2 ProjectedSize(const platform::Bounds& bounds, platform::Vector3 direction);

// Turns `camera` orthographic, looking along `direction` at `bounds`, sized so that the box fills
// the view with `margin` (a fraction of the view) to spare on the tighter side.
void FrameOrthographic(platform::Camera& camera, const platform::Bounds& bounds, platform::Vector3 direction,
                       float aspect, float margin);

}  // namespace evo::tools
