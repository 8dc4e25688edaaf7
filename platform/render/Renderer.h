#pragma once
// Renderer: the base of every component that draws (mesh renderers, trails): material slots,
// the enabled switch and shadow flags. Its own component type, as game code names "a renderer".
//
// Material slots (slot i draws submesh i of a mesh renderer's mesh):
// - sharedMaterial()/sharedMaterials() read the slots as they are; SetSharedMaterial(s) put
//   assets in them, shared with whoever else holds them.
// - material()/materials() give this renderer its own copies: on the first access each slot that
//   still holds a shared material gets a copy named "<name> (Instance)", which replaces it in the
//   slot; later accesses return the same copy. An empty or destroyed slot stays as it is (none).
// - SetMaterial(s) put the given materials in the slots as this renderer's own: no copy is made
//   of them later.
// A renderer draws when it is enabled and its object is active in the hierarchy. Every index is
// checked (std::out_of_range).
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace platform {

class FieldVisitor;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    ~Renderer() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value) { _enabled = value; }
    // Enabled, alive and on an object active in the hierarchy.
    bool isDrawable() const;

    Ref<Material> sharedMaterial() const { return _materials.empty() ? Ref<Material>() : _materials[0]; }
    void SetSharedMaterial(Ref<Material> material);
    const std::vector<Ref<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    Ref<Material> material();
    std::vector<Ref<Material>> materials();
    void SetMaterial(Ref<Material> material);
    void SetMaterials(std::vector<Ref<Material>> materials);
    int materialCount() const { return static_cast<int>(_materials.size()); }
    Ref<Material> GetSharedMaterial(int slot) const;

    ShadowCastingMode shadowCastingMode() const { return _castShadows; }
    void SetShadowCastingMode(ShadowCastingMode mode) { _castShadows = mode; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool value) { _receiveShadows = value; }

    // World-space bounds of what is drawn; empty (zero extents at the position) when nothing is.
    virtual Bounds bounds() const = 0;

    static void VisitFields(Renderer& renderer, FieldVisitor& visitor);

protected:
    Renderer();

private:
    Ref<Material> OwnCopy(size_t slot);
    std::vector<Ref<Material>> _materials;
    std::vector<bool> _own;  // per slot: the material is this renderer's own
    bool _enabled = true;
    ShadowCastingMode _castShadows = ShadowCastingMode::On;
    bool _receiveShadows = true;
};

}  // namespace platform
