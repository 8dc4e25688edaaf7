/*
 * Registers the kit's scene objects, canvases, screens and toasts under text names, with their
 * base type, the fields a visitor is shown and a few methods that can be called by name. All of it
 * runs inside one guarded initialiser, which also adds a hook for engine shutdown. Kit types that
 * serve as a base are registered ahead of the types that name them. GuiController asks the same
 * type registry for the class name it puts in its log messages.
 */
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/base/BaseSceneObject.h"
#include "ui_kit/base/TriggerSceneObject.h"
#include "ui_kit/canvas/DynamicCanvas.h"
#include "ui_kit/canvas/SafeArea.h"
#include "ui_kit/canvas/SafeAreaFitter.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "ui_kit/screens/GentleAnimation.h"
#include "ui_kit/screens/GuiController.h"
#include "ui_kit/screens/GuiPopupTweener.h"
#include "ui_kit/toasts/ConnectingIcon.h"
#include "ui_kit/toasts/ConnectionElement.h"
#include "ui_kit/toasts/MessageElement.h"
#include "ui_kit/toasts/ScreenMessage.h"

using namespace platform;

void RegisterUiKitScreenTypes() {
    // A local static is initialised once, even with several threads calling, so later calls return
    // without registering anything again. If the initialiser throws, the next call runs it from
    // the start.
    static const bool done = [] {
        // Each value is paired by hand with its text. A new TriggerMark does not appear here by
        // itself; it needs its own pair.
        RegisterEnum<TriggerMark>("TriggerMark", {{TriggerMark::NoArmor, "NoArmor"},
                                                  {TriggerMark::StartRegeneration, "StartRegeneration"},
                                                  {TriggerMark::StopRegeneration, "StopRegeneration"},
                                                  {TriggerMark::FullHp, "FullHp"},
                                                  {TriggerMark::TinPickup, "TinPickup"},
                                                  {TriggerMark::HGExplosion, "HGExplosion"},
                                                  {TriggerMark::DashUse, "DashUse"},
                                                  {TriggerMark::TPSShooting, "TPSShooting"},
                                                  {TriggerMark::DeathScreenSecondLeft, "DeathScreenSecondLeft"},
                                                  {TriggerMark::DeathScreenLastSecond, "DeathScreenLastSecond"},
                                                  {TriggerMark::PlayerRespawned, "PlayerRespawned"},
                                                  {TriggerMark::AbilityRecharge, "AbilityRecharge"},
                                                  {TriggerMark::EndBattle, "EndBattle"},
                                                  {TriggerMark::EndBattleTick, "EndBattleTick"}});
        // The second template argument is the base type, which has to agree with the class
        // declaration. Without a Fields call, a type shows no fields of its own.
        RegisterType<BaseSceneObject, Behaviour>("BaseSceneObject");
        RegisterType<TriggerSceneObject, Behaviour>("TriggerSceneObject");

        RegisterType<CanvasBase, Behaviour>("CanvasBase");
        // The text and the member are tied together only by this line, so renaming the C++ member
        // leaves the registered name as it was. The lambda is neither a member nor a friend made
        // here, so it needs access to each field it names.
        RegisterType<StaticCanvas, CanvasBase>("StaticCanvas").Fields([](StaticCanvas& c, FieldVisitor& v) {
            v("fadeCanvasGroup", c.fadeCanvasGroup);
        });
        RegisterType<DynamicCanvas, CanvasBase>("DynamicCanvas").Fields([](DynamicCanvas& c, FieldVisitor& v) {
            v("_persistentContainer", c._persistentContainer);
            v("_temporaryContainer", c._temporaryContainer);
        });
        RegisterType<SafeArea, Behaviour>("SafeArea");
        // An enum nested in a class is registered under the class name, a dot and its own name,
        // which keeps it apart from enums of the same name in other classes.
        RegisterEnum<SafeAreaFitter::TargetPlatforms>("SafeAreaFitter.TargetPlatforms",
                                                      {{SafeAreaFitter::TargetPlatforms::All, "All"},
                                                       {SafeAreaFitter::TargetPlatforms::Android, "Android"},
                                                       {SafeAreaFitter::TargetPlatforms::IOS, "IOS"}});
        RegisterType<SafeAreaFitter, Behaviour>("SafeAreaFitter").Fields([](SafeAreaFitter& f, FieldVisitor& v) {
            v("platforms", f.platforms);
            v("fitHorizontaly", f.fitHorizontaly);
            v("fitVerticaly", f.fitVerticaly);
        });

        RegisterEnum<UICanvasGroupBase::TransitionType>(
            "UICanvasGroupBase.TransitionType", {{UICanvasGroupBase::TransitionType::MoveTowards, "MoveTowards"},
                                                 {UICanvasGroupBase::TransitionType::Lerp, "Lerp"}});
        // These two fields are listed only here. The GUI types below name this type in their chain
        // of bases and do not repeat them.
        RegisterType<UICanvasGroupBase, BaseSceneObject>("UICanvasGroupBase")
            .Fields([](UICanvasGroupBase& g, FieldVisitor& v) {
                v("m_HideAlpha", g.m_HideAlpha);
                v("m_CanvasGroup", g.m_CanvasGroup);
            });
        // Of the data members the class declares, only this setting is visited. The display mode,
        // the own layer and the hidden flag are left out, being run-time state that Setup and Hide
        // write.
        RegisterType<GuiControllerBase, UICanvasGroupBase>("GuiControllerBase")
            .Fields([](GuiControllerBase& c, FieldVisitor& v) { v("_dontDestroyWhenClose", c._dontDestroyWhenClose); });
        // Registered just ahead of GuiController, whose _animationType field has this type. The
        // texts carry no numbers, so the values come from the enum itself.
        RegisterEnum<GuiController::AnimationType>("GuiController.AnimationType",
                                                   {{GuiController::AnimationType::None, "None"},
                                                    {GuiController::AnimationType::Animator, "Animator"},
                                                    {GuiController::AnimationType::GentleAnimation, "GentleAnimation"},
                                                    {GuiController::AnimationType::CrossFade, "CrossFade"},
                                                    {GuiController::AnimationType::PopupTweener, "PopupTweener"}});
        // Not every setting matters to every animation type: _openSpeed and _closeSpeed serve the
        // animator only, while _crossFadeSpeed also sets the pace at which a popup closes.
        // _gentleAnimation may stay empty, as OnStart then looks for one. Close and CloseImmediate
        // are virtual, so a call through these pointers reaches a subclass's override.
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
        // There is nothing to visit: OnCreate finds the Animation component, and the rest is
        // playback state that Play sets and ResetFields clears.
        RegisterType<GentleAnimation, Behaviour>("GentleAnimation");
        // The three numbers start from the defaults in the class. A curve that ends up without
        // keys is dealt with in StartOpenTween, not here.
        RegisterType<GuiPopupTweener, Behaviour>("GuiPopupTweener").Fields([](GuiPopupTweener& p, FieldVisitor& v) {
            v("animationTime", p.animationTime);
            v("delayBetweenElements", p.delayBetweenElements);
            v("startScale", p.startScale);
            v("elements", p.elements);
            v("animationCurve", p.animationCurve);
        });

        // Only the message screen's own fields are listed; the animation, speed and sorting
        // settings belong to the GuiController entry that it names as its base.
        RegisterType<ScreenMessage, GuiController>("ScreenMessage").Fields([](ScreenMessage& m, FieldVisitor& v) {
            v("_maxMessages", m._maxMessages);
            v("_messageElemTemplate", m._messageElemTemplate);
            v("_layoutRoot", m._layoutRoot);
            v("_showInfoDuration", m._showInfoDuration);
            v("_slideUpDuration", m._slideUpDuration);
            v("_defaultMessagesPosition", m._defaultMessagesPosition);
            v("_connectionElement", m._connectionElement);
        });
        // Kill is registered by name next to the fields, as Close is for GuiController, so the
        // text has to be kept in mind when the method is renamed.
        RegisterType<MessageElement, Behaviour>("MessageElement")
            .Fields([](MessageElement& e, FieldVisitor& v) {
                v("_messageText", e._messageText);
                v("_animator", e._animator);
            })
            .Method("Kill", &MessageElement::Kill);
        RegisterType<ConnectionElement, Behaviour>("ConnectionElement")
            .Fields([](ConnectionElement& e, FieldVisitor& v) {
                v("_label", e._label);
                v("_connectingIcon", e._connectingIcon);
            });
        RegisterType<ConnectingIcon, Behaviour>("ConnectingIcon").Fields([](ConnectingIcon& i, FieldVisitor& v) {
            v("_radioIcon", i._radioIcon);
            v("_waveIcons", i._waveIcons);
            v("_radioDelay", i._radioDelay);
            v("_radioFadeInTime", i._radioFadeInTime);
            v("_waveFadeTime", i._waveFadeTime);
            v("_waveStayTime", i._waveStayTime);
            v("_waveFullPeriod", i._waveFullPeriod);
            v("_waveDelays", i._waveDelays);
        });

        // Sits inside the guarded initialiser so that the hook is added once, however often
        // registration is asked for. At shutdown both canvas classes drop the instance they
        // remember. UiPoolRegistry is not handled here because it clears its own reference in
        // OnDestroy.
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) {
            StaticCanvas::ForgetInstance();
            DynamicCanvas::ForgetInstance();
        });
        // The value carries no result; it only gives the guarding static something to hold.
        return true;
    }();
    (void)done;
}
