/*
 * Keeps a component's material slots next to a parallel list of flags saying which slots hold the
 * renderer's own material, and enters the component in a shared list of renderers for its whole
 * lifetime. The shared setters clear the flags and the own setters raise them. The reading calls
 * material() and materials() copy a slot only while its flag is down.
 */
#include "platform/render/Renderer.h"

#include <stdexcept>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

Renderer::Renderer() {
    detail::ListOf<Renderer>().Add(this);
}

Renderer::~Renderer() {
    detail::ListOf<Renderer>().Remove(this);
}

bool Renderer::isDrawable() const {
    SceneObject* owner = ownerOrNull();
    return _enabled && IsAlive() && owner && owner->activeInHierarchy();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (_materials.empty()) _materials.emplace_back();
    // Slots added since the last call start as not owned; this also makes _own[0] valid below.
    _own.resize(_materials.size());
    _materials[0] = std::move(material);
    _own[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    _materials = std::move(materials);
    _own.assign(_materials.size(), false);
}

void Renderer::SetMaterial(Ref<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which clears this flag and makes sure slot 0 exists.
    _own[0] = true;
}

void Renderer::SetMaterials(std::vector<Ref<Material>> materials) {
    _materials = std::move(materials);
    _own.assign(_materials.size(), true);
}

Ref<Material> Renderer::GetSharedMaterial(int slot) const {
    if (slot < 0 || slot >= materialCount())
        throw std::out_of_range("The renderer of '" + objectName() + "' has no material slot " + std::to_string(slot) +
                                " (it has " + std::to_string(materialCount()) + ")");
    return _materials[static_cast<size_t>(slot)];
}

Ref<Material> Renderer::OwnCopy(size_t slot) {
    // VisitFields hands out _materials but not _own, so the two can differ in length here.
    _own.resize(_materials.size());
    Ref<Material>& m = _materials[slot];
    if (!m || _own[slot]) return m;
    auto copy = New<Material>(*m);
    copy->SetName(m->name() + " (Instance)");
    // m is a reference into _materials, so this replaces the slot itself: "Stone" gives way to
    // "Stone (Instance)".
    m = copy;
    _own[slot] = true;
    return m;
}

Ref<Material> Renderer::material() {
    ThrowIfDestroyed();
    if (_materials.empty()) return nullptr;
    return OwnCopy(0);
}

std::vector<Ref<Material>> Renderer::materials() {
    ThrowIfDestroyed();
    for (size_t i = 0; i < _materials.size(); ++i) OwnCopy(i);
    return _materials;
}

void Renderer::VisitFields(Renderer& r, FieldVisitor& v) {
    v("enabled", r._enabled);
    v("materials", r._materials);
    v("shadowCastingMode", r._castShadows);
    v("receiveShadows", r._receiveShadows);
}

}  // namespace platform
