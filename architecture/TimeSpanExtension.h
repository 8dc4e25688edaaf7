#pragma once
// Awaiting a time span: `co_await span` (the engine's own operator) or
// `co_await TimeSpanExtension::GetAwaiter(span)` waits that long in scaled time on the main thread's
// frame loop, as a one-shot timer. A span of one tick (anything shorter than a frame) resumes on a
// later frame, never within the current one. The entity library's extension of the same name is this
// one (Tessaly::Core::TimeSpanExtension).
#include "platform/async/Awaitables.h"
#include "platform/text/TimeSpan.h"

struct TimeSpanExtension {
    static platform::DelayAwaitable GetAwaiter(platform::TimeSpan span) { return platform::Delay(span); }
};

namespace Tessaly::Core {
using ::TimeSpanExtension;
}
