// Feeds arbitrary bytes to the glTF readers: the first byte picks the file kind ('b' a .glb,
// anything else a .gltf), the rest is the file, read by the model loader (whatever loads is also
// instantiated and destroyed) and by the clip loader. A crash, a sanitizer report, a runaway
// allocation or a read outside the scratch folder's model is a finding; a refused file is not.
#include <cstdint>

#include "platform/animation/GltfAnimations.h"
#include "platform/render/Model.h"
#include "platform/render/RenderTypes.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform;
    static const bool registered = (RegisterRenderTypes(), true);
    (void)registered;
    fuzz::QuietEngine();
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto file = fuzz::WriteInput(bytes, data[0] == 'b' ? "model.glb" : "model.gltf");
    std::string error;
    if (Ref<Model> model = Model::LoadFromFile(file, error)) {
        Ref<SceneObject> copy = model->Instantiate();
        Object::DestroyImmediate(copy.get());
    }
    LoadClipsFromGltf(file, error);
    return 0;
}
