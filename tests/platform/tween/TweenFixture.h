#pragma once
// The engine and small helpers shared by the tween tests: a float property with a write counter, a
// journal of callback names, and frames of a chosen length (binary fractions keep times exact).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweens.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

namespace platform::testing {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { RegisterTweenTypes(); }

    // A tween of `value`, linear unless told otherwise.
    Tween ValueTo(float end, float duration) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++writes;
                          },
                          end, duration)
            .SetEase(Ease::Linear);
    }
    // Records "<name>" in the journal when called.
    std::function<void()> Note(std::string name) {
        return [this, name] { journal.push_back(name); };
    }

    TestHost host;
    float value = 0;
    int writes = 0;
    std::vector<std::string> journal;
};

}  // namespace platform::testing
