/*
 * Carries a cancel request from a source to the callbacks and linked sources registered on its
 * shared state. Each registers an intrusive node; Cancel sets the flag, then takes the nodes off
 * the list and calls their handlers. A linked source is one more such node, whose handler cancels
 * the child. When the state dies first, nodes get onDetach instead.
 */
#include "platform/async/CancellationToken.h"

#include <cmath>
#include <stdexcept>

#include "platform/async/Scheduler.h"
#include "platform/core/Engine.h"

namespace platform {
namespace detail {

CancellationState::~CancellationState() {
    _registrations.TakeEach([](ListNode& n) {
        auto& node = static_cast<CancelNode&>(n);
        if (node.onDetach) node.onDetach(node);
    });
}

void CancellationState::Cancel() {
    if (cancelled) return;
    // Set before any handler runs, so a nested Cancel returns at once and a node registered
    // meanwhile runs immediately instead of joining the list being drained.
    cancelled = true;
    timer.Unlink();
    // A handler may drop the last handle to this state; this reference keeps the list alive until
    // the loop ends.
    rx::detail::Rc<CancellationState> keep(this);
    _registrations.TakeEach([](ListNode& n) {
        auto& node = static_cast<CancelNode&>(n);
        node.onCancel(node);
    });
}

void CancellationState::Register(CancelNode& node) {
    if (cancelled) {
        node.onCancel(node);
        return;
    }
    _registrations.PushBack(node);
}

// The child owns the link and the parent's list merely points to it. A parent that is already
// cancelled cancels the child inside Register.
void CancellationState::LinkTo(CancellationState& parent) {
    auto link = std::make_unique<ParentLink>();
    link->child = this;
    link->onCancel = [](CancelNode& n) { static_cast<ParentLink&>(n).child->Cancel(); };
    ParentLink& registered = *link;
    _parents.push_back(std::move(link));
    parent.Register(registered);
}

}  // namespace detail

struct CancellationRegistration::Node final : rx::detail::RefCounted {
    struct Link : detail::CancelNode {
        Node* owner = nullptr;
    } link;
    std::function<void()> callback;
    rx::detail::Rc<Node> self;  // held while registered

    static void Run(detail::CancelNode& n) {
        Node* node = static_cast<Link&>(n).owner;
        // Ends the self-reference yet keeps the node alive through the call, even if the callback
        // disposes its own registration.
        rx::detail::Rc<Node> keep = std::move(node->self);
        auto callback = std::move(node->callback);
        node->callback = nullptr;
        if (callback) CallGuarded(callback);
    }
    static void Detach(detail::CancelNode& n) {
        Node* node = static_cast<Link&>(n).owner;
        rx::detail::Rc<Node> release = std::move(node->self);
    }
};

void CancellationRegistration::Dispose() {
    if (!_node) return;
    auto* node = static_cast<Node*>(_node.get());
    node->link.Unlink();
    node->callback = nullptr;
    // The handle's own reference still keeps the node valid here.
    node->self.Reset();
    _node.Reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    auto node = rx::detail::MakeRc<CancellationRegistration::Node>();
    node->link.owner = node.get();
    node->link.onCancel = &CancellationRegistration::Node::Run;
    node->link.onDetach = &CancellationRegistration::Node::Detach;
    node->callback = std::move(callback);
    if (!_state) return CancellationRegistration(node);  // never cancelled: nothing to keep
    // Must precede Register: on a cancelled token Run executes inside it and clears self, and
    // setting self afterwards would leave a cycle that nothing breaks.
    node->self = node;
    _state->Register(node->link);
    return CancellationRegistration(node);
}

CancellationTokenSource::CancellationTokenSource() : _state(rx::detail::MakeRc<detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() {
    if (_state->disposed) throw std::logic_error("The cancellation source has been disposed");
    _state->Cancel();
}

void CancellationTokenSource::CancelAfter(double seconds) {
    if (_state->disposed) throw std::logic_error("The cancellation source has been disposed");
    // Negated so that NaN, which fails every comparison, is rejected too.
    if (!(seconds >= 0)) throw std::invalid_argument("CancelAfter needs a time of zero or more seconds");
    if (_state->cancelled) return;
    detail::FlowScheduler::Require().ScheduleCancel(*_state, seconds);
}

void CancellationTokenSource::Dispose() {
    if (_state->disposed) return;
    _state->disposed = true;
    _state->timer.Unlink();
    _state->DropLinks();  // a disposed source is never cancelled again
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource source;
    for (auto& token : tokens)
        if (auto* parent = token.state()) source._state->LinkTo(*parent);
    return source;
}

}  // namespace platform
