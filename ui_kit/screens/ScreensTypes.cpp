/*
 * Describes the screen classes and enumerations to the type registries, with the strings under
 * which their values, fields and methods are found. The work sits in the initialiser of a static,
 * so a repeated call does nothing. The modules these types build on are registered first, then
 * base classes before derived ones and enumerations before the classes whose fields use them.
 */
#include "ui_kit/screens/ScreensTypes.h"

#include <utility>

#include "platform/animation/AnimationTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "ui_kit/base/BaseTypes.h"
#include "ui_kit/screens/DisplayMode.h"
#include "ui_kit/screens/GentleAnimation.h"
#include "ui_kit/screens/GuiController.h"
#include "ui_kit/screens/GuiPopupTweener.h"

using namespace platform;

void RegisterUiKitScreensTypes() {
    // The language runs this initialiser once, even when threads arrive together. The functions
    // called inside must not call back here, because re-entering the initialiser of a static is
    // undefined behaviour.
    static const bool done = [] {
        RegisterUiKitBaseTypes();
        RegisterUiTypes();
        RegisterAnimationTypes();
        RegisterTweenTypes();

        // The names DisplayModeName gives, so that files and log lines spell the modes alike.
        EnumInfo modes;
        modes.fullName = "DisplayMode";
        // Relies on the modes being numbered from 0 without gaps and on Dialog being the highest;
        // a mode added after Dialog is left out unless this bound moves with it.
        for (int value = 0; value <= static_cast<int>(DisplayMode::Dialog); ++value)
            modes.values.emplace_back(value, DisplayModeName(static_cast<DisplayMode>(value)));
        EnumRegistry::Add(typeid(DisplayMode), std::move(modes));
        // These names are written by hand, unlike the modes above, so a new enumerator needs its
        // own entry here.
        RegisterEnum<UICanvasGroupBase::TransitionType>(
            "UICanvasGroupBase.TransitionType", {{UICanvasGroupBase::TransitionType::MoveTowards, "MoveTowards"},
                                                 {UICanvasGroupBase::TransitionType::Lerp, "Lerp"}});
        RegisterType<UICanvasGroupBase, BaseSceneObject>("UICanvasGroupBase")
            .Fields([](UICanvasGroupBase& g, FieldVisitor& v) {
                // The visitor receives the string, not the C++ name, so renaming the member alone
                // changes nothing for it, while changing the string changes the field's name.
                v("m_HideAlpha", g.m_HideAlpha);
                v("m_CanvasGroup", g.m_CanvasGroup);
            });
        // The fields of UICanvasGroupBase are not listed again; the base is named as the second
        // template argument.
        RegisterType<GuiControllerBase, UICanvasGroupBase>("GuiControllerBase")
            .Fields([](GuiControllerBase& c, FieldVisitor& v) { v("_dontDestroyWhenClose", c._dontDestroyWhenClose); });
        RegisterEnum<GuiController::AnimationType>("GuiController.AnimationType",
                                                   {{GuiController::AnimationType::None, "None"},
                                                    {GuiController::AnimationType::Animator, "Animator"},
                                                    {GuiController::AnimationType::GentleAnimation, "GentleAnimation"},
                                                    {GuiController::AnimationType::CrossFade, "CrossFade"},
                                                    {GuiController::AnimationType::PopupTweener, "PopupTweener"}});
        RegisterType<GuiController, GuiControllerBase>("GuiController")
            .Fields([](GuiController& c, FieldVisitor& v) {
                v("_animationType", c._animationType);
                v("_gentleAnimation", c._gentleAnimation);
                v("_popupTweener", c._popupTweener);
                v("_crossFadeSpeed", c._crossFadeSpeed);
                v("_openSpeed", c._openSpeed);
                v("_closeSpeed", c._closeSpeed);
                v("forceNoAutoSorting", c.forceNoAutoSorting);
            })
            .Method("Close", &GuiController::Close)
            .Method("CloseImmediate", &GuiController::CloseImmediate);
        RegisterType<GentleAnimation, Behaviour>("GentleAnimation");
        RegisterType<GuiPopupTweener, Behaviour>("GuiPopupTweener").Fields([](GuiPopupTweener& p, FieldVisitor& v) {
            v("animationTime", p.animationTime);
            v("delayBetweenElements", p.delayBetweenElements);
            v("startScale", p.startScale);
            v("elements", p.elements);
            v("animationCurve", p.animationCurve);
        });
        // The value carries no meaning; it only gives the static something to hold.
        return true;
    }();
    (void)done;
}
