/*
 * Edits a string from the keyboard while focused, mirrors it into a text and a placeholder, and
 * raises events. The Focused() slot is shared by all fields, and activating one ends the edit of
 * the previous one. ProcessTyping gathers a frame's input and passes it through Set, which applies
 * the limit, before a finishing key leads to EndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRuntime.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {

namespace {

// The slot owns nothing; the destructor clears it so that it cannot point at a freed field.
InputField*& Focused() {
    static InputField* focused = nullptr;
    return focused;
}

}  // namespace

InputField::~InputField() {
    if (Focused() == this) Focused() = nullptr;
}

bool InputField::anyFocused() {
    InputField* f = Focused();
    return f && f->IsAlive() && f->_focused;
}

void InputField::SetTextComponent(Ref<Text> text) {
    _textComponent = std::move(text);
    Show();
}

void InputField::SetPlaceholder(Ref<Graphic> placeholder) {
    _placeholder = std::move(placeholder);
    Show();
}

void InputField::Set(std::string text, bool notify) {
    // The limit counts code points, not bytes, and zero or less means no limit.
    if (_characterLimit > 0 && utf8::Length(text) > size_t(_characterLimit)) {
        std::string cut;
        auto cps = utf8::Decode(text);
        for (size_t i = 0; i < size_t(_characterLimit); ++i) utf8::Append(cut, cps[i]);
        text = std::move(cut);
    }
    // Compared after the cut, so extra text beyond the limit raises no change event.
    if (text == _text) return;
    _text = std::move(text);
    Show();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::Show() {
    if (Text* t = textComponent(); t && t->IsAlive()) t->SetText(_text);
    if (Graphic* p = placeholder(); p && p->IsAlive()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    // The previous field must finish first: its EndEdit stops text input, which would otherwise
    // undo the start below.
    if (InputField* other = Focused(); other && other != this && other->IsAlive() && other->_focused)
        other->EndEdit(false);
    _focused = true;
    // ProcessTyping skips this frame, so keys pressed in the frame that gave focus are not taken
    // as typing.
    _focusFrame = Time::frameCount();
    Focused() = this;
    Input::StartTextInput();
}

void InputField::DeactivateInputField() {
    // No event is raised here, so disabling a focused field ends the edit without onEndEdit.
    if (!_focused) return;
    _focused = false;
    if (Focused() == this) {
        Focused() = nullptr;
        Input::StopTextInput();
    }
}

void InputField::EndEdit(bool submit) {
    if (!_focused) return;
    // Focus goes before the handlers run, so an EndEdit call from one of them returns at once and
    // a handler may activate the field again.
    DeactivateInputField();
    _onEndEdit.Invoke(_text);
    if (submit) _onSubmit.Invoke(_text);
}

void InputField::ProcessTyping() {
    if (!_focused || !isActiveAndEnabled() || _focusFrame == Time::frameCount()) return;
    std::string text = _text;
    size_t count = utf8::Length(text);
    for (uint32_t cp : utf8::Decode(Input::inputString())) {
        // Control characters are not text; Backspace, Enter and Escape are handled as keys below.
        if (cp < 0x20 || cp == 0x7F) continue;
        if (_characterLimit > 0 && count >= size_t(_characterLimit)) break;
        utf8::Append(text, cp);
        ++count;
    }
    // Applied after the typed characters, so it removes the last of them when both arrive in one
    // frame.
    if (Input::GetKeyDown(KeyCode::Backspace)) utf8::PopBack(text);
    // Stored before the finishing keys are checked, so the end and submit handlers receive this
    // frame's text.
    Set(std::move(text), true);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        EndEdit(true);
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(false);
    }
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    // Does nothing if Enter or Escape has already ended the edit, so onEndEdit is not raised
    // twice.
    EndEdit(false);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // VisitFields writes _text without going through Set, so the text and placeholder are brought
    // up to date here.
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::VisitFields(InputField& f, FieldVisitor& v) {
    v("text", f._text);
    v("textComponent", f._textComponent);
    v("placeholder", f._placeholder);
    v("characterLimit", f._characterLimit);
    v("onValueChanged", f._onValueChanged);
    v("onEndEdit", f._onEndEdit);
    v("onSubmit", f._onSubmit);
}

}  // namespace platform::ui
