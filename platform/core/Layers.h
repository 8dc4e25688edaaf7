#pragma once
// The project's 32 named layers and the 32x32 matrix that says which layers' colliders meet.
// Defaults until the project settings asset is loaded: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI", every pair meets. Unnamed layers have the name "".
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class LayerMask {
public:
    LayerMask() = default;
    constexpr explicit LayerMask(unsigned value) : _value(value) {}
    unsigned value() const { return _value; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (_value >> layer) & 1u; }
    static constexpr unsigned Everything = 0xFFFFFFFFu;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or an index outside 0..31.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    static void SetLayerName(int layer, std::string name);
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);
    static void ResetToDefaults();

private:
    unsigned _value = 0;
};

}  // namespace platform
