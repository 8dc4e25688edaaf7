#pragma once
// InputField: a one-line text entry. A click while interactable focuses it: it asks the
// platform for text input (Input::StartTextInput, which raises the on-screen keyboard on
// phones) and from the next UI event step on takes what is typed.
//
// While focused, each frame: the UTF-8 text typed that frame is appended (control characters
// and line breaks dropped, characterLimit code points at most when above 0), Backspace removes
// the last code point, Return or keypad Enter submits (onEndEdit, then onSubmit, with the text;
// the field loses focus), Escape ends editing (onEndEdit only). Pressing anywhere else, or
// another selection, also ends editing with onEndEdit. onValueChanged follows every change
// made by typing or SetText; SetTextWithoutNotify is silent. The text shows in textComponent;
// the placeholder graphic is enabled exactly while the text is empty. One field is focused at
// a time; the platform's text input stops when it loses focus.
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class InputField final : public Selectable, public IPointerClickHandler {
public:
    ~InputField() override;
    const std::string& text() const { return _text; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    Text* textComponent() const { return _textComponent ? _textComponent.get() : nullptr; }
    void SetTextComponent(Ref<Text> text);
    Graphic* placeholder() const { return _placeholder ? _placeholder.get() : nullptr; }
    void SetPlaceholder(Ref<Graphic> placeholder);
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit < 0 ? 0 : limit; }

    UiEvent<std::string>& onValueChanged() { return _onValueChanged; }
    UiEvent<std::string>& onEndEdit() { return _onEndEdit; }
    UiEvent<std::string>& onSubmit() { return _onSubmit; }

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // True while any field is focused.
    static bool anyFocused();

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    // Internal: the typing of one frame (the UI event step).
    void ProcessTyping();

    static void VisitFields(InputField& f, FieldVisitor& v);

private:
    void Set(std::string text, bool notify);
    void Show();
    void EndEdit(bool submit);
    std::string _text;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    int _characterLimit = 0;
    bool _focused = false;
    int _focusFrame = -1;
    UiEvent<std::string> _onValueChanged, _onEndEdit, _onSubmit;
};

}  // namespace platform::ui
