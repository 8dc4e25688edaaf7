/*
 * Links a renderer to the enemy above it by adding itself to that enemy's list of parts.
 */
#include "gameplay/color_schemes/CColorPart.h"

#include <algorithm>

#include "gameplay/enemies/CEnemy.h"
#include "platform/core/SceneObject.h"

using namespace platform;
using Vornek::Quillmore::Components::CEnemy;

namespace Vornek::Pallwick::Components {

CColorPart::CColorPart() = default;

CColorPart::~CColorPart() = default;

void CColorPart::OnCreate() {
    renderer = Ref<Renderer>(GetComponent<Renderer>());
}

void CColorPart::OnEnable() {
    enemy = Ref<CEnemy>(GetComponentInParent<CEnemy>(true));
    if (!enemy) return;
    Ref<CColorPart> self(this);
    auto& parts = enemy->ColorParts;
    // Enabling can happen many times, so the list is searched by reference before the part is
    // added.
    if (std::find(parts.begin(), parts.end(), self) == parts.end()) parts.push_back(self);
}

}  // namespace Vornek::Pallwick::Components
