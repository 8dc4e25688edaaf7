/*
 * Hides the caption at creation, skipping either reference that is unset.
 */
#include "app_template/vestiges/CTutorial.h"

#include "platform/core/SceneObject.h"

void CTutorial::OnComponentCreation() {
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    if (_text) _text->sceneObject()->SetActive(false);
}
