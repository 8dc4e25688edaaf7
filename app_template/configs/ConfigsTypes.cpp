/*
 * Describes the configuration assets to the type registry: each class gets a string name, its base
 * and a function that passes its members to a FieldVisitor under string keys, and each enum gets
 * its value-to-name pairs. Everything runs inside the initialiser of a local static. Registrations
 * of other modules come first, since members here hold types such as prefabs, materials and
 * EAllObjectTypes. A member that is not listed is not passed to the visitor, so a new field needs
 * a line here as well.
 */
#include "app_template/configs/ConfigsTypes.h"

#include "app_template/configs/CameraSettingsConfig.h"
#include "app_template/configs/ColorSchemesConfig.h"
#include "app_template/configs/CoreConfig.h"
#include "app_template/configs/DinoPreferencesConfig.h"
#include "app_template/configs/FXConfig.h"
#include "app_template/configs/Int2Field.h"
#include "app_template/configs/LevelsConfig.h"
#include "app_template/configs/Regions.h"
#include "gameplay/enemies/EnemiesTypes.h"
#include "platform/assets/AssetsTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"

using namespace platform;

void RegisterConfigsTypes() {
    // Later calls find the static set and return at once. Should a registration throw, the static
    // stays unset and the next call starts from the top.
    static const bool done = [] {
        RegisterAssetsTypes();
        RegisterRenderTypes();
        // EAllObjectTypes, which the tables hold.
        RegisterEnemiesTypes();
        using Vornek::Quillmore::Enums::Regions;
        // Regions is registered under its qualified name, with dots, while the other enums here
        // use the bare one.
        RegisterEnum<Regions>("Vornek.Quillmore.Enums.Regions",
                              {{Regions::None, "None"}, {Regions::Green, "Green"}, {Regions::Sahara, "Sahara"}});
        RegisterEnum<GameStart>("GameStart",
                                {{GameStart::StartOnTap, "StartOnTap"}, {GameStart::StartOnHold, "StartOnHold"}});
        RegisterType<CoreConfig, Object>("CoreConfig").Fields([](CoreConfig& c, FieldVisitor& v) {
            v("_secondsForTimer", c._secondsForTimer);
            v("levelRewards", c.levelRewards);
            v("rateUsFrequency", c.rateUsFrequency);
            v("NotificationsPermissionLevel", c.NotificationsPermissionLevel);
            v("_winScreenDelay", c._winScreenDelay);
            v("_looseScreenDelay", c._looseScreenDelay);
            v("_showRestartOnGameScreen", c._showRestartOnGameScreen);
            v("_gameStart", c._gameStart);
            // ShowUI is a ReactiveProperty<bool>, not a plain bool, and is passed to the visitor
            // as such.
            v("ShowUI", c.ShowUI);
            v("_pointerVisibleDistance", c._pointerVisibleDistance);
            // A table keyed by region and read through GetEggForCurrentRegion; a region left out
            // goes unnoticed here and raises std::out_of_range only when its egg is asked for.
            v("eggs", c.eggs);
            v("_eggForFinishTemplate", c._eggForFinishTemplate);
            v("_playerTemplate", c._playerTemplate);
            v("_enemyTemplate", c._enemyTemplate);
            v("grayMat", c.grayMat);
            v("_fxesDNK", c._fxesDNK);
            v("_enemyDinoForms", c._enemyDinoForms);
            // Indexed by form * 3 + sub-step: form 2 after its first small jump reads entry 7, and
            // form 8 with sub-step 2 reads entry 26, the last of 27.
            v("_playerSpeed", c._playerSpeed);
            v("_playerSpeedRunAnimationLimit", c._playerSpeedRunAnimationLimit);
            v("_distanceForFoodOutline", c._distanceForFoodOutline);
            v("_smallEvolutionScales", c._smallEvolutionScales);
            v("_maxBarIterationInOnePlaySession", c._maxBarIterationInOnePlaySession);
            v("DinoFx", c.DinoFx);
            v("_storePageAddress", c._storePageAddress);
        });
        RegisterType<LevelsConfig, Object>("LevelsConfig").Fields([](LevelsConfig& c, FieldVisitor& v) {
            v("interval", c.interval);
            v("levelSpawnPosition", c.levelSpawnPosition);
            v("Levels", c.Levels);
        });
        RegisterType<CameraSettingsConfig, Object>("CameraSettingsConfig")
            .Fields([](CameraSettingsConfig& c, FieldVisitor& v) {
                // The six lists of the camera points are indexed by the player's form, 0 to 8; the
                // two egg lists after them go by region level, so their length follows the longest
                // region instead.
                v("camerasPoint1_FollowOffset", c.camerasPoint1_FollowOffset);
                v("camerasPoint1_TrackedObjectOffset", c.camerasPoint1_TrackedObjectOffset);
                v("camerasPoint2_FollowOffset", c.camerasPoint2_FollowOffset);
                v("camerasPoint2_TrackedObjectOffset", c.camerasPoint2_TrackedObjectOffset);
                v("camerasPoint3_FollowOffset", c.camerasPoint3_FollowOffset);
                v("camerasPoint3_TrackedObjectOffset", c.camerasPoint3_TrackedObjectOffset);
                v("followOffset_ForFinishEgg_ZoomNear", c.followOffset_ForFinishEgg_ZoomNear);
                v("trackedObjectOffset_ForFinishEgg_ZoomNear", c.trackedObjectOffset_ForFinishEgg_ZoomNear);
            });
        RegisterType<DinoPreferencesConfig, Object>("DinoPreferencesConfig")
            .Fields([](DinoPreferencesConfig& c, FieldVisitor& v) { v("_listDinoPreference", c._listDinoPreference); });
        RegisterType<FXConfig, Object>("FXConfig").Fields([](FXConfig& c, FieldVisitor& v) {
            v("fx_LevelUp_Scale", c.fx_LevelUp_Scale);
            v("dino_DamageFX_Scale", c.dino_DamageFX_Scale);
            v("enemyDino_DamageFX_Scale", c.enemyDino_DamageFX_Scale);
            v("playerDino_FxDNK_Scale", c.playerDino_FxDNK_Scale);
            v("playerDino_FxDNK_Height", c.playerDino_FxDNK_Height);
            v("FenceFXScaleValues", c.FenceFXScaleValues);
        });
        // A mode added to the enum needs its own pair here, or it has no registered name.
        RegisterEnum<ColorSchemeChangeLogic>(
            "ColorSchemeChangeLogic",
            {{ColorSchemeChangeLogic::RandomEveryLevel, "RandomEveryLevel"},
             {ColorSchemeChangeLogic::RandomEveryXCompletedLevels, "RandomEveryXCompletedLevels"},
             {ColorSchemeChangeLogic::ChangeWithLevelProgression, "ChangeWithLevelProgression"}});
        RegisterType<ColorSchemeConfig, Object>("ColorSchemeConfig").Fields([](ColorSchemeConfig& c, FieldVisitor& v) {
            // Each _useDefault flag goes with the settings after it: while it is true the scene's
            // captured default takes their place, yet the settings are still visited and keep
            // their values.
            v("_useDefaultLight", c._useDefaultLight);
            v("_lightSettings", c._lightSettings);
            v("_useDefaultEnvironmentLight", c._useDefaultEnvironmentLight);
            v("_environmentLightSettings", c._environmentLightSettings);
            v("_useDefaultShadows", c._useDefaultShadows);
            v("_shadowsSettings", c._shadowsSettings);
            v("_useDefaultFog", c._useDefaultFog);
            v("_fogSettings", c._fogSettings);
            v("_imageColorSchemes", c._imageColorSchemes);
            v("_textColorSchemes", c._textColorSchemes);
            v("_rendererColorSchemes", c._rendererColorSchemes);
        });
        RegisterType<ColorSchemesConfig, Object>("ColorSchemesConfig")
            .Fields([](ColorSchemesConfig& c, FieldVisitor& v) {
                v("changeLogic", c.changeLogic);
                // With 3, a scheme serves three levels in the two modes that use the interval;
                // RandomEveryLevel picks one for each level.
                v("interval", c.interval);
                v("_colorSchemes", c._colorSchemes);
            });
        return true;
    }();
    (void)done;
}
