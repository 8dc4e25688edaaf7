#pragma once
// Shared helpers of the animation tests: a host with the module registered, clips built in code,
// controllers from JSON text whose clip references name those clips, and an event receiver.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/TestHost.h"

namespace platform::testing {

// Counts calls of its registered method "Hit" and keeps the parameters it saw.
class EventReceiver : public Behaviour {
public:
    void Hit() {
        const AnimationEvent* e = AnimationEvent::Current();
        calls.push_back(e ? e->stringParameter + ":" + std::to_string(e->intParameter) : "none");
        if (onHit) onHit();
    }
    std::vector<std::string> calls;
    std::function<void()> onHit;
};

inline void RegisterAnimationTestTypes() {
    RegisterAnimationTypes();
    static const bool done = [] {
        RegisterType<EventReceiver, Behaviour>("Tests.EventReceiver").Method("Hit", &EventReceiver::Hit);
        return true;
    }();
    (void)done;
}

// A clip of one Transform channel per entry: {path, property, keys as (time, value) pairs}.
struct Channel {
    std::string path;
    std::string property;
    std::vector<std::pair<float, float>> keys;
};
inline Ref<AnimationClip> MakeClip(const std::string& name, std::vector<Channel> channels,
                                   WrapMode mode = WrapMode::Default) {
    auto clip = AnimationClip::Create(name);
    for (auto& c : channels) {
        std::vector<Curve::Key> keys;
        for (auto [t, v] : c.keys) keys.push_back({t, v, 0, 0});
        EXPECT_TRUE(clip->SetCurve(c.path, "Transform", c.property, Curve::Polyline(keys)));
    }
    clip->SetWrapMode(mode);
    return clip;
}

inline Ref<AnimatorController> ControllerFromJson(const std::string& json,
                                                  const std::map<std::string, Ref<AnimationClip>>& clips) {
    std::string error;
    auto controller = AnimatorController::LoadFromJson(
        json, "test.controller.json",
        [&](const std::string& reference, std::string&) {
            auto it = clips.find(reference);
            return it == clips.end() ? Ref<AnimationClip>() : it->second;
        },
        error);
    EXPECT_TRUE(controller) << error;
    return controller;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace platform::testing
