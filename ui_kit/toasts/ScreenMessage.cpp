/*
 * Shows toast rows and the connection indicator. Alerts, warnings and messages all end in
 * ShowText, which clones a row, hides surplus ones and slides the list into place with a routine
 * tracked in _slideMessagesUp. ShowConnection keeps a count of requests and updates the indicator
 * from it, on closing through OnClose. Dispose stops the timers and routines and empties the list,
 * and also runs on destruction.
 */
#include "ui_kit/toasts/ScreenMessage.h"

#include <limits>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/QualitySettings.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/toasts/ConnectionElement.h"
#include "ui_kit/toasts/MessageElement.h"
#include "utilities/extensions/SceneObjectExtensions.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

const Color kMessageColor(1, 1, 1, 1);
const Color kWarningColor(1, 235.0f / 255.0f, 4.0f / 255.0f, 1);

// Accepts a prefab, a scene object or a component, which stands for the object that owns it. An
// unset reference, another type or a component without an owner gives nullopt.
std::optional<Original> TemplateOf(const Ref<Object>& reference) {
    if (!reference) return std::nullopt;
    if (auto* prefab = dynamic_cast<Prefab*>(reference.get())) return Original(*prefab);
    if (auto* object = dynamic_cast<SceneObject*>(reference.get())) return Original(*object);
    if (auto* component = dynamic_cast<Component*>(reference.get()))
        if (SceneObject* owner = component->ownerOrNull()) return Original(*owner);
    return std::nullopt;
}

}  // namespace

void ScreenMessage::ShowAlert(const std::string& text) {
    ShowText(text, std::nullopt);
}

void ScreenMessage::ShowWarning(const std::string& text, float delay) {
    if (delay > 0) {
        // The later call passes -1 and so skips this branch and shows the text. The lambda holds a
        // bare this, so the tween is targeted at this object: OnDisable and Dispose kill it by
        // that target, and a warning still waiting then is dropped.
        Tweens::DelayedCall(delay, [this, text] { ShowWarning(text, -1); }).SetTarget(*this);
        return;
    }
    ShowText(text, kWarningColor);
}

void ScreenMessage::ShowMessage(const std::string& text) {
    ShowText(text, kMessageColor);
}

void ScreenMessage::ShowText(const std::string& text, std::optional<Color> colour) {
    std::optional<Original> original = TemplateOf(_messageElemTemplate);
    auto* root = _layoutRoot ? dynamic_cast<ui::RectTransform*>(_layoutRoot.get()) : nullptr;
    if (!original || !root) {
        VxLog::LogErrorFormat("{0} has no {1}, so the message \"{2}\" is not shown", objectName(),
                              original ? "layout root" : "message row template", text);
        return;
    }
    Ref<SceneObject> row = SceneObjectExtensions::InstantiateInParent(*original, &root->transform());
    auto* element = row->GetComponent<MessageElement>();
    if (!element) {
        VxLog::LogErrorFormat(
            "The message row template of {0} has no MessageElement, so the message \"{1}\" is not shown", objectName(),
            text);
        // The clone is already a child of the layout root, so it is removed at once instead of
        // staying in the list.
        Object::DestroyImmediate(row.get());
        return;
    }
    element->Init(text, _showInfoDuration, colour);

    Transform& list = root->transform();
    // The new row counts too: with _maxMessages 3 and five children the bound is 2, so children 0
    // and 1 are hidden. Rows still playing their hide animation remain children and are counted
    // until destroyed.
    for (int i = 0; i < list.childCount() - _maxMessages; ++i)
        if (auto* old = list.GetChild(i).ownerOrNull()->GetComponent<MessageElement>()) old->Hide();

    if (QualitySettings::GetQualityLevel() == 0) return;
    const ui::RectTransform* rowRect = ui::RectTransform::Of(*row);
    const float height = rowRect ? rowRect->sizeDelta().y : 0.0f;
    // Two slides would both write the root's position each frame, so the running one is stopped.
    // The new one starts one row height below wherever the root is now: from y 0 with a 40-high
    // row it starts at -40.
    if (_slideMessagesUp) StopRoutine(*this, _slideMessagesUp);
    _slideMessagesUp = StartRoutine(*this, SlideMessagesUp(root->anchoredPosition() - Vector2(0, height),
                                                           _defaultMessagesPosition, _slideUpDuration));
}

Routine ScreenMessage::SlideMessagesUp(Vector2 from, Vector2 to, float duration) {
    float elapsed = 0;
    float progress = 0;
    while (progress <= 1) {
        // With a duration of 0.2 and frames of 0.15, progress goes 0, 0.75, 1.5; the clamp turns
        // the last into exactly `to`, and the loop ends after that frame. A duration of 0 or less
        // gives infinity, which reaches `to` on the first pass. The root is looked up on each pass
        // because it may go away between frames.
        progress = duration > 0 ? elapsed / duration : std::numeric_limits<float>::infinity();
        if (auto* root = _layoutRoot ? dynamic_cast<ui::RectTransform*>(_layoutRoot.get()) : nullptr)
            root->SetAnchoredPosition(from + (to - from) * Mathf::Clamp01(progress));
        co_yield nullptr;
        elapsed += Time::unscaledDeltaTime();
    }
    // Empties the handle so that ShowText does not try to stop a routine that has ended.
    _slideMessagesUp = {};
}

ConnectionElement* ScreenMessage::Connection() const {
    return _connectionElement ? dynamic_cast<ConnectionElement*>(_connectionElement.get()) : nullptr;
}

void ScreenMessage::ShowConnection(bool connecting, const std::string& text) {
    if (!Connection()) {
        VxLog::LogErrorFormat("{0} has no connection element, so the connection state is not shown", objectName());
        return;
    }
    if (connecting) {
        ++_retainCount;
        AnimateOpen();
        Connection()->Show(_retainCount > 0, text);
        return;
    }
    --_retainCount;
    // Set before AnimateClose, which may raise it at once. The count is read when the action runs,
    // not now: after two connects and one disconnect it is 1 and the indicator stays shown, and a
    // connect made during the closing animation counts as well. Alpha returns to 1 so that a close
    // that faded the group does not leave it transparent.
    OnClose = [this, text] {
        if (ConnectionElement* connection = Connection()) connection->Show(_retainCount > 0, text);
        if (ui::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);
    };
    AnimateClose();
}

void ScreenMessage::Dispose() {
    Tweens::Kill(*this);
    // The slide has to stop before RemoveRows, or its next step would overwrite the position reset
    // there.
    StopAllRoutines(*this);
    _slideMessagesUp = {};
    RemoveRows();
    GuiController::Dispose();
}

void ScreenMessage::RemoveRows() {
    auto* root = _layoutRoot ? dynamic_cast<ui::RectTransform*>(_layoutRoot.get()) : nullptr;
    if (!root || !root->IsAlive()) return;
    // Walks a copy of the child list, since destroying rows can change the original. Children
    // without a MessageElement are left alone.
    for (Transform* child : std::vector<Transform*>(root->transform().children()))
        if (SceneObject* row = child->ownerOrNull(); row && row->IsAlive() && row->GetComponent<MessageElement>())
            Object::Destroy(row);
    root->SetAnchoredPosition(_defaultMessagesPosition);
}

void ScreenMessage::OnDisable() {
    GuiController::OnDisable();
    Tweens::Kill(*this);
}

void ScreenMessage::OnDestructed() {
    GuiController::OnDestructed();
    Dispose();
}
