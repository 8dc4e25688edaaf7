// Feeds arbitrary bytes to the image reader of sprites and textures (PNG, and what else stb_image
// reads). A crash or a sanitizer report is a finding; a refused image is not.
#include <cstdint>

#include "platform/render/Texture2D.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform;
    fuzz::QuietEngine();
    std::string error;
    if (Ref<Texture2D> texture = Texture2D::LoadFromMemory(data, size, "fuzz", error))
        texture->GetPixel(texture->width() - 1, texture->height() - 1);
    return 0;
}
