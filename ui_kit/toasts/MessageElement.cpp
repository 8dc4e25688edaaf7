/*
 * Takes a toast row from its text to its destruction. Init plans the timed end and Hide brings it
 * forward; both ask Animated whether to set an animator trigger or to call Kill directly. Only
 * Hide sets _isHiding, so a row leaving because its time is up does not report that it is hiding.
 */
#include "ui_kit/toasts/MessageElement.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Text.h"
#include "utilities/extensions/BehaviourExtensions.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

Animator* AnimatorOf(const Ref<Object>& reference) {
    return reference ? dynamic_cast<Animator*>(reference.get()) : nullptr;
}

}  // namespace

bool MessageElement::Animated() const {
    return QualitySettings::GetQualityLevel() != 0 && AnimatorOf(_animator) != nullptr;
}

void MessageElement::Init(const std::string& text, float time, std::optional<Color> colour) {
    if (auto* label = _messageText ? dynamic_cast<ui::Text*>(_messageText.get()) : nullptr) {
        label->SetText(text);
        if (colour) label->SetColor(*colour);
    } else {
        VxLog::LogErrorFormat("The message row {0} has no text, so \"{1}\" cannot be written", objectName(), text);
    }
    if (QualitySettings::GetQualityLevel() != 0 && !AnimatorOf(_animator))
        VxLog::LogErrorFormat("The message row {0} has no animator; it goes away without animation", objectName());
    BehaviourExtensions::Action planned;
    if (Animated()) {
        AnimatorOf(_animator)->SetTrigger("show");
        planned = [this] {
            // Looked up again when the timer fires, as the animator may be gone by then.
            if (Animator* animator = AnimatorOf(_animator)) animator->SetTrigger("hide");
        };
    } else {
        planned = [this] { Kill(); };
    }
    BehaviourExtensions::StartDelayTimer(this, time, false, true, std::move(planned));
}

void MessageElement::Hide() {
    // ScreenMessage calls Hide on surplus rows with each new message, including rows still
    // animating out, so repeats must not set the trigger again.
    if (_isHiding) return;
    _isHiding = true;
    if (Animated())
        AnimatorOf(_animator)->SetTrigger("quick_hide");
    else
        Kill();
}

void MessageElement::Kill() {
    // The timer, Hide and an animation event can each lead here, so the owner may already be
    // destroyed.
    if (SceneObject* owner = ownerOrNull(); owner && owner->IsAlive()) Object::Destroy(owner);
}
