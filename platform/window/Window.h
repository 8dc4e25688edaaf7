#pragma once
// The game's window: one SDL window with an OpenGL ES 3.0 context, portrait by default
// (540x960), resizable and high-dpi aware. At most one is open at a time; the renderer draws
// into the context that Window::Current() made current.
//
// Decisions:
// - Open() initialises SDL's video subsystem itself and reports every failure (no display, no
//   GLES 3 context) as an error text instead of throwing; the launcher prints it and exits
//   non-zero. With SDL_VIDEODRIVER=offscreen Mesa gives a real context with no display; without
//   SDL_VIDEODRIVER, SDL's fallback on a driver that shows nothing (offscreen, dummy) counts as no
//   display.
// - The window attaches to every engine that starts up while it is open (a BeforeFirstScene
//   module hook), so it is opened before the engine starts up: it writes Screen's size (the drawable size in pixels)
//   and dpi, and reacts to window events: close -> Application::Quit, resize -> Screen::SetSize, minimise/restore ->
//   Engine::SetPaused. An unknown dpi (as with the offscreen driver) leaves Screen's default.
// - Events reach the window through HandleEvent; who polls SDL is decided in one place
//   (WindowEventPump.cpp).
// - vsync is requested unless the options turn it off (the launcher does under --fixed-dt);
//   a driver that refuses it is not an error.
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace platform {

class Engine;

struct WindowOptions {
    std::string title = "evo";
    int width = 540;  // in screen coordinates; the drawable may be larger on high-dpi screens
    int height = 960;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // tests and benchmarks draw without showing anything
};

class Window {
public:
    // Opens the window and makes its context current; null with `error` set when that fails.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    // The open window, or null.
    static Window* Current();
    // Why a window cannot be opened here, or an empty text when one can (opens and closes one).
    static std::string CheckCanOpen();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the frame the renderer has just drawn.
    void Present();
    void HandleEvent(const SDL_Event& event);

    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }
    bool vsync() const { return _vsync; }
    // The GL version text of the context ("OpenGL ES 3.2 Mesa ...").
    const std::string& glVersion() const { return _glVersion; }
    SDL_Window* handle() const { return _window; }

private:
    Window() = default;
    void Attach(Engine& engine);
    static void RegisterAttachHook();
    void RefreshDrawableSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    bool _vsync = false;
    std::string _glVersion;
    float _dpi = 0;
};

// Installs the source of window events for an engine (see WindowEventPump.cpp).
void InstallWindowEventPump(Engine& engine, Window& window);

}  // namespace platform
