#pragma once
// RenderPipeline: the renderer behind one interface, chosen when an engine starts up: the GLES3
// forward renderer when a window's GL context is there, the null renderer under --headless (or
// when there is no window; it then logs why). It draws in the engine's Render step.
//
// Frame, per camera in increasing depth: clear; opaque geometry (queue < 2500) sorted by queue,
// shader, material and mesh, drawn instanced (GPU instancing, no static batching): one draw call
// per run of equal material, mesh and submesh; outlines (Outline components, and renderer slots
// whose material has the "Outline" shader); then transparent geometry (queue >= 2500, particles
// and trails among it) back to front. Colours are used as given (no sRGB conversion). Before the cameras, one shadow
// map for the sun, its casters drawn instanced by mesh. After the cameras, the UI batch. The scene is drawn into an
// off-screen colour buffer of Screen's size, then copied to the window, so the last frame stays readable (screenshots,
// tests).
//
// The null renderer builds the same frame (culling, sorting, batching) and counts it in the same
// stats, but draws nothing and has no pixels.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/UiBatch.h"

namespace platform {

class Object;

struct RenderStats {
    int frame = 0;      // Time::frameCount of the frame counted
    int drawCalls = 0;  // every draw: scene, shadow map, outlines, UI
    int shadowDrawCalls = 0;
    int uiDrawCalls = 0;
    int instances = 0;  // mesh instances drawn by the scene draws
    int triangles = 0;  // by every draw
    int cameras = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int particles = 0;
};

// The last frame's pixels as the screen shows them (opaque), rows bottom to top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    // std::out_of_range outside the image.
    Color32 GetPixel(int x, int y) const;
};

class RenderPipeline {
public:
    virtual ~RenderPipeline();
    // The pipeline of the running engine, or null before start-up.
    static RenderPipeline* Current();

    virtual bool isNull() const = 0;
    // Draws the frame; called by the Render step.
    virtual void Render() = 0;
    const RenderStats& stats() const { return _stats; }

    // The last frame's pixels; false (and why) when there is none.
    virtual bool ReadPixels(Image& image, std::string& error) = 0;
    // Writes the last frame as PNG; false (and why) when it cannot.
    bool CaptureScreenshot(const std::filesystem::path& path, std::string& error);

    // Whether consecutive UI runs share draw calls (see UiBatch.h); on by default. Off, every run
    // is a draw of its own: the same picture, for comparisons.
    bool mergeUiDraws() const { return _mergeUiDraws; }
    void SetMergeUiDraws(bool merge) { _mergeUiDraws = merge; }

    // Callbacks that fill the UI batch each frame, in the order they were added.
    int AddOverlay(std::function<void(UiBatch&)> overlay);
    void RemoveOverlay(int id);

    // Meshes and textures tell the pipeline when they go, so their GPU copies go too.
    static void ResourceFreed(const Object* resource);

    // Internal: installs and removes the current pipeline.
    static void SetCurrent(std::unique_ptr<RenderPipeline> pipeline);

protected:
    virtual void OnResourceFreed(const Object* /*resource*/) {}
    void FillOverlays(UiBatch& batch);
    RenderStats _stats;

private:
    using Overlays = std::vector<std::pair<int, std::function<void(UiBatch&)>>>;
    Overlays _overlays;
    Overlays _spareOverlays;  // the storage of FillOverlays's copies, kept between frames
    int _nextOverlay = 1;
    bool _mergeUiDraws = true;
};

// The two pipelines.
std::unique_ptr<RenderPipeline> CreateNullRenderPipeline();
// Null with `error` set when the current GL context cannot run it (no GLES 3, shaders fail).
std::unique_ptr<RenderPipeline> CreateGlesRenderPipeline(std::string& error);

}  // namespace platform
