/*
 * Polls two keys every frame: Space toggles a pause through the global time scale, Return writes a
 * numbered PNG and logs the outcome.
 */
#include "utilities/Screenshot.h"

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderPipeline.h"
#include "platform/text/Format.h"
#include "utilities/Utils.h"

void Screenshot::OnUpdate() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Space)) {
        paused = !paused;
        platform::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    }
    if (!platform::Input::GetKeyDown(platform::KeyCode::Return)) return;
    // Counted before the capture, so a failed attempt uses up its number too.
    ++counter;
    // With counter at 3 and a screen of 1920 by 1080 the name starts Screen3_1920x1080_, followed
    // by the current seconds.
    std::string file = "Screen" + std::to_string(counter) + "_" + std::to_string(platform::Screen::width()) + "x" +
                       std::to_string(platform::Screen::height()) + "_" +
                       platform::text::ToString(Utils::Time::SecondsNow()) + ".png";
    std::string error;
    platform::RenderPipeline* pipeline = platform::RenderPipeline::Current();
    // Both failures, no pipeline and a failed capture, fall through to the shared error line at
    // the end.
    if (!pipeline) {
        error = "no renderer is running";
    } else if (pipeline->CaptureScreenshot(platform::Application::persistentDataPath() / file, error)) {
        platform::Log::Info("Screenshot " + file + " saved.");
        return;
    }
    platform::Log::Error("Screenshot " + file + " could not be saved: " + error);
}
