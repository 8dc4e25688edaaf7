#pragma once
// LabelPopupFx: a label that pops in, stays and pops out each time it is enabled, then deactivates
// its own object (so activating the object again shows it again). On scaled time: from startScale
// to 1 over animationTime (ease out-back), showDuration at full size, to 0 over animationTime
// (ease in-back). A time below 0 (or not a number) logs an error and leaves the label as it is:
// nothing is scaled and no sequence starts.
#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"

class LabelPopupFx : public platform::Behaviour {
public:
    float animationTime = 0.5f;
    float showDuration = 1.0f;
    float startScale = 0.3f;

    void ShowAndAutomaticallyHideFx();

    void OnEnable() override;

    static void VisitFields(LabelPopupFx& fx, platform::FieldVisitor& v);
};
