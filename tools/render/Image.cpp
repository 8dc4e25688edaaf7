/*
 * Keeps pixels row by row in one array and combines them with straight alpha. Checked access goes
 * through one index calculation, while drawing, filling and cropping clip their loops first.
 * Blending and shrinking weight colours by alpha and divide that weight out again. Shrinking and
 * cropping return new pictures; pasting and filling change this one in place.
 */
#include "tools/render/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace evo::tools {

using platform::Color32;

Image::Image(int width, int height, Color32 fill) : _width(width), _height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("an image cannot have a negative size");
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

size_t Image::Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                                std::to_string(_width) + "x" + std::to_string(_height) + " image");
    return static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
}

namespace {

Color32 Over(Color32 top, Color32 bottom) {
    if (top.a == 255) return top;
    // With a clear top pixel handled here, a is above zero and the division below is defined.
    if (top.a == 0) return bottom;
    const float ta = top.a / 255.0f, ba = bottom.a / 255.0f;
    const float a = ta + ba * (1 - ta);
    auto channel = [&](uint8_t t, uint8_t b) {
        // White at alpha 128 over opaque black gives 128 + 0.5, cut to 128, at full alpha.
        return static_cast<uint8_t>(std::clamp((t * ta + b * ba * (1 - ta)) / a + 0.5f, 0.0f, 255.0f));
    };
    return Color32(channel(top.r, bottom.r), channel(top.g, bottom.g), channel(top.b, bottom.b),
                   static_cast<uint8_t>(a * 255 + 0.5f));
}

}  // namespace

void Image::Draw(const Image& source, int x, int y) {
    // Clipping also keeps px - x inside the source: at x = -3 the loop starts at px 0 and reads
    // source column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + source._width), y1 = std::min(_height, y + source._height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) at(px, py) = Over(source.at(px - x, py - y), at(px, py));
}

void Image::Fill(int x, int y, int width, int height, Color32 color) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + width), y1 = std::min(_height, y + height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) at(px, py) = Over(color, at(px, py));
}

Image Image::Downsampled(int factor) const {
    if (factor < 1 || _width % factor || _height % factor)
        throw std::invalid_argument("a downsampling factor must divide the image's sides");
    Image out(_width / factor, _height / factor);
    for (int y = 0; y < out._height; ++y) {
        for (int x = 0; x < out._width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    Color32 c = at(x * factor + sx, y * factor + sy);
                    const float ca = c.a / 255.0f;
                    r += c.r * ca, g += c.g * ca, b += c.b * ca, a += ca;
                }
            }
            // A wholly clear block keeps the transparent fill that out was made with, and nothing
            // is divided by zero.
            if (a <= 0) continue;
            const float n = static_cast<float>(factor * factor);
            // Colour is divided by the summed alpha, but alpha by the pixel count: with factor 2,
            // one opaque pixel of red 200 and three clear ones give red 200 at alpha 64.
            auto channel = [&](float v) { return static_cast<uint8_t>(std::clamp(v / a + 0.5f, 0.0f, 255.0f)); };
            out.at(x, y) = Color32(channel(r), channel(g), channel(b), static_cast<uint8_t>(a / n * 255 + 0.5f));
        }
    }
    return out;
}

Image Image::Cropped(int x, int y, int width, int height) const {
    const int x0 = std::clamp(x, 0, _width), y0 = std::clamp(y, 0, _height);
    // Holding the far corner at or beyond the near one makes a rectangle wholly outside an empty
    // picture, not a negative size.
    const int x1 = std::clamp(x + width, x0, _width), y1 = std::clamp(y + height, y0, _height);
    Image out(x1 - x0, y1 - y0);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) out.at(px - x0, py - y0) = at(px, py);
    return out;
}

bool Image::WritePng(const std::filesystem::path& path, std::string& error) const {
    if (_width == 0 || _height == 0) {
        error = "cannot write the empty image '" + path.string() + "'";
        return false;
    }
    std::error_code ec;
    // A folder that cannot be made is not reported here; the write below then fails and sets the
    // error.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
        error = "cannot write '" + path.string() + "'";
        return false;
    }
    return true;
}

}  // namespace evo::tools
