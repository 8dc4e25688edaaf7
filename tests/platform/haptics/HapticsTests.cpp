/*
 * Tests the haptics service on machines without a device, where calls show up as entries in a list
 * and as log lines. The fixture initialises the service, and tests compare the recorded calls, the
 * log text or both. Two further tests stand outside the fixture: one needs an engine on which
 * nothing has been initialised, the other only reads the enum registry.
 */
#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/haptics/HapticsTypes.h"
#include "tests/support/TestHost.h"

using namespace platform;
using namespace platform::testing;

namespace platform {
// Placed in the namespace of HapticCall because GoogleTest finds printers by argument-dependent
// lookup. Failures then show readable calls.
void PrintTo(const HapticCall& call, std::ostream* os) {
    *os << ToString(call);
}
}  // namespace platform

namespace {

using Kind = HapticCall::Kind;

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::Initialize();
        // The answer is asked for after initialising. Skipping in SetUp keeps the test body from
        // running, since its expectations about log lines hold only without a device.
        if (Haptics::hasDevice()) GTEST_SKIP() << "a haptic device is attached: calls are not logged";
    }
    std::vector<std::string> Infos() { return host.log().Texts(LogType::Log); }

    // The comma expression runs the registration for its effect and stores true. Members are built
    // in order of declaration, so the types are registered before the host exists.
    bool registered_ = (RegisterHapticsTypes(), true);
    TestHost host;
};

TEST_F(HapticsTest, CallsAreRecordedAndLogged) {
    Haptics::PlayPreset(HapticPreset::HeavyImpact);
    Haptics::PlayConstant(1.0f, 0.0f, 0.1f);
    Haptics::PlayConstant(0.25f, 0.5f, 0.0f);
    Haptics::Reset();
    // Fields left out of an entry take their defaults, which is what calls without amplitude,
    // frequency or duration are expected to hold.
    EXPECT_EQ(Haptics::calls(), (std::vector<HapticCall>{{Kind::Preset, HapticPreset::HeavyImpact},
                                                         {Kind::Constant, HapticPreset::None, 1.0f, 0.0f, 0.1f},
                                                         {Kind::Constant, HapticPreset::None, 0.25f, 0.5f, 0.0f},
                                                         {Kind::Reset}}));
    EXPECT_EQ(Infos(), (std::vector<std::string>{
                           "[Haptics] preset HeavyImpact", "[Haptics] constant amplitude 1, frequency 0, 0.1 s",
                           "[Haptics] constant amplitude 0.25, frequency 0.5, 0 s", "[Haptics] reset"}));
}

TEST_F(HapticsTest, EveryPresetPlaysUnderItsName) {
    // The position in this table is the numeric value of the preset, so the order matters.
    const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",   "LightImpact",
                           "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
    std::vector<std::string> expected;
    for (int i = 0; i < 9; ++i) {
        Haptics::PlayPreset(static_cast<HapticPreset>(i));
        expected.push_back(std::string("[Haptics] preset ") + names[i]);
    }
    EXPECT_EQ(Infos(), expected);
    EXPECT_EQ(Haptics::calls().size(), 9u);
}

TEST_F(HapticsTest, AmplitudeAndFrequencyAreClampedToZeroToOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Haptics::PlayConstant(2.0f, -1.0f, 0.5f);
    // NaN compares false with both limits, so a plain range check would let it through; here it
    // has to become 0.
    Haptics::PlayConstant(nan, 0.75f, 1.0f);
    EXPECT_EQ(Haptics::calls(), (std::vector<HapticCall>{{Kind::Constant, HapticPreset::None, 1.0f, 0.0f, 0.5f},
                                                         {Kind::Constant, HapticPreset::None, 0.0f, 0.75f, 1.0f}}));
}

TEST_F(HapticsTest, BadCallsRaiseAndNonePlaysNothing) {
    // A bad duration raises, whereas a bad amplitude is clamped. Zero is not among the bad values:
    // an earlier test plays it.
    const float bad[] = {-0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float duration : bad) EXPECT_THROW(Haptics::PlayConstant(0.5f, 0.5f, duration), std::invalid_argument);
    // 9 and -2 are the nearest values outside the valid ones, which run from None at -1 to
    // SoftImpact at 8.
    EXPECT_THROW(Haptics::PlayPreset(static_cast<HapticPreset>(9)), std::invalid_argument);
    EXPECT_THROW(Haptics::PlayPreset(static_cast<HapticPreset>(-2)), std::invalid_argument);
    Haptics::PlayPreset(HapticPreset::None);
    // Still empty after the failed calls as well, so arguments are checked before anything is
    // recorded or logged.
    EXPECT_TRUE(Haptics::calls().empty());
    EXPECT_TRUE(Infos().empty());
}

TEST_F(HapticsTest, PresetSupportCanBeSwitchedForFallbackPaths) {
    EXPECT_TRUE(Haptics::supportsPresets());
    Haptics::SetSupportsPresets(false);
    EXPECT_FALSE(Haptics::supportsPresets());
}

TEST(HapticsEngineTest, EachEngineStartsUninitialisedWithNoCalls) {
    RegisterHapticsTypes();
    {
        TestHost host;
        EXPECT_FALSE(Haptics::isInitialized());
        Haptics::PlayPreset(HapticPreset::Success);  // initialises on the way
        EXPECT_TRUE(Haptics::isInitialized());
        Haptics::SetSupportsPresets(false);
    }
    // The first host has ended with its scope. It left the service initialised, with one call and
    // preset support off, and none of this may show in the new one.
    TestHost host;
    EXPECT_FALSE(Haptics::isInitialized());
    EXPECT_TRUE(Haptics::calls().empty());
    EXPECT_TRUE(Haptics::supportsPresets());
}

TEST(HapticsEngineTest, PresetsAreRegisteredWithTheirStoredValues) {
    RegisterHapticsTypes();
    const EnumInfo* presets = EnumRegistry::Find(typeid(HapticPreset));
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->fullName, "Platform.HapticPreset");
    // The numbers are part of the contract: None lies just below the run from 0 to 8, and
    // renumbering a preset breaks lookups by value.
    EXPECT_EQ(*presets->ValueOf("None"), -1);
    EXPECT_EQ(*presets->ValueOf("SoftImpact"), 8);
    EXPECT_EQ(*presets->NameOf(4), "LightImpact");
}

}  // namespace
