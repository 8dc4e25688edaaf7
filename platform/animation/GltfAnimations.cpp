// Links against the distribution's shared tinygltf library, so no translation unit of the engine
// defines TINYGLTF_IMPLEMENTATION.
#include "platform/animation/GltfAnimations.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/assets/GltfFile.h"

namespace platform {
namespace {

// Says what is wrong inside the model but not in which file; LoadClipsFromGltf catches it and puts
// the file name in front.
class GltfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Uses memcpy because `p` need not be aligned for the type, then widens the value to float.
// Normalized integers map to -1..1 or 0..1: the signed byte -128 gives -128 / 127, about -1.008,
// which max lifts to -1. Component types without a case, such as 32-bit integers, raise an error.
float ReadComponent(const unsigned char* p, int componentType, bool normalized) {
    auto load = [p](auto value) {
        std::memcpy(&value, p, sizeof(value));
        return value;
    };
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return load(float{});
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            float v = load(int8_t{});
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
            float v = load(uint8_t{});
            return normalized ? v / 255.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            float v = load(int16_t{});
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            float v = load(uint16_t{});
            return normalized ? v / 65535.0f : v;
        }
        default:
            throw GltfError("unsupported accessor component type " + std::to_string(componentType));
    }
}

// Every element of an accessor as floats, `components` per element.
std::vector<float> ReadAccessor(const tinygltf::Model& model, int index, int components, const std::string& where) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        throw GltfError(where + ": accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& accessor = model.accessors[index];
    if (accessor.sparse.isSparse) throw GltfError(where + ": sparse accessors are not supported");
    if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)) != components)
        throw GltfError(where + ": accessor " + std::to_string(index) + " has the wrong element type");
    // All zeros by the format's rules; the file check bounds their count by the file's buffers.
    if (accessor.bufferView < 0) return std::vector<float>(accessor.count * components, 0.0f);
    if (accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
        throw GltfError(where + ": buffer view " + std::to_string(accessor.bufferView) + " does not exist");
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size()))
        throw GltfError(where + ": buffer " + std::to_string(view.buffer) + " does not exist");
    const tinygltf::Buffer& buffer = model.buffers[view.buffer];
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    const int stride = accessor.ByteStride(view);
    // ByteStride gives the packed element size when the view sets no stride, and -1 when the
    // stride does not suit the component type.
    if (componentSize <= 0 || stride <= 0)
        throw GltfError(where + ": accessor " + std::to_string(index) + " is malformed");
    const size_t start = view.byteOffset + accessor.byteOffset;
    const size_t element = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
    if (accessor.count > 0) {
        // The limit is the end of the view or of the loaded buffer, whichever comes first. The
        // tests subtract and divide because count * stride could overflow. With start 0, limit 48
        // and packed 12-byte elements, (48 - 0 - 12) / 12 = 3, so 4 elements pass and a fifth is
        // refused.
        const size_t limit = std::min(buffer.data.size(), view.byteOffset + view.byteLength);
        if (start > limit || element > limit - start ||
            accessor.count - 1 > (limit - start - element) / static_cast<size_t>(stride))
            throw GltfError(where + ": accessor " + std::to_string(index) + " reaches past its buffer");
    }
    std::vector<float> out(accessor.count * components, 0.0f);
    for (size_t i = 0; i < accessor.count; ++i)
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = buffer.data.data() + start + i * stride + c * componentSize;
            float v = ReadComponent(p, accessor.componentType, accessor.normalized);
            // Curve would also refuse a non-finite time or value, but it could not say which
            // accessor held it, and it lets infinite tangents through.
            if (!std::isfinite(v))
                throw GltfError(where + ": accessor " + std::to_string(index) + " holds a non-finite number");
            out[i * components + c] = v;
        }
    return out;
}

std::string NodeName(const tinygltf::Model& model, int node) {
    const std::string& name = model.nodes[node].name;
    return name.empty() ? "Node" + std::to_string(node) : name;
}

// glTF stores only child lists, so this builds a parent table first and climbs from each node to
// its root. The result is indexed like model.nodes. Child indices out of range and a node listed
// as its own child are ignored; if several nodes list the same child, the last one becomes its
// parent.
std::vector<std::string> NodePaths(const tinygltf::Model& model) {
    const int count = static_cast<int>(model.nodes.size());
    std::vector<int> parent(count, -1);
    for (int i = 0; i < count; ++i)
        for (int child : model.nodes[i].children)
            if (child >= 0 && child < count && child != i) parent[child] = i;
    std::vector<std::string> paths(count);
    for (int i = 0; i < count; ++i) {
        std::string path = NodeName(model, i);
        int steps = 0;
        // A chain without a cycle has at most count - 1 parents, so a climb of more than count
        // steps is going round. With 2 nodes that are each other's child, steps reaches 3 and the
        // error below is raised.
        for (int p = parent[i]; p >= 0 && steps <= count; p = parent[p], ++steps)
            path = NodeName(model, p) + "/" + path;
        if (steps > count) throw GltfError("the node hierarchy has a cycle");
        paths[i] = std::move(path);
    }
    return paths;
}

