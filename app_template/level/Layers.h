#pragma once
// Layers: the project's collision layers by name. Ground and Food are layer masks (one bit set, for
// ray casts); the others are layer indices (for comparing with an object's layer). A name missing
// from the project's layer table gives an empty mask or the index -1.
#include "platform/core/Layers.h"

namespace Vornek::Corvale::_Scripts::Helpers::Utils {

class Layers {
public:
    Layers() = delete;

    static platform::LayerMask Ground() { return platform::LayerMask::GetMask({"Ground"}); }
    static platform::LayerMask Food() { return platform::LayerMask::GetMask({"Food"}); }
    static int Default() { return platform::LayerMask::NameToLayer("Default"); }
    static int Character() { return platform::LayerMask::NameToLayer("Character"); }
    static int Client() { return platform::LayerMask::NameToLayer("Client"); }
    static int Item() { return platform::LayerMask::NameToLayer("Item"); }
    static int Place() { return platform::LayerMask::NameToLayer("Place"); }
    static int Collector() { return platform::LayerMask::NameToLayer("Collector"); }
    static int Upgrade() { return platform::LayerMask::NameToLayer("Upgrade"); }
    static int Money() { return platform::LayerMask::NameToLayer("Money"); }
    static int PumpStation() { return platform::LayerMask::NameToLayer("PumpStation"); }
    static int AssistantShop() { return platform::LayerMask::NameToLayer("AssistantShop"); }
};

}  // namespace Vornek::Corvale::_Scripts::Helpers::Utils
