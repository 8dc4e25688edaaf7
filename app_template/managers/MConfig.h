#pragma once
// MConfig: read-only access to the game's configuration assets, set in the scene. It is also the
// configuration manager the GUI manager asks for ShowUI (IGuiConfig).
//
// Initialisation checks the five validated references in table order, one error line each
// ("CoreConfig is not stated", "FXConfig is not stated", "CameraSettingsConfig is not stated",
// "LevelsConfig is not stated", "DinoPreferenceConfig is not stated"); when any is missing it adds
// "Couldn't initialize due to errors" and withdraws its registration. DnaConfig and IconsConfig are
// not checked.
//
// Decisions: with the five present, the contents are checked too (tables shorter than the forms or
// the region levels, regions missing from region-keyed tables, no level at all, a countdown or a bar
// divisor that is not positive), one error line each of the form
// "<Asset>.<field> has <n> entries; <m> are needed", "<Asset>.<field> has no entry for the region
// <region>", "<Asset>.<field> is <value>; it must be ..." or "LevelsConfig.Levels has no level in any
// region". Content errors do not withdraw the registration, so the game still starts; a reader that
// reaches a missing entry raises a std::out_of_range that names the table (config_tables) and ends
// only its own flow. Object-template tables are left to their readers.
#include "app_template/configs/CameraSettingsConfig.h"
#include "app_template/configs/CoreConfig.h"
#include "app_template/configs/DinoPreferencesConfig.h"
#include "app_template/configs/FXConfig.h"
#include "app_template/configs/LevelsConfig.h"
#include "architecture/Manager.h"
#include "gameplay/dna/DnaConfig.h"
#include "gameplay/dna/IconsConfig.h"
#include "ui_kit/gui/IGuiConfig.h"

class MConfig : public Manager<MConfig>, public IGuiConfig {
public:
    CoreConfig* Core() const { return _coreConfig.get(); }
    ::FXConfig* FXConfig() const { return _fxConfig.get(); }
    ::CameraSettingsConfig* CameraSettingsConfig() const { return _cameraSettingsConfig.get(); }
    LevelsConfig* Levels() const { return _levelsConfig.get(); }
    ::DinoPreferencesConfig* DinoPreferencesConfig() const { return _dinoPreferencesConfig.get(); }
    Quillmore::Configs::DnaConfig* DnaConfig() const { return _dnaConfig.get(); }
    Quillmore::Configs::IconsConfig* IconsConfig() const { return _iconsConfig.get(); }

    // IGuiConfig: CoreConfig::ShowUI (a property that stays true without a core configuration).
    platform::rx::ReadOnlyReactiveProperty<bool>& ShowUI() override;

    // Editor-set.
    platform::Ref<CoreConfig> _coreConfig;
    platform::Ref<::FXConfig> _fxConfig;
    platform::Ref<::CameraSettingsConfig> _cameraSettingsConfig;
    platform::Ref<LevelsConfig> _levelsConfig;
    platform::Ref<::DinoPreferencesConfig> _dinoPreferencesConfig;
    platform::Ref<Quillmore::Configs::DnaConfig> _dnaConfig;
    platform::Ref<Quillmore::Configs::IconsConfig> _iconsConfig;

protected:
    platform::Task<> ManagerInitialization() override;

private:
    void CheckContents() const;

    platform::rx::ReactiveProperty<bool> _showUIWithoutCore{true};
};
