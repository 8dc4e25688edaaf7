#pragma once
// Image: an RGBA8 picture for the content tools, rows top to bottom as PNG stores them, with straight
// (not premultiplied) alpha. The tools paste engine frames into it, shrink supersampled frames and
// write the result as PNG.
//
// Decisions:
// - Pixel access is checked (std::out_of_range); Draw clips to the image, so pasting near an edge
//   is never an error.
// - Downsampled averages in premultiplied alpha, so transparent pixels lend no colour to edges.
// - WritePng goes through stb_image_write with its fixed compression, so the same pixels give the
//   same bytes on every run.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace evo::tools {

class Image {
public:
    Image() = default;
    // std::invalid_argument for a negative size.
    Image(int width, int height, platform::Color32 fill = platform::Color32(0, 0, 0, 0));

    int width() const { return _width; }
    int height() const { return _height; }
    platform::Color32 at(int x, int y) const { return _pixels.at(Index(x, y)); }
    platform::Color32& at(int x, int y) { return _pixels.at(Index(x, y)); }

    // Composites `source` over this image with its top-left corner at (x, y).
    void Draw(const Image& source, int x, int y);
    // Blends `color` over the rectangle (clipped).
    void Fill(int x, int y, int width, int height, platform::Color32 color);
    // Each factor x factor block becomes one pixel; std::invalid_argument unless factor divides both sides.
    Image Downsampled(int factor) const;
    // The rectangle (clipped to the image).
    Image Cropped(int x, int y, int width, int height) const;

    bool WritePng(const std::filesystem::path& path, std::string& error) const;

private:
    size_t Index(int x, int y) const;
    int _width = 0;
    int _height = 0;
    std::vector<platform::Color32> _pixels;
};

}  // namespace evo::tools
