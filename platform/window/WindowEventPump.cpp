// Where the window's events come from: the input service owns SDL's event queue and hands every
// event to its listeners, the window's among them.
#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/window/Window.h"

namespace platform {

void InstallWindowEventPump(Engine&, Window& window) {
    Window* target = &window;
    Input::AddEventListener([target](const SDL_Event& event) {
        if (Window::Current() == target) target->HandleEvent(event);
    });
}

}  // namespace platform
