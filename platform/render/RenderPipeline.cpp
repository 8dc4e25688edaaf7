/*
 * Holds the one current pipeline and the parts shared by every renderer: overlay callbacks, PNG
 * capture and the notice that a resource was freed. An overlay added here runs when a pipeline's
 * Render calls FillOverlays, which empties the batch first. The null pipeline at the end plans and
 * counts a frame through the same steps but has no pixels, so a capture from it returns false with
 * its error.
 */
#include "platform/render/RenderPipeline.h"

#include <stb_image_write.h>

#include <stdexcept>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/FramePlan.h"

namespace platform {

namespace {
std::unique_ptr<RenderPipeline> g_pipeline;
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                std::to_string(width) + "x" + std::to_string(height) + " image");
    // Rows are stored one after another: in an image 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

RenderPipeline::~RenderPipeline() = default;

RenderPipeline* RenderPipeline::Current() {
    return g_pipeline.get();
}

void RenderPipeline::SetCurrent(std::unique_ptr<RenderPipeline> pipeline) {
    // Emptied first so that Current() is null while the old pipeline's destructor runs; a plain
    // move would already show the new one.
    g_pipeline.reset();
    g_pipeline = std::move(pipeline);
}

void RenderPipeline::ResourceFreed(const Object* resource) {
    if (g_pipeline) g_pipeline->OnResourceFreed(resource);
}

int RenderPipeline::AddOverlay(std::function<void(UiBatch&)> overlay) {
    int id = _nextOverlay++;
    _overlays.emplace_back(id, std::move(overlay));
    return id;
}

void RenderPipeline::RemoveOverlay(int id) {
    std::erase_if(_overlays, [id](const auto& o) { return o.first == id; });
}

void RenderPipeline::FillOverlays(UiBatch& batch) {
    batch.Clear();
    // Overlays may add or remove overlays: they run from copies. A fill run from an overlay takes
    // fresh storage rather than this one's.
    auto overlays = std::exchange(_spareOverlays, {});
    // Copy assignment reuses the spare storage. An overlay removed during this pass still runs in
    // it, and one added waits for the next fill.
    overlays = _overlays;
    for (auto& [id, overlay] : overlays) CallGuarded([&] { overlay(batch); });
    overlays.clear();
    _spareOverlays = std::move(overlays);
}

bool RenderPipeline::CaptureScreenshot(const std::filesystem::path& path, std::string& error) {
    Image image;
    if (!ReadPixels(image, error)) return false;
    // PNG rows run top to bottom.
    std::vector<Color32> rows(image.pixels.size());
    // Flips the rows: with height 3, row 0 goes to row 2 and row 2 to row 0.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width, image.width,
                    rows.begin() + static_cast<ptrdiff_t>(image.height - 1 - y) * image.width);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, rows.data(), image.width * 4)) {
        error = "cannot write the screenshot '" + path.string() + "'";
        return false;
    }
    return true;
}

// ---- the null pipeline ----

namespace {

class NullRenderPipeline final : public RenderPipeline {
public:
    bool isNull() const override { return true; }
    void Render() override {
        detail::BuildFramePlan(_plan, Screen::width(), Screen::height());
        FillOverlays(_ui);
        // Reset after the overlays ran, so an overlay that reads stats() still sees the previous
        // frame's counts.
        _stats = RenderStats{};
        _stats.frame = Time::frameCount();
        detail::PlanUiDraws(_ui, mergeUiDraws(), _uiDraws, nullptr);
        detail::CountFramePlan(_plan, _uiDraws, _stats);
        _ui.Clear();
    }
    bool ReadPixels(Image&, std::string& error) override {
        error = "the null renderer draws no pixels (the engine runs headless)";
        return false;
    }

private:
    detail::FramePlan _plan;
    UiBatch _ui;
    std::vector<detail::UiDraw> _uiDraws;
};

}  // namespace

std::unique_ptr<RenderPipeline> CreateNullRenderPipeline() {
    return std::make_unique<NullRenderPipeline>();
}

}  // namespace platform
