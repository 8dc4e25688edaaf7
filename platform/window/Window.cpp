/*
 * Opens the program's one SDL window with an OpenGL ES 3.0 context and links it to the engine.
 * Open publishes the window in g_window and registers a start-up hook; when an engine starts, the
 * hook attaches the window, which sets the Screen values and installs the event pump. From then on
 * HandleEvent turns window events into screen sizes, pauses and quitting. The caller owns the
 * window, and destroying it makes room for another.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace platform {
namespace {

// Does not own the window: set at the end of a successful Open and cleared by the destructor.
Window* g_window = nullptr;

// With no display SDL falls back on a driver that shows nothing; only one asked for by name
// (SDL_VIDEODRIVER) may be such a driver.
std::string NowhereToDraw() {
    // An explicit choice is respected even if it shows nothing, for example "offscreen" for a run
    // without a screen.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) return {};
    // Needs the video system to be running, since SDL reports no current driver before that and
    // the empty name would pass as usable.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return {};
    return "there is no display (SDL fell back on its '" + driver + "' video driver, which shows nothing)";
}

}  // namespace

// The hook can't be taken back, so it is added once and looks up g_window only when an engine
// starts. A window closed by then is skipped, and so is any window when the engine is headless.
void Window::RegisterAttachHook() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine& engine) {
        if (g_window && !engine.options().headless) g_window->Attach(engine);
    });
}

// Returns null and fills error on failure; on success error is left as it was.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (g_window) {
        error = "a window is already open";
        return nullptr;
    }
    if (options.width <= 0 || options.height <= 0) {
        error = "the window size must be positive, got " + std::to_string(options.width) + "x" +
                std::to_string(options.height);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    if (std::string why = NowhereToDraw(); !why.empty()) {
        error = why;
        // No Window exists yet whose destructor would end the video system.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // Attributes are global to SDL and must be set before the window is created, as they decide
    // its pixel format. The reset clears values left by earlier use.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // With high DPI allowed, the drawable can have more pixels than the size asked for: 800x600 at
    // a scale of 2 gives 1600x1200.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(w->_window);
        w->_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // glGetString answers only for a current context.
    SDL_GL_MakeCurrent(w->_window, w->_context);
    using GetString = const unsigned char* (*)(unsigned int);
    if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
        const unsigned char* version = getString(0x1F02);  // GL_VERSION
        if (version) w->_glVersion = reinterpret_cast<const char*>(version);
    }
    // Records whether vsync is really on: a refused swap interval leaves it false even though it
    // was requested.
    w->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->_window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        w->_dpi = ddpi;
    w->RefreshDrawableSize();
    g_window = w.get();
    RegisterAttachHook();
    return w;
}

Window* Window::Current() {
    return g_window;
}

// Tries a small hidden window, which closes again when probe goes out of scope. An empty result
// means that a window can be opened; one already open is proof enough.
std::string Window::CheckCanOpen() {
    if (g_window) return {};
    std::string error;
    WindowOptions options;
    options.width = 16;
    options.height = 16;
    options.hidden = true;
    auto probe = Open(options, error);
    return error;
}

// The context goes before its window, and the video system, on which both depend, goes last.
Window::~Window() {
    if (g_window == this) g_window = nullptr;
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

void Window::RefreshDrawableSize() {
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    // Falls back on the window's own size when SDL gives no usable pixel size.
    if (_drawableWidth <= 0 || _drawableHeight <= 0) SDL_GetWindowSize(_window, &_drawableWidth, &_drawableHeight);
}

void Window::Attach(Engine& engine) {
    Screen::SetSize(_drawableWidth, _drawableHeight);
    if (_dpi > 0) Screen::SetDpi(_dpi);
    InstallWindowEventPump(engine, *this);
}

void Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Application::Quit();
        return;
    }
    // Events of other windows are ignored; the quit request above belongs to no window.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window)) return;
    Engine* engine = Engine::TryInstance();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        // SDL can send both events for one resize. The size is read afresh in pixels, so handling
        // it twice gives the same result.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            RefreshDrawableSize();
            Screen::SetSize(_drawableWidth, _drawableHeight);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (engine) engine->SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (engine) engine->SetPaused(false);
            break;
        default:
            break;
    }
}

}  // namespace platform
