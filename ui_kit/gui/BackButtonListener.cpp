/*
 * Turns a press of the Escape key into an event, unless processing is disabled.
 */
#include "ui_kit/gui/BackButtonListener.h"

#include "platform/input/Input.h"

void BackButtonListener::OnUpdate() {
    if (!DisableProcessing && platform::Input::GetKeyDown(platform::KeyCode::Escape)) OnBackButton.Invoke();
}
