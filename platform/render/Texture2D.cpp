/*
 * Keeps an image as a CPU array of width times height colours and fills it from code or from
 * encoded image data. Each pixel change raises a version number, by which a holder of a GPU copy
 * can tell that it is stale. Loading reports bad input through an error string and an empty
 * reference, while wrong sizes and coordinates passed by code throw. The end of a texture is
 * reported to RenderPipeline.
 */
#include "platform/render/Texture2D.h"

#include <stb_image.h>

#include <fstream>
#include <stdexcept>

#include "platform/render/RenderPipeline.h"

namespace platform {

Texture2D::Texture2D(int width, int height, Color32 fill) : _width(width), _height(height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("A texture needs a size of at least 1x1, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

Texture2D::~Texture2D() {
    RenderPipeline::ResourceFreed(this);
}

// The destructor reports the same pointer too, so ResourceFreed can hear of one texture twice.
void Texture2D::OnObjectDestroyed() {
    RenderPipeline::ResourceFreed(this);
}

// One instance serves all callers, so a change to its pixels or filter shows wherever it is used.
Texture2D& Texture2D::white() {
    static Ref<Texture2D> texture = [] {
        auto t = New<Texture2D>(1, 1);
        t->SetName("White");
        return t;
    }();
    return *texture;
}

// Both coordinates are checked, as x = 4 in a 4 wide texture would otherwise land on the next row.
// There, pixel (1, 2) is index 2 * 4 + 1 = 9.
size_t Texture2D::Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw std::out_of_range("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                std::to_string(_width) + "x" + std::to_string(_height) + " texture '" + name() + "'");
    return static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
}

Color32 Texture2D::GetPixel(int x, int y) const {
    return _pixels[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    _pixels[Index(x, y)] = color;
    ++_version;
}

void Texture2D::SetPixels(std::vector<Color32> pixels) {
    if (pixels.size() != _pixels.size())
        throw std::invalid_argument("Texture '" + name() + "' has " + std::to_string(_pixels.size()) + " pixels, got " +
                                    std::to_string(pixels.size()));
    _pixels = std::move(pixels);
    ++_version;
}

Ref<Texture2D> Texture2D::LoadFromMemory(const unsigned char* data, size_t size, const std::string& what,
                                         std::string& error) {
    // stb_image takes the length as an int, so a larger size must be refused before the casts
    // below.
    if (size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        error = "The image '" + what + "' is empty or too large";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
        error = "The image '" + what + "' cannot be decoded: " + stbi_failure_reason();
        return nullptr;
    }
    if (w > kMaxLoadedSize || h > kMaxLoadedSize) {
        error = "The image '" + what + "' is " + std::to_string(w) + "x" + std::to_string(h) + " pixels; at most " +
                std::to_string(kMaxLoadedSize) + " a side is read";
        return nullptr;
    }
    // The final 4 forces RGBA output whatever the file holds, so the copy can step 4 bytes per
    // pixel; channels still receives the file's own count.
    unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        error = "The image '" + what + "' cannot be decoded: " + stbi_failure_reason();
        return nullptr;
    }
    auto texture = New<Texture2D>(w, h);
    std::vector<Color32> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // stb_image returns the top row first, so rows are read in reverse: with h = 3, y = 0
        // takes source row 2.
        const unsigned char* row = pixels + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
    }
    stbi_image_free(pixels);
    texture->SetPixels(std::move(out));
    return texture;
}

Ref<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "The image file '" + path.string() + "' cannot be opened";
        return nullptr;
    }
    // A file without content gives no bytes, which LoadFromMemory turns into an error.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = LoadFromMemory(bytes.data(), bytes.size(), path.string(), error);
    if (texture) texture->SetName(path.stem().string());
    return texture;
}

}  // namespace platform
