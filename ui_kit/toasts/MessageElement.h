#pragma once
// MessageElement: one toast row. Init sets the text (and colour), plays "show" and plans "hide" after
// the row's time in real time; Hide (once) plays "quick_hide". The row template's "hide" and
// "quick_hide" animations end with an animation event calling Kill, which destroys the row. At
// graphics quality level 0 there are no animations: the row is destroyed when its time is up, or at
// once by Hide.
//
// A row without its animator logs an error at Init and behaves as at quality level 0, so it still
// goes away; a row without its text logs an error and shows nothing new.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "ui_kit/toasts/ToastsTypes.h"

class MessageElement : public platform::Behaviour {
public:
    void Init(const std::string& text, float time, std::optional<platform::Color> colour);
    void Hide();
    bool IsHiding() const { return _isHiding; }

    platform::Ref<platform::Object> _messageText;  // a platform::ui::Text
    platform::Ref<platform::Object> _animator;     // a platform::Animator

private:
    friend void RegisterUiKitToastsTypes();  // registers Kill for the animation events
    void Kill();
    bool Animated() const;

    bool _isHiding = false;
};
