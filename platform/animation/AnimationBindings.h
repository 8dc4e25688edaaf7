#pragma once
// AnimationBindings: what a clip can animate, by (component type name, property name).
//
// Transform channels are built in and need no registration: "localPosition.x|y|z",
// "localScale.x|y|z", "localRotation.x|y|z|w" (a quaternion; the four channels are combined and
// normalised when written) and "localEulerAngles.x|y|z" (degrees, turned into a rotation when
// written). They apply to the type "Transform" and to every registered type derived from it.
// Every other property is a float with a setter (and optionally a getter) that a module registers,
// such as the UI module's alpha group "alpha" or a rectangle's "anchoredPosition.x". Registering a
// (type, property) pair again replaces it. A registered type name is matched against components
// through the type registry (full or short name, derived types included), so the type must be
// registered there before a clip binds to an object. A property without a getter has no rest value:
// where the playing states leave some of its weight free, the animated value is written unblended.
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Component;

enum class TransformChannel {
    None,
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    RotationW,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ
};

class AnimationBindings {
public:
    using Setter = std::function<void(Component&, float)>;
    using Getter = std::function<float(Component&)>;
    struct Binding {
        std::string typeName;
        std::string property;
        Setter setter;
        Getter getter;
    };

    // Throws std::invalid_argument for an empty name or a missing setter.
    static void Register(std::string typeName, std::string property, Setter setter, Getter getter = {});
    // The registered binding of that pair (matching the type by full or short name), or null.
    static const Binding* Find(std::string_view typeName, std::string_view property);
    // The Transform channel named by property, or None.
    static TransformChannel ParseTransformChannel(std::string_view property);
    // True when typeName names Transform or a registered type derived from it.
    static bool IsTransformType(std::string_view typeName);
    // True when the component is of the binding's type (or derived from it).
    static bool Matches(const Binding& binding, const Component& component);

private:
    static std::deque<Binding>& All();
};

}  // namespace platform