// Turns each channel into one curve per component, such as localPosition.x, .y and .z, under the
// target node's path. `paths` must come from NodePaths on the same model, because it is indexed by
// node number.
Ref<AnimationClip> ReadAnimation(const tinygltf::Model& model, size_t index, const std::vector<std::string>& paths) {
    const tinygltf::Animation& animation = model.animations[index];
    const std::string where = "animation " + std::to_string(index);
    auto clip = AnimationClip::Create(animation.name.empty() ? "Animation" + std::to_string(index) : animation.name);
    clip->SetWrapMode(WrapMode::Once);
    for (size_t ci = 0; ci < animation.channels.size(); ++ci) {
        const tinygltf::AnimationChannel& channel = animation.channels[ci];
        const std::string at = where + " channel " + std::to_string(ci);
        // Skipped before the node and sampler are looked at, so a bad index in such a channel
        // raises no error here.
        if (channel.target_path == "weights") continue;
        if (channel.target_node < 0 || channel.target_node >= static_cast<int>(model.nodes.size()))
            throw GltfError(at + ": node " + std::to_string(channel.target_node) + " does not exist");
        if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()))
            throw GltfError(at + ": sampler " + std::to_string(channel.sampler) + " does not exist");
        const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];

        const char* property;
        int components;
        // Factors that take each component from the file's axes to the engine's. Mirroring x
        // reverses turns about y and z but not about x: a quarter turn about y, (0, 0.707, 0,
        // 0.707), becomes (0, -0.707, 0, 0.707).
        float mirror[4] = {1, 1, 1, 1};
        if (channel.target_path == "translation") {
            property = "localPosition";
            components = 3;
            mirror[0] = -1;
        } else if (channel.target_path == "rotation") {
            property = "localRotation";
            components = 4;
            mirror[1] = mirror[2] = -1;
        } else if (channel.target_path == "scale") {
            property = "localScale";
            components = 3;
        } else {
            throw GltfError(at + ": unknown target path '" + channel.target_path + "'");
        }
        const std::string& interpolation = sampler.interpolation.empty() ? "LINEAR" : sampler.interpolation;
        const bool cubic = interpolation == "CUBICSPLINE";
        if (!cubic && interpolation != "LINEAR" && interpolation != "STEP")
            throw GltfError(at + ": unknown interpolation '" + interpolation + "'");

        std::vector<float> times = ReadAccessor(model, sampler.input, 1, at);
        std::vector<float> values = ReadAccessor(model, sampler.output, components, at);
        const size_t keys = times.size();
        // Five cubic rotation keys need 5 * 4 * 3 = 60 floats. The `element` lambda below indexes
        // without a check of its own and relies on this one.
        if (values.size() != keys * components * (cubic ? 3 : 1))
            throw GltfError(at + ": the key times and values do not match in number");
        // Equal times pass and form a jump. Curve sorts its keys, so times that go backwards would
        // be reordered there without an error.
        for (size_t k = 1; k < keys; ++k)
            if (times[k] < times[k - 1]) throw GltfError(at + ": key times go backwards");

        // Element e of key k: for cubic splines the elements are (in tangent, value, out tangent).
        auto element = [&](size_t k, int which, int c) {
            size_t e = cubic ? k * 3 + which : k;
            return values[e * components + c] * mirror[c];
        };
        // q and -q are the same rotation, but going from one to the other component by component
        // passes through zero. A key is flipped when its dot product with the previous key, taken
        // with that key's sign, is negative. For unit keys q, -q, q the first product is -1, so
        // sign[1] = -1; the next is -1 * -1 = 1, so sign[2] = 1, and three equal keys are written.
        std::vector<float> sign(keys, 1.0f);
        if (components == 4)  // keep each rotation key on the side of the previous one
            for (size_t k = 1; k < keys; ++k) {
                float dot = 0;
                for (int c = 0; c < 4; ++c) dot += element(k, cubic ? 1 : 0, c) * element(k - 1, cubic ? 1 : 0, c);
                sign[k] = dot * sign[k - 1] < 0 ? -1.0f : 1.0f;
            }
        static const char* const axes[] = {".x", ".y", ".z", ".w"};
        for (int c = 0; c < components; ++c) {
            std::vector<Curve::Key> curveKeys(keys);
            for (size_t k = 0; k < keys; ++k) {
                Curve::Key& key = curveKeys[k];
                key.time = times[k];
                if (cubic) {
                    // The tangents take the key's sign as well; a flipped value with unflipped
                    // tangents would bend the curve the wrong way.
                    key.inTangent = element(k, 0, c) * sign[k];
                    key.value = element(k, 1, c) * sign[k];
                    key.outTangent = element(k, 2, c) * sign[k];
                } else {
                    key.value = element(k, 0, c) * sign[k];
                }
            }
            Curve curve = cubic ? Curve(std::move(curveKeys)) : Curve::Polyline(curveKeys);
            // The infinite tangents are set after Polyline because Polyline overwrites the
            // tangents it is given. The constructor accepts them, as it refuses only NaN there.
            if (interpolation == "STEP") {
                std::vector<Curve::Key> stepped = curve.keys();
                for (auto& key : stepped) key.outTangent = std::numeric_limits<float>::infinity();
                curve = Curve(std::move(stepped));
            }
            clip->SetCurve(paths[channel.target_node], "Transform", std::string(property) + axes[c], std::move(curve));
        }
    }
    return clip;
}

}  // namespace

std::vector<Ref<AnimationClip>> LoadClipsFromGltf(const std::filesystem::path& path, std::string& error) {
    tinygltf::Model model;
    const std::string file = path.string();
    std::string why;
    if (!ReadGltfFile(path, model, false, why)) {
        error = file + ": " + why;
        return {};
    }
    // The result is all or nothing: an error in one animation also drops the clips already read.
    // Catching std::exception covers Curve's std::invalid_argument as well as GltfError.
    try {
        const std::vector<std::string> paths = NodePaths(model);
        std::vector<Ref<AnimationClip>> clips;
        for (size_t i = 0; i < model.animations.size(); ++i) clips.push_back(ReadAnimation(model, i, paths));
        return clips;
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return {};
    }
}

}  // namespace platform
