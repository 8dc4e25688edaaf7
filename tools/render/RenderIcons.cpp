// evo_render_icons: renders the creature icons of forms 0 to 8 from their player models with the
// engine, so the icons always match the models. Writes, under assets/Resources/Sprites/Icons/,
// <form>_Active.png (the form reached) and <form>_Disabled.png (the next form, not reached yet:
// the same picture in greys), 256x256 with transparency.
//
//   evo_render_icons [--assets DIR]
//
// Each model is drawn in its rest pose from the front-left and above, fitted to the icon with a
// small margin, rendered four times larger and shrunk for smooth edges, and given a dark outline so
// that it reads on any background. Every icon shares the same view and light; the fitting makes
// each form fill its icon (the icons compare forms, not sizes).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "tools/render/Content.h"
#include "tools/render/Stage.h"

namespace evo::tools {
namespace {

using platform::Color32;

constexpr int kSize = 256;
constexpr int kSupersample = 4;
constexpr int kOutline = 5;  // pixels at the icon's size
const platform::Vector3 kViewDirection(-0.85f, -0.45f, -0.55f);

// A dark rim of `radius` pixels around everything that is not fully transparent, under the picture.
Image Outlined(const Image& picture, int radius, Color32 rim) {
    Image out(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            int cover = 0;
            for (int dy = -radius; dy <= radius && cover < 255; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) continue;
                    if (dx * dx + dy * dy > radius * radius) continue;
                    cover = std::max(cover, static_cast<int>(picture.at(px, py).a));
                }
            }
            out.at(x, y) = Color32(rim.r, rim.g, rim.b, static_cast<uint8_t>(cover * rim.a / 255));
        }
    }
    out.Draw(picture, 0, 0);
    return out;
}

// The same picture in light greys, keeping its shading and transparency.
Image Greyed(const Image& picture) {
    Image out = picture;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            Color32& c = out.at(x, y);
            const float lum = (0.30f * c.r + 0.59f * c.g + 0.11f * c.b) / 255.0f;
            const auto g = static_cast<uint8_t>(70 + 120 * lum);
            c = Color32(g, g, static_cast<uint8_t>(std::min(255, g + 8)), c.a);
        }
    }
    return out;
}

Image RenderIcon(Stage& stage, int form) {
    stage.NewShot({-0.45f, -0.8f, -0.4f});
    auto model = stage.Instantiate(CreatureModel(form, "Player"));
    FrameOrthographic(stage.camera(), RendererBounds(*model), kViewDirection, 1.0f, 0.12f);
    Image big = stage.RenderCutout(kSize * kSupersample, kSize * kSupersample);
    return Outlined(big.Downsampled(kSupersample), kOutline, Color32(28, 30, 40, 255));
}

int Run(int argc, char** argv) {
    std::filesystem::path given;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            given = argv[++i];
        } else {
            std::fprintf(stderr, "usage: evo_render_icons [--assets DIR]\n");
            return 2;
        }
    }
    const std::filesystem::path assets = FindAssets(given, argv[0]);
    if (assets.empty()) {
        std::fprintf(stderr, "evo_render_icons: no assets folder found; pass --assets DIR\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<Stage> stage = Stage::Open(assets, error);
    if (!stage) {
        std::fprintf(stderr, "evo_render_icons: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path out = stage->resources() / "Sprites" / "Icons";
    for (int form = 0; form < static_cast<int>(kForms.size()); ++form) {
        const Image active = RenderIcon(*stage, form);
        const Image disabled = Greyed(active);
        const std::string name(kForms[static_cast<size_t>(form)]);
        for (auto [suffix, picture] : {std::pair{"_Active", &active}, std::pair{"_Disabled", &disabled}}) {
            const std::filesystem::path file = out / (name + suffix + ".png");
            if (!picture->WritePng(file, error)) {
                std::fprintf(stderr, "evo_render_icons: %s\n", error.c_str());
                return 1;
            }
            std::printf("%s\n", std::filesystem::relative(file, assets).c_str());
        }
    }
    return 0;
}

}  // namespace
}  // namespace evo::tools

int main(int argc, char** argv) {
    try {
        return evo::tools::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "evo_render_icons: %s\n", e.what());
        return 1;
    }
}
