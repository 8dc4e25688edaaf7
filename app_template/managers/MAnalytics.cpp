/*
 * Passes level events unchanged to the SDK's static calls; it holds no state, and its
 * initialisation adds nothing to the base's.
 */
#include "app_template/managers/MAnalytics.h"

#include "platform/sdk/PublisherSdk.h"

using namespace platform;

Task<> MAnalytics::ManagerInitialization() {
    co_await Manager::ManagerInitialization();
}

void MAnalytics::NotifyLevelStart(int level) {
    sdk::PublisherSdk::NotifyLevelStart(level);
}

void MAnalytics::NotifyLevelCompleted(int level, bool completed, const JsonValue& data) {
    sdk::PublisherSdk::NotifyLevelCompleted(level, completed, data);
}
