/*
 * Plays named vibrations through one component and compares the haptic calls and log lines that
 * result with exact text. The fixture builds the component on an inactive object, so each test
 * decides when it wakes: Start hands over the configuration, activates the object, switches
 * vibrations on and empties both records. After that the outcome depends on whether the device
 * supports presets, which a test may flip midway, and on the host's clock, which the throttle
 * measures. TakeCalls empties the record it reads, so a comparison covers only what happened since
 * the last one.
 */
#include "architecture/vibration/MVibrations.h"

#include "architecture/Managers.h"
#include "platform/assets/Resources.h"
#include "platform/haptics/Haptics.h"
#include "tests/architecture/ArchitectureFixture.h"

namespace architecturetests {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

struct MVibrationsTest : ArchitectureTest {
    Ref<VibrationsConfig> config = MakeConfig();
    Ref<SceneObject> object = Inactive("Vibrations");
    MVibrations* vibrations = object->AddComponent<MVibrations>();

    static Ref<VibrationsConfig> MakeConfig() {
        Ref<VibrationsConfig> c = New<VibrationsConfig>();
        // The values are preset, custom switch, duration, amplitude and frequency. Without preset
        // support Buzz gives amplitude 1, frequency 0 for 0.25 s, while Tap, its switch off,
        // ignores its zeros and gets 0.1 for all three.
        c->vibrations["Tap"] = {HapticPreset::Selection, false, 0, 0, 0};
        c->vibrations["Buzz"] = {HapticPreset::HeavyImpact, true, 0.25f, 1, 0};
        c->vibrations["Broken"] = {HapticPreset::Success, true, -1.0f, 1, 1};
        return c;
    }
    void Start(bool presets) {
        Haptics::SetSupportsPresets(presets);
        // The configuration must be in place before activation: an object activated without one
        // logs two errors and is no longer registered.
        vibrations->_vibrationsConfig = config;
        object->SetActive(true);
        vibrations->VibrationsEnabled.SetValue(true);
        Haptics::ClearCalls();
        TakeLog();
    }
    // The calls the haptics library received since the last look, as its log lines.
    Lines TakeCalls() {
        Lines calls;
        for (const HapticCall& call : Haptics::calls()) calls.push_back(ToString(call));
        Haptics::ClearCalls();
        // Haptic calls are logged as well, so the log is dropped here to keep them out of a later
        // log comparison.
        TakeLog();
        return calls;
    }
};

TEST_F(MVibrationsTest, TheShippedConfigurationHoldsTheGamesKeys) {
    Ref<VibrationsConfig> shipped = Resources::Load<VibrationsConfig>("Configs/CFG_Vibrations");
    ASSERT_TRUE(shipped);
    for (const char* key :
         {DefaultVibrationKeys::UIButtonClick, DefaultVibrationKeys::RoundWin, DefaultVibrationKeys::RoundLose})
        EXPECT_TRUE(shipped->vibrations.count(key)) << key;
    EXPECT_EQ(shipped->vibrations.at(DefaultVibrationKeys::RoundWin).hapticType, HapticPreset::Success);
}

TEST_F(MVibrationsTest, AMissingConfigurationWithdrawsTheRegistration) {
    object->SetActive(true);
    EXPECT_TRUE(Managers::Resolve<MVibrations>() == none);
    EXPECT_EQ(TakeLog(), (Lines{"Error: [Vibrations] VibrationsConfig is not stated",
                                "Error: [Vibrations] Couldn't initialize due to errors"}));
}

TEST_F(MVibrationsTest, PresetDevicesPlayThePresetWithoutTheThrottle) {
    Start(true);
    EXPECT_TRUE(Managers::Resolve<MVibrations>() == vibrations);
    host.Advance(1.0);
    vibrations->PlayVibration("Tap");
    host.Step(0.01);
    vibrations->PlayVibration("Tap");
    EXPECT_EQ(TakeCalls(), (Lines{"[Haptics] preset Selection", "[Haptics] preset Selection"}));

    // The presets left the throttle's start alone: a default vibration plays at once.
    Haptics::SetSupportsPresets(false);
    vibrations->PlayVibration("Tap");
    EXPECT_EQ(TakeCalls(), Lines{"[Haptics] constant amplitude 0.1, frequency 0.1, 0.1 s"});

    object->SetActive(false);  // a disabled manager stops any running vibration
    EXPECT_EQ(TakeCalls(), Lines{"[Haptics] reset"});
}

// The requests come at 0, 0.03, 0.06 and 0.12 s. Counted from the last one played, the third would
// pass at 0.06 s; it is skipped because the skipped second request restarted the wait.
TEST_F(MVibrationsTest, DefaultVibrationsAreThrottledByEveryRequest) {
    Start(false);
    host.Advance(1.0, 0.01);
    vibrations->PlayVibration("Tap");
    host.StepFrames(3, 0.01);
    vibrations->PlayVibration("Tap");  // 0.03 s later: skipped
    host.StepFrames(3, 0.01);
    vibrations->PlayVibration("Tap");  // 0.03 s after the skipped one: skipped too
    host.StepFrames(6, 0.01);
    vibrations->PlayVibration("Tap");
    EXPECT_EQ(TakeCalls(), (Lines{"[Haptics] constant amplitude 0.1, frequency 0.1, 0.1 s",
                                  "[Haptics] constant amplitude 0.1, frequency 0.1, 0.1 s"}));

    // A custom vibration is not throttled, and it moves the throttle's start too.
    vibrations->PlayVibration("Buzz");
    vibrations->PlayVibration("Tap");
    EXPECT_EQ(TakeCalls(), Lines{"[Haptics] constant amplitude 1, frequency 0, 0.25 s"});
}

TEST_F(MVibrationsTest, TheSwitchMissingKeysTheLogLineAndBadValues) {
    Start(true);
    vibrations->VibrationsEnabled.SetValue(false);
    // Even an unknown key logs nothing here, so the switch is consulted before the key is looked
    // up.
    vibrations->PlayVibration("Nope");
    vibrations->PlayVibration("Tap");
    EXPECT_EQ(TakeLog(), Lines{});
    EXPECT_TRUE(Haptics::calls().empty());

    vibrations->VibrationsEnabled.SetValue(true);
    vibrations->_enableLog = true;
    vibrations->PlayVibration("Nope");
    vibrations->PlayVibration("Tap");
    Haptics::SetSupportsPresets(false);
    // The custom values are used only without presets, hence the change just before. The refused
    // duration also means that no "Played" line follows.
    vibrations->PlayVibration("Broken");
    EXPECT_EQ(TakeLog(),
              (Lines{"Error: [Vibrations] Nope vibration is missing", "Log: [Haptics] preset Selection",
                     "Log: [Vibrations] Played Tap vibration",
                     "Error: [Vibrations] Broken vibration is invalid: Haptics: the duration must be a number of "
                     "seconds of at least 0, not -1"}));
}

}  // namespace
}  // namespace architecturetests
