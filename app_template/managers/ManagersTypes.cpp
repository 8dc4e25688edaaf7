/*
 * Describes the manager classes to the type registry: each gets a name, a base type and, where it
 * has fields to expose, a function that hands them to a FieldVisitor. The whole body runs inside
 * the initialiser of a function-local static, which makes repeated calls harmless. Registrations
 * from other folders come first, then the managers with their enums, and last the advertising
 * button, its system and the two event managers.
 */
#include "app_template/managers/ManagersTypes.h"

#include "app_template/configs/ConfigsTypes.h"
#include "app_template/managers/CSSpecialAdvertisingButton.h"
#include "app_template/managers/CSpecialAdvertisingButton.h"
#include "app_template/managers/EventManager.h"
#include "app_template/managers/MAdvertising.h"
#include "app_template/managers/MAnalytics.h"
#include "app_template/managers/MArrows.h"
#include "app_template/managers/MCamera.h"
#include "app_template/managers/MColorSchemes.h"
#include "app_template/managers/MConfig.h"
#include "app_template/managers/MData.h"
#include "app_template/managers/MGame.h"
#include "app_template/managers/MInput.h"
#include "app_template/managers/MRateUs.h"
#include "app_template/managers/MTools.h"
#include "app_template/screens/ScreensTypes.h"
#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/dna/DnaTypes.h"
#include "gameplay/world/MWorld.h"
#include "platform/camera/CameraTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

void RegisterManagersTypes() {
    // The language runs this initialiser once, and a concurrent caller waits for it to finish.
    // Entering the function again from inside the initialiser is undefined behaviour, so none of
    // the registrations called here may lead back to it.
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterRenderTypes();
        RegisterCameraTypes();
        RegisterUiTypes();
        RegisterConfigsTypes();
        RegisterDnaTypes();
        // SpecialButton, which the advertising button refers to.
        RegisterScreensTypes();
        RegisterType<MGame, Manager<>>("MGame").Fields([](MGame& m, FieldVisitor& v) {
            // No field is handed to the visitor. The function acts only in ReleaseDead mode and
            // only on a game that is no longer alive, where it makes the object drop its runtime
            // references; a living game is left alone in every mode.
            if (v.mode() == FieldVisitor::Mode::ReleaseDead && !m.IsAlive()) m.ReleaseRuntimeReferences();
        });
        // Registered by name and base only: without a Fields function, no member is listed for a
        // visitor here. The same holds for MTools, MArrows, MRateUs, MAdvertising and MAnalytics
        // below.
        RegisterType<MData, Manager<>>("MData");
        RegisterType<MConfig, Manager<>>("MConfig").Fields([](MConfig& m, FieldVisitor& v) {
            // The name is a separate string, so renaming the member doesn't change what the
            // visitor sees, and a new config reference stays unknown to it until a line is added
            // here.
            v("_coreConfig", m._coreConfig);
            v("_fxConfig", m._fxConfig);
            v("_cameraSettingsConfig", m._cameraSettingsConfig);
            v("_levelsConfig", m._levelsConfig);
            v("_dinoPreferencesConfig", m._dinoPreferencesConfig);
            v("_dnaConfig", m._dnaConfig);
            v("_iconsConfig", m._iconsConfig);
        });
        RegisterType<MCamera, Manager<>>("MCamera").Fields([](MCamera& m, FieldVisitor& v) {
            v("_mainCamera", m._mainCamera);
            v("_extraCam", m._extraCam);
            v("_applyReferenceOrthographicSize", m._applyReferenceOrthographicSize);
            v("_textLevelUpFx", m._textLevelUpFx);
            v("baseCameraPriorityForAllCameras", m.baseCameraPriorityForAllCameras);
        });
        RegisterType<MTools, Manager<>>("MTools");
        RegisterType<MArrows, Manager<>>("MArrows");
        // Registered ahead of MInput, whose _display field has this type. The names are written
        // out by hand, so a new enumerator needs its own pair here.
        RegisterEnum<MInput::DisplayOptions>("MInput.DisplayOptions",
                                             {{MInput::DisplayOptions::ShowOnInput, "ShowOnInput"},
                                              {MInput::DisplayOptions::Always, "Always"},
                                              {MInput::DisplayOptions::Hide, "Hide"}});
        // Only the settings and the scene references are listed. The touch positions, deltas,
        // scaled radius and canvas transform are public too, but MInput works them out while
        // running, so they are left out.
        RegisterType<MInput, Manager<>>("MInput").Fields([](MInput& m, FieldVisitor& v) {
            v("_horizontalThreshold", m._horizontalThreshold);
            v("_verticalThreshold", m._verticalThreshold);
            v("_sideThreshold", m._sideThreshold);
            v("_useJoyStick", m._useJoyStick);
            v("_display", m._display);
            v("_isStatic", m._isStatic);
            v("_maxMagnitude", m._maxMagnitude);
            v("_joystickGroup", m._joystickGroup);
            v("_stick", m._stick);
            v("_stickArea", m._stickArea);
            // The reactive property is passed whole, not as a plain bool.
            v("_debug", m._debug);
            v("_inputDebug", m._inputDebug);
            v("_inputDebugStatic", m._inputDebugStatic);
        });
        RegisterType<MRateUs, Manager<>>("MRateUs");
        RegisterEnum<BannerSize>("BannerSize", {{BannerSize::Banner, "Banner"},
                                                {BannerSize::Large, "Large"},
                                                {BannerSize::Rectangle, "Rectangle"},
                                                {BannerSize::Smart, "Smart"}});
        RegisterEnum<BannerPosition>("BannerPosition",
                                     {{BannerPosition::Top, "Top"}, {BannerPosition::Bottom, "Bottom"}});
        RegisterType<MAdvertising, Manager<>>("MAdvertising");
        RegisterType<MAnalytics, Manager<>>("MAnalytics");
        RegisterType<MColorSchemes, Manager<>>("MColorSchemes").Fields([](MColorSchemes& m, FieldVisitor& v) {
            v("_schemesConfig", m._schemesConfig);
            v("_directionalLight", m._directionalLight);
        });
        RegisterType<CSpecialAdvertisingButton, Tessaly::Core::EntityComponent<>>("CSpecialAdvertisingButton")
            .Fields([](CSpecialAdvertisingButton& c, FieldVisitor& v) {
                v("GameLevelForCheckAdvertisingAvailability", c.GameLevelForCheckAdvertisingAvailability);
                // The one field here whose visitor name differs from its member: it is visited as
                // Button, not _button.
                v("Button", c._button);
            });
        RegisterType<CSSpecialAdvertisingButton, Tessaly::Core::OnEntitySystem>("CSSpecialAdvertisingButton")
            .Attribute(Tessaly::Core::RegisterAutomatically{});
        RegisterType<EventManager, Behaviour>("EventManager").Fields([](EventManager& m, FieldVisitor& v) {
            v("EnableLogging", m.EnableLogging);
        });
        using NamespacedEventManager = Vornek::Corvale::_Scripts::_Managers::EventManager;
        // Both classes are called EventManager, so this one is registered under its full dotted
        // name to keep it distinct from the top-level one.
        RegisterType<NamespacedEventManager, Behaviour>("Vornek.Corvale._Scripts._Managers.EventManager")
            .Fields([](NamespacedEventManager& m, FieldVisitor& v) { v("EnableLogging", m.EnableLogging); });
        // The value has no meaning of its own; it only gives the static something to be
        // initialised with.
        return true;
    }();
    (void)done;
}
