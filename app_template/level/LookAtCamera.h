#pragma once
// LookAtCamera: a billboard: each frame the object takes the rotation that looks along the main
// camera's forward direction. Without a main camera nothing changes.
#include "platform/core/Component.h"

namespace Vornek::Corvale::Components {

class LookAtCamera : public platform::Behaviour {
protected:
    void OnUpdate() override;
};

}  // namespace Vornek::Corvale::Components
