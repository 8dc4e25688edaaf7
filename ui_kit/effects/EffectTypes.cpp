/*
 * Registers the effect and widget components, with their base types, field tables and callable
 * methods, under text names. The UI, render and tween types come first, because fields here refer
 * to types such as materials. Most components pass their own static VisitFields, so a new field is
 * added in the component's class and not here. A new component, or a new method to be called by
 * name, does need an entry here.
 */
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/effects/GuiEffect.h"
#include "ui_kit/effects/GuiEffectState.h"
#include "ui_kit/effects/LabelPopupFx.h"
#include "ui_kit/effects/SaturatedSprite.h"
#include "ui_kit/effects/SkipDesaturate.h"
#include "ui_kit/effects/UIWindowPopupFx.h"
#include "ui_kit/widgets/CustomHorizontalScroller.h"
#include "ui_kit/widgets/DialogTab.h"
#include "ui_kit/widgets/DialogTabsManager.h"

using namespace platform;

// The effects and the widgets. ActionEntry, TabCallbackEntry, ColorsMap, SpritesMap, ColorData,
// SpriteData and GuiEffectState's settings are plain structs: the field tables of the components
// that hold them visit them.
void RegisterUiKitEffectTypes() {
    // A function-local static guards the whole block: the first call registers everything and
    // later calls return at once.
    static const bool done = [] {
        RegisterUiTypes();
        RegisterRenderTypes();
        RegisterTweenTypes();

        // Each enum value is paired with its name by hand, so a value added to EffectType needs a
        // line here too.
        RegisterEnum<GuiEffectState::EffectType>("GuiEffectState.EffectType",
                                                 {{GuiEffectState::EffectType::Custom, "Custom"},
                                                  {GuiEffectState::EffectType::Gray, "Gray"},
                                                  {GuiEffectState::EffectType::Desaturate, "Desaturate"}});
        RegisterType<GuiEffectState, Behaviour>("GuiEffectState").Fields(&GuiEffectState::VisitFields);
        RegisterType<GuiEffect, Behaviour>("GuiEffect").Fields(&GuiEffect::VisitFields);
        // This marker is registered without a field table: GuiEffect only asks whether it is
        // present on an object.
        RegisterType<SkipDesaturate, Behaviour>("SkipDesaturate");
        RegisterType<SaturatedSprite, Behaviour>("SaturatedSprite").Fields(&SaturatedSprite::VisitFields);
        RegisterType<LabelPopupFx, Behaviour>("LabelPopupFx").Fields(&LabelPopupFx::VisitFields);
        // StartFx and CancelFx are the only methods in this block that are registered to be called
        // by name.
        RegisterType<UIWindowPopupFx, Behaviour>("UIWindowPopupFx")
            .Fields(&UIWindowPopupFx::VisitFields)
            .Method("StartFx", &UIWindowPopupFx::StartFx)
            .Method("CancelFx", &UIWindowPopupFx::CancelFx);

        RegisterType<DialogTab, Behaviour>("DialogTab").Fields(&DialogTab::VisitFields);
        RegisterType<DialogTabsManager, Behaviour>("DialogTabsManager").Fields(&DialogTabsManager::VisitFields);
        RegisterType<CustomHorizontalScroller, Behaviour>("CustomHorizontalScroller")
            .Fields(&CustomHorizontalScroller::VisitFields);
        return true;
    }();
    (void)done;
}
