/*
 * Enters the effect components in the type registry under string names, together with their field
 * tables and, for the window pop-in, two methods callable by name. A function-local static does
 * the work on the first call, and later calls find it done and return.
 */
#include "ui_kit/effects/EffectsTypes.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "ui_kit/effects/GuiEffect.h"
#include "ui_kit/effects/GuiEffectState.h"
#include "ui_kit/effects/LabelPopupFx.h"
#include "ui_kit/effects/SaturatedSprite.h"
#include "ui_kit/effects/SkipDesaturate.h"
#include "ui_kit/effects/UIWindowPopupFx.h"

using namespace platform;

// GuiEffectState's settings are plain structs: the field table of the component visits them.
void RegisterUiKitEffectsTypes() {
    static const bool done = [] {
        // The engine modules come first because the types below build on them.
        RegisterUiTypes();
        RegisterRenderTypes();
        RegisterTweenTypes();

        // The names pair with the enum's values, so a new EffectType needs its own entry here.
        RegisterEnum<GuiEffectState::EffectType>("GuiEffectState.EffectType",
                                                 {{GuiEffectState::EffectType::Custom, "Custom"},
                                                  {GuiEffectState::EffectType::Gray, "Gray"},
                                                  {GuiEffectState::EffectType::Desaturate, "Desaturate"}});
        RegisterType<GuiEffectState, Behaviour>("GuiEffectState").Fields(&GuiEffectState::VisitFields);
        RegisterType<GuiEffect, Behaviour>("GuiEffect").Fields(&GuiEffect::VisitFields);
        // The marker has no fields, hence no field table.
        RegisterType<SkipDesaturate, Behaviour>("SkipDesaturate");
        RegisterType<SaturatedSprite, Behaviour>("SaturatedSprite").Fields(&SaturatedSprite::VisitFields);
        RegisterType<LabelPopupFx, Behaviour>("LabelPopupFx").Fields(&LabelPopupFx::VisitFields);
        // Templates bind events to these methods by their strings, so renaming one here would
        // break such bindings even if the C++ method keeps its name.
        RegisterType<UIWindowPopupFx, Behaviour>("UIWindowPopupFx")
            .Fields(&UIWindowPopupFx::VisitFields)
            .Method("StartFx", &UIWindowPopupFx::StartFx)
            .Method("CancelFx", &UIWindowPopupFx::CancelFx);
        return true;
    }();
    (void)done;
}
