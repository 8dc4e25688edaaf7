#pragma once
// Tests that need a device the machine may lack (a GLES 3 context, an audio device) report its
// absence with EVO_MISSING_DEVICE() << "why", in the test body or its fixture's SetUp. On a
// developer's machine the test is then skipped. Where the devices are expected, the environment
// variable EVO_REQUIRE_DEVICES is set (scripts/test ci and .ci/run set it: SDL's offscreen video
// driver and dummy audio driver give both there), and the test fails instead, so that a broken
// renderer or mixer cannot hide behind a skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace platform::testing {

// EVO_REQUIRE_DEVICES is set to anything but "" or "0".
inline bool DevicesRequired() {
    const char* value = std::getenv("EVO_REQUIRE_DEVICES");
    return value && std::string_view(value) != "" && std::string_view(value) != "0";
}

inline ::testing::TestPartResult::Type MissingDeviceResult() {
    return DevicesRequired() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

}  // namespace platform::testing

// Ends the test (or SetUp) as skipped, or as failed where devices are required; stream the reason.
#define EVO_MISSING_DEVICE()                                                                                     \
    return GTEST_MESSAGE_AT_(                                                                                    \
        __FILE__, __LINE__,                                                                                      \
        ::platform::testing::DevicesRequired() ? "a device required here (EVO_REQUIRE_DEVICES) is missing" : "", \
        ::platform::testing::MissingDeviceResult())
