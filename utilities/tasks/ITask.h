#pragma once
// ITask<T>: the contract of a task that a TaskQueue<T> runs, T being the implementing type itself.
// A task is an engine object (held by Ref, so a queue and the callbacks attached to it never
// dangle). It begins its work in Start, abandons it in Stop, and reports by calling its Complete
// or Error callback with itself; it must report on the main thread, and may do so from inside
// Start or Stop.
//
// A callback is a list of delegates: Add appends, Remove takes out the last equal one, Invoke
// calls them in order over a snapshot. The queue attaches its handlers after the task's own and
// takes them out again before it lets the task go.
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"

template <class T>
class ITask : public platform::Object {
public:
    using Callback = platform::Event<void(T*)>;

    virtual Callback& Complete() = 0;
    virtual void SetComplete(Callback callback) = 0;
    virtual Callback& Error() = 0;
    virtual void SetError(Callback callback) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};
