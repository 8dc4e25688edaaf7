#pragma once
// SafeAreaFitter: keeps its UI rectangle's anchors on the device's safe area every frame, on the
// platforms it is meant for; either axis may be left at the full screen (fitHorizontaly,
// fitVerticaly). The change test compares the safe area in pixels with the rectangle in its own
// units, which rarely match, so in practice the anchors are written each frame (an anchor change made
// by anything else lasts one frame).
//
// The platform a build runs on: Android for Android and 64-bit ARM Linux builds (the phones the game
// ships on), iOS for iOS builds, and the editor for every desktop build (development runs and tests),
// which accepts every setting. An object without a UI rectangle logs one error and is not fitted.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform::ui {
class RectTransform;
}

class SafeAreaFitter : public platform::Behaviour {
public:
    enum class TargetPlatforms : int32_t { All = 0, Android = 1, IOS = 2 };
    enum class RunningPlatform { Editor, Android, IOS };

    static RunningPlatform CurrentPlatform();
    static bool CorrectPlatform(TargetPlatforms platforms, RunningPlatform running);
    bool CorrectPlatform() const { return CorrectPlatform(platforms, CurrentPlatform()); }
    // The device's safe area, with an axis that is not fitted spanning the whole screen.
    platform::Rect ProvideSafeArea() const;
    void TryUpdateSafeArea();

    TargetPlatforms platforms = TargetPlatforms::All;
    bool fitHorizontaly = true;
    bool fitVerticaly = true;

    void OnUpdate() override;

private:
    platform::Ref<platform::Object> uiRect;  // a platform::ui::RectTransform
    platform::Rect lastSafeArea;
    bool _reportedMissingRect = false;
};
