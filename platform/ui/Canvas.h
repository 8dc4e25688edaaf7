#pragma once
// Canvas: a drawing layer for the UI objects beneath it, drawn over the scene in screen space
// (after every camera, through the renderer's UI pass). A canvas with no canvas above it is a
// root canvas: it covers the screen, its world space is the screen in pixels (origin bottom
// left), and its RectTransform is driven to the screen's size divided by its scale factor, with
// the scale factor as its local scale (so its children lay out in reference units).
//
// Drawing order (and, reversed, the order of hit testing):
// - Root canvases, and nested canvases with overrideSorting, are drawn in increasing
//   sortingOrder; equal orders keep hierarchy order (root canvases in creation order, nested
//   ones after their root in depth-first order).
// - Inside a canvas, objects draw depth first in sibling order: a later sibling over an earlier
//   one, a child over its parent. A nested canvas without overrideSorting draws in place,
//   within its parent canvas.
// - A disabled canvas draws nothing of its subtree (nested canvases included) and takes no hits.
//
// Decisions:
// - Only screen-space drawing is offered; the game's UI needs no world-space canvases. A root
//   canvas is placed in its parent's space, so it belongs at the root of the scene or under an
//   object at the origin without rotation or scale.
// - scaleFactor() of a nested canvas is its root's; setting it on a nested canvas is stored and
//   has no effect until the canvas becomes a root. A CanvasScaler on a root canvas sets it.
// - additionalShaderChannels is kept (and saved) for materials that read more vertex channels;
//   the vertex lists carry every channel whatever it says.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {
class FieldVisitor;
}

namespace platform::ui {

class RectTransform;

enum class AdditionalCanvasShaderChannels : int {
    None = 0,
    TexCoord1 = 1,
    TexCoord2 = 2,
    TexCoord3 = 4,
    Normal = 8,
    Tangent = 16
};

class Canvas final : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);
    // Channel flags (AdditionalCanvasShaderChannels values or-ed together).
    int additionalShaderChannels() const { return _channels; }
    void SetAdditionalShaderChannels(int flags) { _channels = flags; }

    // The root's factor; 1 unless set or a scaler sets it. Values below 0.0001 are raised to it.
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    // The topmost canvas above (or this one).
    Canvas* rootCanvas() const;
    // The nearest canvas on this object's parents (not this object), or null.
    Canvas* parentCanvas() const;

    // Brings every canvas up to date now: scalers, placement of rectangles, layout. The UI
    // module does this in each frame's UI event step and before drawing.
    static void ForceUpdateCanvases();

    // Gives the object a RectTransform when it has none.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void VisitFields(Canvas& c, FieldVisitor& v);

private:
    // rootCanvas() as last found, valid while the hierarchy and the set of canvases hold.
    mutable const Canvas* _root = nullptr;
    mutable uint64_t _rootHierarchy = 0, _rootGeneration = 0;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    int _channels = 0;
    float _scaleFactor = 1;
};

// An alpha group: multiplies the alpha of every graphic beneath it, and can make its subtree
// not interactable or let hits pass through it. Groups combine down the tree: alphas multiply,
// interactable and blocksRaycasts hold only when every group above says so, up to (and
// including) the nearest group with ignoreParentGroups. A disabled group counts as absent.
class CanvasGroup final : public Behaviour {
public:
    CanvasGroup();
    ~CanvasGroup() override;
    float alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the groups on `object` and above it allow.
    static float InheritedAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    static void VisitFields(CanvasGroup& g, FieldVisitor& v);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

// The hit tester of a canvas: graphics whose nearest canvas carries an enabled one take pointer
// hits (see EventSystem.h). A canvas without one is drawn but never hit.
class GraphicRaycaster final : public Behaviour {
public:
    GraphicRaycaster();
    ~GraphicRaycaster() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace platform::ui
