#pragma once
// AppLoader: the loader of the first scene. It survives scene loads; when enabled it animates its
// label ("Loading" with one to three dots, the first change 0.3 s after it is enabled, then every 0.3 s
// of scaled time), waits a tick, loads the scene "GameProd" in place of the current one, waits a tick,
// waits for AppCore::AppInitialized, fades its alpha group out over 0.5 s, waits 0.5 s and destroys
// its object.
//
// Decisions: a start-up that stops (AppCore::StartUpFailed, or a "GameProd" that cannot be loaded,
// which logs "[AppLoader] Start-up stopped: the scene GameProd could not be loaded") stops the label and
// shows "Loading failed" (LoadingFailed) for FailureSeconds of unscaled time; then the application
// quits with the exit status FailureExitStatus, as nothing would ever retry. Without a label nothing is
// written to it.
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

class AppLoader : public platform::Behaviour {
public:
    static constexpr const char* LoadingFailed = "Loading failed";
    static constexpr double FailureSeconds = 2.0;
    static constexpr int FailureExitStatus = 1;

    platform::Ref<platform::ui::Text> _loadingText;
    platform::Ref<platform::ui::CanvasGroup> _cg;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    platform::Task<> Run();
    platform::Routine LoadingLabel();
    // Shows the failure, waits FailureSeconds and quits.
    platform::Task<> Fail();

    platform::RoutineHandle _label;
    bool _started = false;
};
