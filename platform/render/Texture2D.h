#pragma once
// Texture2D: an RGBA8 image kept on the CPU and uploaded by the renderer when it changes. Rows
// run bottom to top (pixel (0, 0) is the bottom-left corner), as texture coordinates do.
//
// Decisions:
// - LoadFromFile reads PNG (and the other formats stb_image reads) and flips it so that the
//   file's top row is the texture's top; a missing or broken file returns none and says why. An
//   image file is data a user can replace: one larger than kMaxLoadedSize a side is refused from
//   its header, before anything is decoded (a few bytes of header can claim gigabytes of pixels).
// - Pixel access is checked (std::out_of_range). SetPixel/SetPixels change the CPU copy and the
//   version; the GPU copy follows on the next frame that uses the texture.
// - Filtering is bilinear or point; wrapping is repeat or clamp. No mipmaps (the game's
//   textures are small UI and model textures).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public Object {
public:
    // A width x height texture filled with `fill`; std::invalid_argument for a size below 1.
    Texture2D(int width, int height, Color32 fill = Color32(255, 255, 255, 255));
    ~Texture2D() override;

    static constexpr int kMaxLoadedSize = 4096;
    static Ref<Texture2D> LoadFromFile(const std::filesystem::path& path, std::string& error);
    // From an encoded image in memory (PNG, JPEG, ...); `what` names it in the error.
    static Ref<Texture2D> LoadFromMemory(const unsigned char* data, size_t size, const std::string& what,
                                         std::string& error);
    // The shared 1x1 white texture that stands in for a missing one.
    static Texture2D& white();

    int width() const { return _width; }
    int height() const { return _height; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    const std::vector<Color32>& pixels() const { return _pixels; }
    // std::invalid_argument unless there is exactly one colour per pixel.
    void SetPixels(std::vector<Color32> pixels);

    FilterMode filterMode() const { return _filter; }
    void SetFilterMode(FilterMode mode) { _filter = mode, ++_version; }
    TextureWrapMode wrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrapMode mode) { _wrap = mode, ++_version; }
    uint64_t version() const { return _version; }

protected:
    void OnObjectDestroyed() override;

private:
    size_t Index(int x, int y) const;
    int _width;
    int _height;
    std::vector<Color32> _pixels;
    FilterMode _filter = FilterMode::Bilinear;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
    uint64_t _version = 1;
};

}  // namespace platform
