/*
 * Holds the process-wide state of Application and Screen in two static structs, which the Engine
 * constructor resets before it applies its options.
 */
#include "platform/core/Application.h"

#include <signal.h>

#include "platform/core/Screen.h"

namespace platform {

Application::State Application::s;
Screen::State Screen::s;

void Application::OpenURL(const std::string& url) {
    s.openedUrls.push_back(url);
    if (s.urlOpener) s.urlOpener(url);
}

void Application::Quit(int exitStatus) {
    s.quitRequested = true;
    // The first non-zero status sticks: Quit(0), Quit(3), Quit(5) leaves 3.
    if (s.exitStatus == 0) s.exitStatus = exitStatus;
}

void Application::QuitOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { QuitFromSignal(); };
    // The default action returns per signal, so a SIGINT after one SIGTERM still only sets the
    // flag.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void Application::Reset() {
    s = State{};
    s_quitSignalled = false;
}

void Screen::SetSize(int width, int height) {
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
}

void Screen::SetSafeArea(const Rect& area) {
    s.safeArea = area;
    s.hasSafeArea = true;
}

void Screen::Reset() {
    s = State{};
}

}  // namespace platform
