// The window on SDL's offscreen driver: its context, and what its events do to the engine.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputTypes.h"
#include "platform/window/GlDriverLeaks.h"
#include "platform/window/Window.h"
#include "tests/support/MissingDevice.h"
#include "tests/support/TestHost.h"

EVO_GL_DRIVER_LEAK_SUPPRESSIONS()

namespace platform::testing {
namespace {

class WindowTest : public ::testing::Test {
protected:
    // The window is opened before each test creates its engine, since the engine is then expected
    // to take its screen size from it. A window that cannot be opened is reported with SDL's
    // reason in the error text.
    void SetUp() override {
        RegisterInputTypes();  // the input service drains SDL's queue and hands window events on
        // The last argument, 0, keeps a driver that the environment already names. The variable
        // has to be set before the window is opened, as SDL picks its video driver when video
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.width = 90;
        options.height = 160;
        options.hidden = true;
        window = Window::Open(options, error);
        if (!window) EVO_MISSING_DEVICE() << "no window: " << error;
        KeepGlDriversLoaded();
    }
    // Addresses the event to the fixture's own window by its id, so the window must be open when
    // this is called.
    SDL_Event WindowEvent(Uint8 what, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->handle());
        e.window.event = what;
        e.window.data1 = a;
        e.window.data2 = b;
        return e;
    }
    std::unique_ptr<Window> window;
    std::string error;
};

TEST_F(WindowTest, OpensAGles3ContextAndWritesTheScreen) {
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(window->glVersion().rfind("OpenGL ES 3", 0), 0u) << window->glVersion();
    EXPECT_EQ(Window::Current(), window.get());
    std::string second;
    // One window at a time: a second Open fails with a message and leaves the first one current.
    EXPECT_EQ(Window::Open({}, second), nullptr);
    EXPECT_EQ(second, "a window is already open");
    EngineOptions options;
    options.headless = false;
    TestHost host(options);
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::height(), window->drawableHeight());
    // Destroying the window also clears Current, even while the engine is still running.
    window.reset();
    EXPECT_EQ(Window::Current(), nullptr);
}

// Keeps the pause calls in order, so a lost, doubled or swapped call changes the list.
struct PauseProbe : Behaviour {
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

TEST_F(WindowTest, EventsReachTheEngine) {
    EngineOptions options;
    options.headless = false;
    TestHost host(options);
    auto* probe = SceneObject::Create("Probe")->AddComponent<PauseProbe>();
    host.Step();
    // Handed over directly, so the pause has to reach the component without another frame:
    // minimising gives true, restoring gives false.
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    // Through SDL's queue, drained in the frame's input step.
    SDL_SetWindowSize(window->handle(), 120, 200);
    host.Step();
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::height(), window->drawableHeight());
    // Shows that neither minimising nor resizing asks to quit, so the flag checked below comes
    // from the close event.
    EXPECT_FALSE(Application::quitRequested());
    SDL_Event close = WindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_PushEvent(&close);
    host.Step();
    EXPECT_TRUE(Application::quitRequested());
}

// Only the width is changed, so the 960 in the message is the default height. The fixture is left
// out because its open window would be a different reason to refuse.
TEST(WindowOpenTest, BadSizeIsAnError) {
    std::string error;
    WindowOptions options;
    options.width = 0;
    EXPECT_EQ(Window::Open(options, error), nullptr);
    EXPECT_EQ(error, "the window size must be positive, got 0x960");
}

}  // namespace
}  // namespace platform::testing
