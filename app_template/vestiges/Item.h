#pragma once
// Item: an abstract pick-up item of the template (weapon, armour, health, money); nothing in the game
// uses it.
#include <cstdint>

#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Tween.h"

enum class ItemType : uint8_t { None = 255, Weapon = 0, Armor = 1, Health = 2, Money = 3, Unknown = 4 };

class Item : public Tessaly::Core::EntityComponent<Item> {
public:
    ~Item() override = 0;

    ::ItemType ItemType = ::ItemType::None;
    platform::Ref<platform::Transform> ModelTransform;
    platform::Ref<platform::Collider> Collider;
    platform::Tween Tween;
    platform::rx::ReactiveProperty<bool> IsRotation{false};
};

inline Item::~Item() = default;
