#pragma once
// MAnalytics: forwards level start and level completion to the publisher SDK. The round flow reports
// to the SDK directly, so nothing in the game calls it yet.
#include "architecture/Manager.h"
#include "platform/core/FieldVisitor.h"

class MAnalytics : public Manager<MAnalytics> {
public:
    void NotifyLevelStart(int level);
    // `data` is a JSON object of extra values (may be empty).
    void NotifyLevelCompleted(int level, bool completed,
                              const platform::JsonValue& data = platform::JsonValue::object());

protected:
    platform::Task<> ManagerInitialization() override;
};
