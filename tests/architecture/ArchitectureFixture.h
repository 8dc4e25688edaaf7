#pragma once
// The architecture tests' fixture: the module registered, one test engine, and the log read as
// "<Level>: <text>" lines so that tests compare every line whole, level included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "architecture/ArchitectureTypes.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"

namespace architecturetests {

void RegisterTestTypes();

struct ArchitectureTest : ::testing::Test {
    struct Registered {
        Registered() {
            RegisterArchitectureTypes();
            RegisterTestTypes();
        }
    } registered;
    platform::testing::TestHost host;

    // Every line written since the last call, as "<Level>: <text>".
    std::vector<std::string> TakeLog() {
        std::vector<std::string> lines;
        for (auto& e : host.log().Entries()) lines.push_back(std::string(platform::ToString(e.type)) + ": " + e.text);
        host.log().Clear();
        return lines;
    }

    // An inactive object, so that fields can be set before its components are created and enabled.
    static platform::Ref<platform::SceneObject> Inactive(const std::string& name) {
        auto object = platform::SceneObject::Create(name);
        object->SetActive(false);
        return object;
    }
};

}  // namespace architecturetests
