#pragma once
// InfinityTutorial: the steering hand of the in-round screen. Each frame while it is enabled the
// finger moves along a lemniscate of Bernoulli centred on its parent, 2·R·√2 wide and `_height` times
// as tall, at `_speed` radians of the curve per second of scaled time (one loop every 2π / _speed s;
// it stands still while the game is paused). At t = 0 it is at the right end, (R·√2, 0).
#include "app_template/screens/Tutorial.h"
#include "platform/ui/RectTransform.h"

class InfinityTutorial : public Tutorial {
public:
    // The finger's local position at curve parameter t.
    platform::Vector3 PointAt(float t) const;

    void OnUpdate() override;

    // Editor-set.
    platform::Ref<platform::ui::RectTransform> _fingerTransform;
    float _lemniscateRadius = 115;
    float _height = 1;
    float _speed = 3;
};
