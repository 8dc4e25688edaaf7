#pragma once
// FenceData: one fence section, its pieces in breaking order.
#include <vector>

#include "gameplay/fence/CDestructible.h"
#include "platform/core/FieldVisitor.h"

namespace Vornek::Quillmore {

struct FenceData {
    std::vector<platform::Ref<Vornek::Quillmore::Components::CDestructible>> _fences;

    std::vector<platform::Ref<Vornek::Quillmore::Components::CDestructible>>& Fences() { return _fences; }

    void VisitFields(platform::FieldVisitor& visitor) { visitor("_fences", _fences); }
};

}  // namespace Vornek::Quillmore
