/*
 * Decides what a curve may drive and finds the code that writes it. Transform properties are
 * resolved to a channel through a fixed table, and other properties through a process-wide list
 * filled by Register. Type names go through the type registry, so two spellings of one registered
 * type are treated alike by Find.
 */
#include "platform/animation/AnimationBindings.h"

#include <stdexcept>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

bool SameType(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Two unknown names both look up as null, so the null check keeps them from counting as the
    // same type.
    const TypeInfo* ta = TypeRegistry::FindByName(a);
    return ta && ta == TypeRegistry::FindByName(b);
}

}  // namespace

// Clips keep pointers to the entries. A deque leaves its elements in place when one is appended,
// and no entry is removed.
std::deque<AnimationBindings::Binding>& AnimationBindings::All() {
    static std::deque<Binding> all;
    return all;
}

void AnimationBindings::Register(std::string typeName, std::string property, Setter setter, Getter getter) {
    if (typeName.empty() || property.empty())
        throw std::invalid_argument("An animated property needs a type name and a property name");
    if (!setter) throw std::invalid_argument("The animated property " + typeName + "." + property + " needs a setter");
    for (Binding& b : All())
        if (b.typeName == typeName && b.property == property) {
            // Replaced in place, so a clip that already points at this entry picks up the new
            // setter and getter.
            b.setter = std::move(setter);
            b.getter = std::move(getter);
            return;
        }
    All().push_back({std::move(typeName), std::move(property), std::move(setter), std::move(getter)});
}

// The property is compared first, which spares most entries the registry lookups in SameType. The
// earliest matching registration wins.
const AnimationBindings::Binding* AnimationBindings::Find(std::string_view typeName, std::string_view property) {
    for (const Binding& b : All())
        if (b.property == property && SameType(b.typeName, typeName)) return &b;
    return nullptr;
}

TransformChannel AnimationBindings::ParseTransformChannel(std::string_view property) {
    struct Entry {
        std::string_view name;
        TransformChannel channel;
    };
    static constexpr Entry table[] = {
        {"localPosition.x", TransformChannel::PositionX}, {"localPosition.y", TransformChannel::PositionY},
        {"localPosition.z", TransformChannel::PositionZ}, {"localRotation.x", TransformChannel::RotationX},
        {"localRotation.y", TransformChannel::RotationY}, {"localRotation.z", TransformChannel::RotationZ},
        {"localRotation.w", TransformChannel::RotationW}, {"localEulerAngles.x", TransformChannel::EulerX},
        {"localEulerAngles.y", TransformChannel::EulerY}, {"localEulerAngles.z", TransformChannel::EulerZ},
        {"localScale.x", TransformChannel::ScaleX},       {"localScale.y", TransformChannel::ScaleY},
        {"localScale.z", TransformChannel::ScaleZ},
    };
    for (const Entry& e : table)
        if (e.name == property) return e.channel;
    // None is not an error here: SetCurve takes it as the cue to search the registered bindings.
    return TransformChannel::None;
}

bool AnimationBindings::IsTransformType(std::string_view typeName) {
    // The plain name is accepted without the registry; other names must be registered to count.
    if (typeName == "Transform") return true;
    const TypeInfo* info = TypeRegistry::FindByName(typeName);
    return info && TypeRegistry::IsAssignable(info->type, typeid(Transform));
}

bool AnimationBindings::Matches(const Binding& binding, const Component& component) {
    const TypeInfo* wanted = TypeRegistry::FindByName(binding.typeName);
    if (!wanted) return false;
    return TypeRegistry::IsAssignable(typeid(component), wanted->type);
}

}  // namespace platform
