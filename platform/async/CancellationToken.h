#pragma once
// Cooperative cancellation of waits.
//
// CancellationTokenSource is a shared handle (copies share one source): Cancel, CancelAfter
// (seconds of unscaled time, counted from the call; it fires at the Resumptions step of the
// first later frame at which the time is over, before the waits of that step; calling it again
// restarts the count), Dispose, and CreateLinkedTokenSource (a source that is cancelled when
// any of the given tokens is, or by its own Cancel). Dropping every handle does not cancel.
// After Dispose, Cancel and CancelAfter raise std::logic_error, a pending CancelAfter is
// dropped and a linked source stops following its parents; the tokens still read the state.
//
// CancellationToken (default: none, never cancelled) reads IsCancellationRequested and takes
// callbacks (Register): they run once, in registration order, inside Cancel (at once when the
// token is cancelled already), each behind the engine's guard. A registration's Dispose takes
// its callback out; dropping the registration keeps it.
//
// Every awaitable of this module takes an optional token: a wait whose token is cancelled
// before it starts raises OperationCanceled at once, without suspending; one cancelled while
// waiting ends inside Cancel, its flow resuming there with OperationCanceled.
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/async/IntrusiveList.h"
#include "platform/rx/RefCounted.h"
#include "platform/text/TimeSpan.h"

namespace platform {

class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {

struct CancelNode : ListNode {
    void (*onCancel)(CancelNode&) = nullptr;
    // Called when the source goes away while the node is registered; may be null.
    void (*onDetach)(CancelNode&) = nullptr;
};

class CancellationState final : public rx::detail::RefCounted {
public:
    ~CancellationState() override;
    void Cancel();
    // Runs the node's onCancel at once when cancelled already; otherwise links it.
    void Register(CancelNode& node);
    void LinkTo(CancellationState& parent);
    void DropLinks() { _parents.clear(); }

    bool cancelled = false;
    bool disposed = false;
    struct Timer : ListNode {
        CancellationState* state = nullptr;
        int frame = 0;
        double due = 0;
    } timer;

private:
    struct ParentLink : CancelNode {
        CancellationState* child = nullptr;
    };
    List _registrations;
    std::vector<std::unique_ptr<ParentLink>> _parents;
};

}  // namespace detail

class CancellationRegistration;

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    // Raises OperationCanceled when cancellation has been requested.
    void ThrowIfCancellationRequested() const;
    CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }
    detail::CancellationState* state() const { return _state.get(); }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(rx::detail::Rc<detail::CancellationState> state) : _state(std::move(state)) {}
    rx::detail::Rc<detail::CancellationState> _state;
};

class CancellationRegistration {
public:
    CancellationRegistration() = default;
    // Takes the callback out when it has not run yet.
    void Dispose();

private:
    friend class CancellationToken;
    struct Node;
    explicit CancellationRegistration(rx::detail::Rc<rx::detail::RefCounted> node) : _node(std::move(node)) {}
    rx::detail::Rc<rx::detail::RefCounted> _node;  // a Node
};

class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    void Cancel();
    // Needs a running engine (std::logic_error otherwise); negative or NaN seconds raise
    // std::invalid_argument.
    void CancelAfter(double seconds);
    void CancelAfter(TimeSpan span) { CancelAfter(span.TotalSeconds()); }
    void Dispose();
    bool isDisposed() const { return _state->disposed; }

    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a, const CancellationToken& b) {
        return CreateLinkedTokenSource({a, b});
    }

private:
    rx::detail::Rc<detail::CancellationState> _state;
};

}  // namespace platform
