/*
 * Keeps a loading screen alive across the change of scene and takes it down once AppCore reports
 * the outcome. Run is the main sequence and LoadingLabel a separate routine beside it, so the dots
 * keep moving while Run waits. Both kinds of failure, a scene that does not load and a start-up
 * that stops, end in Fail, which quits the application.
 */
#include "app_template/app_core/AppLoader.h"

#include "app_template/app_core/AppConsts.h"
#include "app_template/app_core/AppCore.h"
#include "architecture/TimeSpanExtension.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskObservable.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

using namespace platform;

void AppLoader::OnCreate() {
    sceneObject()->SetPersistent(true);
}

void AppLoader::OnEnable() {
    // OnEnable can run again after a disable; the flag keeps a second sequence from loading the
    // scene twice.
    if (_started) return;
    _started = true;
    Run().Forget();
}

Routine AppLoader::LoadingLabel() {
    static const char* const kDots[] = {".", "..", "..."};
    for (int i = 0;; ++i) {
        co_yield WaitForSeconds(0.3);
        // The index cycles through 0, 1, 2, giving "Loading.", "Loading..", "Loading..." and then
        // "Loading." again.
        if (_loadingText) _loadingText->SetText(std::string(AppConsts::Loading) + kDots[i % 3]);
    }
}

Task<> AppLoader::Fail() {
    // Stopped first, or the next tick of the dots would overwrite the failure text.
    StopRoutine(*this, _label);
    if (_loadingText) _loadingText->SetText(LoadingFailed);
    co_await DelayRealtime(FailureSeconds);
    Application::Quit(FailureExitStatus);
}

Task<> AppLoader::Run() {
    _label = StartRoutine(*this, LoadingLabel());
    _cg = GetComponent<ui::CanvasGroup>();
    co_await TimeSpanExtension::GetAwaiter(TimeSpan(1));
    Ref<AsyncOperation> load = SceneManager::LoadSceneAsync(AppConsts::GameProd);
    co_await load;
    if (!load->succeeded()) {
        Log::Error(std::string("[AppLoader] Start-up stopped: the scene ") + AppConsts::GameProd +
                   " could not be loaded");
        co_await Fail();
        co_return;
    }
    co_await TimeSpanExtension::GetAwaiter(TimeSpan(1));
    // Merging the two flags and keeping only true values ends the wait on whichever is raised
    // first; the check below then tells success from failure.
    co_await FirstValue(
        AppCore::AppInitialized().Merge(AppCore::StartUpFailed()).Where([](bool value) { return value; }));
    if (!AppCore::AppInitialized().Value()) {
        co_await Fail();
        co_return;
    }
    if (_cg) {
        // The tween's lambdas hold the group itself, not the loader, so they do not depend on
        // this.
        Ref<ui::CanvasGroup> group = _cg;
        Tweens::To([group] { return group->alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 0.0f, 0.5f)
            .SetTarget(group);
    }
    // Matches the length of the fade, so the object is not destroyed halfway through it.
    co_await TimeSpanExtension::GetAwaiter(TimeSpan::FromSeconds(0.5));
    Object::Destroy(sceneObject().get());
}
