// The one place that decides where the window's events come from. Until the input service
// owns SDL's event queue and offers listeners, the window drains the queue itself in the
// Input step of each frame; with the input service this becomes a single
// `Input::AddEventListener([&window](const SDL_Event& e) { window.HandleEvent(e); })`.
#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/window/Window.h"

namespace platform {

void InstallWindowEventPump(Engine& engine, Window& window) {
    Window* target = &window;
    engine.AddFrameHook(FrameSlot::Input, [target] {
        if (Window::Current() != target) return;
        SDL_Event event;
        while (SDL_PollEvent(&event)) target->HandleEvent(event);
    });
}

}  // namespace platform
