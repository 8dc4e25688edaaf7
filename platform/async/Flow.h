#pragma once
// The common ground of tasks and routines: every awaitable of this module resumes a waiting
// flow through FlowPromiseBase::ResumeFlow, which is where a task checks that its owner still
// lives and a routine that it may still run. Awaitables accept any coroutine whose promise
// derives from FlowPromiseBase (Task<T> and Routine).
#include <concepts>
#include <coroutine>

namespace platform::detail {

class FlowPromiseBase {
public:
    // Resumes the flow after a wait, or ends it instead when it may not go on.
    // Callers must not touch the awaiter that called it afterwards: the frame may be gone.
    virtual void ResumeFlow() = 0;

protected:
    ~FlowPromiseBase() = default;
};

template <class P>
concept FlowPromise = std::derived_from<P, FlowPromiseBase>;

}  // namespace platform::detail
