/*
 * Keeps a rectangle's anchors on the safe area by checking every update. TryUpdateSafeArea finds
 * the rectangle, tests the platform, asks ProvideSafeArea for the wanted area and passes it to the
 * anchor function shared with SafeArea.
 */
#include "ui_kit/canvas/SafeAreaFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/canvas/SafeArea.h"
#include "utilities/logger/VxLog.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

using namespace platform;

// Chosen at compile time; 64-bit ARM Linux counts as Android, and whatever matches neither branch
// counts as Editor.
SafeAreaFitter::RunningPlatform SafeAreaFitter::CurrentPlatform() {
#if defined(__ANDROID__) || (defined(__aarch64__) && defined(__linux__))
    return RunningPlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IOS
    return RunningPlatform::IOS;
#else
    return RunningPlatform::Editor;
#endif
}

// Editor passes for any target setting.
bool SafeAreaFitter::CorrectPlatform(TargetPlatforms platforms, RunningPlatform running) {
    if (running == RunningPlatform::Editor || platforms == TargetPlatforms::All) return true;
    return (running == RunningPlatform::Android && platforms == TargetPlatforms::Android) ||
           (running == RunningPlatform::IOS && platforms == TargetPlatforms::IOS);
}

Rect SafeAreaFitter::ProvideSafeArea() const {
    Rect area = Screen::safeArea();
    // An axis that is not fitted spans the whole screen, so its anchors become 0 and 1.
    if (!fitHorizontaly) {
        area.x = 0;
        area.width = static_cast<float>(Screen::width());
    }
    if (!fitVerticaly) {
        area.y = 0;
        area.height = static_cast<float>(Screen::height());
    }
    return area;
}

void SafeAreaFitter::OnUpdate() {
    TryUpdateSafeArea();
}

void SafeAreaFitter::TryUpdateSafeArea() {
    if (!uiRect) uiRect = ui::RectTransform::Of(*sceneObject());
    if (!CorrectPlatform()) return;
    auto* rect = uiRect ? static_cast<ui::RectTransform*>(uiRect.get()) : nullptr;
    if (!rect) {
        // This runs every update, so the flag limits the error to one per component.
        if (!_reportedMissingRect)
            VxLog::LogErrorFormat("{0} has no RectTransform to fit to the safe area", objectName());
        _reportedMissingRect = true;
        return;
    }
    const Rect area = ProvideSafeArea();
    // Both tests must hold to skip the work: with an unchanged area the anchors are still set
    // again while the rectangle itself differs from it.
    if (area == lastSafeArea && rect->rect() == area) return;
    lastSafeArea = area;
    ApplySafeAreaAnchors(*rect, area);
}
