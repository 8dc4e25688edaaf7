/*
 * Keeps a list of effects per graphic and picks the one to show. The three effect calls each build
 * a complete look, colour and material together, and pass it to Record, which shows it if it
 * outranks the rest and then stores it. Init must come first, because looks are built from the
 * captured original and not from what the graphic shows at the moment. Reset removes one entry and
 * shows the best one left, or the original when none remains.
 */
#include "ui_kit/effects/GuiEffectState.h"

#include <algorithm>

#include "platform/ui/Text.h"

using namespace platform;

void GuiEffectState::MaterialSettings::VisitFields(FieldVisitor& v) {
    v("material", material);
    v("color", color);
}

void GuiEffectState::EffectData::VisitFields(FieldVisitor& v) {
    MaterialSettings::VisitFields(v);
    v("type", type);
    v("token", token);
}

const GuiEffectState::EffectData* GuiEffectState::FindEffect(const Object* owner) const {
    for (const EffectData& e : _effects)
        if (e.token.get() == owner) return &e;
    return nullptr;
}

void GuiEffectState::Init(ui::Graphic& graphic) {
    _initialized = true;
    _graphic = Ref<ui::Graphic>(&graphic);
    // Both values must be read before any effect is shown, or the altered look would later be
    // restored as the original.
    _original.color = graphic.color();
    _original.material = graphic.materialRef();
}

void GuiEffectState::Desaturate(const Ref<Object>& token, const Ref<Material>& material, bool desaturateTextColor) {
    if (FindEffect(token.get())) return;
    EffectData data;
    data.type = EffectType::Desaturate;
    data.token = token;
    if (dynamic_cast<ui::Text*>(_graphic.get())) {
        data.color = _original.color;
        if (desaturateTextColor) {
            // Scaled from the original colour, so effects of other owners do not add up: a red of
            // 0.8 becomes 0.2 however many owners ask.
            data.color.r *= 0.25f;
            data.color.g *= 0.25f;
            data.color.b *= 0.25f;
        }
        data.material = _original.material;
    } else {
        data.color = _original.color;
        data.material = material;
    }
    Record(std::move(data));
}

void GuiEffectState::GrayEffect(const Ref<Object>& owner, Color grayColor) {
    if (FindEffect(owner.get())) return;
    EffectData data;
    data.type = EffectType::Gray;
    data.token = owner;
    data.color = grayColor;
    data.material = _original.material;
    Record(std::move(data));
}

void GuiEffectState::SetCustomMaterial(const Ref<Object>& owner, const Ref<Material>& material) {
    if (FindEffect(owner.get())) return;
    EffectData data;
    data.type = EffectType::Custom;
    data.token = owner;
    data.color = _original.color;
    data.material = material;
    Record(std::move(data));
}

void GuiEffectState::Record(EffectData data) {
    // The test must run before the effect is stored; once in the list it would meet its own type
    // there and never show.
    TryApplyEffect(data);
    _effects.push_back(std::move(data));
}

void GuiEffectState::TryApplyEffect(const EffectData& effectData) {
    for (const EffectData& e : _effects)
        if (e.type >= effectData.type) return;
    Show(effectData);
}

void GuiEffectState::Reset(const Object* owner) {
    auto it =
        std::find_if(_effects.begin(), _effects.end(), [&](const EffectData& e) { return e.token.get() == owner; });
    if (it == _effects.end()) return;
    _effects.erase(it);
    if (!_effects.empty()) {
        const EffectData* top = &_effects.front();
        for (const EffectData& e : _effects)
            if (e.type > top->type) top = &e;
        Show(*top);
        return;
    }
    Show(_original);
    // Set by hand because the component outlives this call; GetEffectState reads it to pass over
    // this state.
    _destroyed = true;
    Object::Destroy(this);
}

void GuiEffectState::Show(const MaterialSettings& look) {
    if (!_graphic) return;
    _graphic->SetColor(look.color);
    _graphic->SetMaterial(look.material);
}

void GuiEffectState::VisitFields(GuiEffectState& s, FieldVisitor& v) {
    v("_graphic", s._graphic);
    v("_original", s._original);
    v("_effects", s._effects);
    // Without this flag a copy would be initialised again on its next effect and capture the
    // affected look as its original.
    v("Initialized", s._initialized);
}
