/*
 * Makes the animation module known to the resource loaders, the type registry and the engine. The
 * work sits in the initialiser of a function-local static, so it runs on the first call and later
 * calls skip it. File suffixes are tied to loaders there, types and enums get their registered
 * names, and one hook is left for the engine to run later.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/assets/Resources.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAnimationTypes() {
    static const bool done = [] {
        // Comes first because the registrations below name Object and Behaviour as base types.
        RegisterCoreTypes();
        Resources::RegisterLoader(typeid(AnimationClip), {".anim.json"},
                                  [](const std::filesystem::path& file, std::string& error) -> Ref<Object> {
                                      return AnimationClip::LoadFromFile(file, error);
                                  });
        Resources::RegisterLoader(typeid(AnimatorController), {".controller.json"},
                                  [](const std::filesystem::path& file, std::string& error) -> Ref<Object> {
                                      return AnimatorController::LoadFromFile(file, error);
                                  });
        RegisterType<AnimationClip, Object>("Platform.AnimationClip");
        RegisterType<AnimatorController, Object>("Platform.AnimatorController");
        RegisterType<Animator, Behaviour>("Platform.Animator").Fields([](Animator& a, FieldVisitor& v) {
            a.VisitFields(v);
        });
        RegisterType<Animation, Behaviour>("Platform.Animation").Fields([](Animation& a, FieldVisitor& v) {
            a.VisitFields(v);
        });
        RegisterEnum("Platform.WrapMode", kWrapModeNames);
        RegisterEnum<PlayMode>("Platform.PlayMode",
                               {{PlayMode::StopSameLayer, "StopSameLayer"}, {PlayMode::StopAll, "StopAll"}});
        // Only stores the callback; EnsurePlayerHook itself runs when the engine reaches this
        // stage, not during registration.
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine&) { animation_detail::EnsurePlayerHook(); });
        return true;
    }();
    (void)done;
}

}  // namespace platform
