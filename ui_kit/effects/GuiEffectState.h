#pragma once
// GuiEffectState: the effects that owners put on one UI graphic, added to the graphic's object by
// GuiEffect the first time an owner affects it. It remembers the graphic's own colour and material
// and, per owner, the look that owner asked for; the graphic always shows the effect of highest
// type among the owners (Desaturate over Gray over Custom).
//
// Decisions:
// - An owner has at most one effect here; a second one from the same owner is ignored.
// - A new effect shows at once only when every recorded effect has a strictly lower type; an
//   equal or lower one is recorded without changing the look and shows once the higher ones are
//   reset. Among several effects of the top type the one recorded first shows (the effects are
//   kept in the order they were recorded).
// - A text (the engine's basic UI text) is desaturated by darkening its colour, never by its
//   material: red, green and blue times 0.25 when asked to, alpha kept.
// - When the last owner's effect is reset, the captured colour and material come back, the
//   component is destroyed (at the end of the frame) and reads as Destroyed at once, so that the
//   next effect makes a fresh state that captures the restored look.
// - The field table carries the run-time state (graphic, captured look, effects, Initialized), so
//   a copy of an affected object keeps its own look and can be reset by the same owners.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

class GuiEffectState : public platform::Behaviour {
public:
    // Also the priority of an effect: higher wins.
    enum class EffectType : int32_t { Custom = 0, Gray = 1, Desaturate = 2 };

    struct MaterialSettings {
        platform::Ref<platform::Material> material;
        platform::Color color;
        void VisitFields(platform::FieldVisitor& v);
    };

    struct EffectData : MaterialSettings {
        EffectType type = EffectType::Custom;
        platform::Ref<platform::Object> token;  // the owner
        void VisitFields(platform::FieldVisitor& v);
    };

    bool Initialized() const { return _initialized; }
    bool Destroyed() const { return _destroyed; }
    platform::ui::Graphic* graphic() const { return _graphic ? _graphic.get() : nullptr; }
    const MaterialSettings& original() const { return _original; }
    // The recorded effects, in the order they were recorded.
    const std::vector<EffectData>& effects() const { return _effects; }
    // The owner's effect here, or null.
    const EffectData* FindEffect(const platform::Object* owner) const;

    // Captures the graphic's current colour and material.
    void Init(platform::ui::Graphic& graphic);

    void Desaturate(const platform::Ref<platform::Object>& token, const platform::Ref<platform::Material>& material,
                    bool desaturateTextColor);
    void GrayEffect(const platform::Ref<platform::Object>& owner, platform::Color grayColor);
    void SetCustomMaterial(const platform::Ref<platform::Object>& owner,
                           const platform::Ref<platform::Material>& material);
    // Shows the effect when every recorded one has a strictly lower type.
    void TryApplyEffect(const EffectData& effectData);
    // Takes the owner's effect away; see the decisions above.
    void Reset(const platform::Object* owner);
    // Replaces the captured colour.
    void SetOriginalColor(platform::Color color) { _original.color = color; }

    static void VisitFields(GuiEffectState& s, platform::FieldVisitor& v);

private:
    void Record(EffectData data);
    void Show(const MaterialSettings& look);

    platform::Ref<platform::ui::Graphic> _graphic;
    MaterialSettings _original;
    std::vector<EffectData> _effects;
    bool _initialized = false;
    bool _destroyed = false;
};
