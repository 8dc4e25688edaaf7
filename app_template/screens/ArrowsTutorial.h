#pragma once
// ArrowsTutorial: a hand that swings left and right without end while it is enabled: to (+_distance, 0)
// over _speed / 2 s, to (-_distance, 0) over _speed s and back to 0 over _speed / 2 s, linear, made once
// and restarted from the start at every enable; disabling pauses it and puts the finger back at zero.
// It replaces the base's enable, so enabling does not hide it.
//
// Decision: a swing time that is not positive (or not a number) would loop zero-length moves for ever;
// such a hand logs an error and stays still at zero.
#include "app_template/screens/Tutorial.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

class ArrowsTutorial : public Tutorial {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Editor-set.
    platform::Ref<platform::ui::RectTransform> _fingerTransform;
    float _distance = 0;
    float _speed = 0;
    int _direction = 1;

private:
    platform::Sequence _fingerAnim;
    bool _refused = false;
};
