/*
 * Keeps one process-wide table of layer names and collision bits, filled with its defaults on
 * first use. The setters throw std::out_of_range for an index outside 0..31, while the lookups
 * answer -1, an empty name or false. GetMask builds on NameToLayer, so both match names alike.
 */
#include "platform/core/Layers.h"

#include <stdexcept>

namespace platform {
namespace {

struct LayerState {
    std::array<std::string, 32> names;
    std::array<unsigned, 32> matrix;
    LayerState() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        matrix.fill(0xFFFFFFFFu);
    }
};

LayerState& State() {
    static LayerState state;
    return state;
}

void Check(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("A layer is between 0 and 31, got " + std::to_string(layer));
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty names, so without this test an empty name would match layer 3 under
    // the defaults.
    if (name.empty()) return -1;
    auto& names = State().names;
    for (int i = 0; i < 32; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer > 31) return empty;
    return State().names[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return LayerMask(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    Check(layer);
    State().names[layer] = std::move(name);
}

bool LayerMask::LayersCollide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (State().matrix[a] >> b) & 1u;
}

void LayerMask::SetLayersCollide(int a, int b, bool collide) {
    Check(a);
    Check(b);
    auto& m = State().matrix;
    // Both rows change together to keep the matrix symmetric, since LayersCollide reads only row
    // a: the pair (2, 5) touches bit 5 of row 2 and bit 2 of row 5.
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

void LayerMask::ResetToDefaults() {
    State().Reset();
}

}  // namespace platform
