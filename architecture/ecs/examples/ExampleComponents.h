#pragma once
// The entity library's example components: a thing that circles a centre, and three plain
// components the example systems select by.
#include "architecture/ecs/EntityComponent.h"
#include "platform/math/Math.h"
#include "platform/rx/ReactiveCommand.h"

namespace Tessaly::Examples {

// Circles CenterPosition (the x and y of its world position at creation) at Radius, in the z = 0 plane.
class CRotatingThing : public Tessaly::Core::EntityComponent<CRotatingThing> {
public:
    float Radius = 1.0f;
    float RotationSpeed = 1.0f;  // radians per second
    platform::Vector2 CenterPosition;
    float CurrentAngle = 0.0f;  // radians

    // Puts the object on its circle at CurrentAngle.
    void Place();

protected:
    void OnComponentCreation() override;
};

class CExampleComponent1 : public Tessaly::Core::EntityComponent<CExampleComponent1> {
public:
    platform::rx::ReactiveCommand<> ExampleRC;
};

// ExampleIntProperty starts again from 0 each time the component is enabled.
class CExampleComponent2 : public Tessaly::Core::EntityComponent<CExampleComponent2> {
public:
    int ExampleIntProperty = 0;

protected:
    void OnComponentEnable() override { ExampleIntProperty = 0; }
};

class CExampleComponent3 : public Tessaly::Core::EntityComponent<CExampleComponent3> {};

}  // namespace Tessaly::Examples
