#pragma once
// A doubly linked list whose nodes live inside their owners (awaiters in coroutine frames,
// cancellation registrations), so that waiting and unregistering never allocate. A node
// unlinks itself when destroyed; the list unlinks every node when destroyed. Drain walks the
// list with a cursor node, so the visit may unlink any node (its own included) and append new
// ones, which the same walk also reaches.
#include <utility>

namespace platform::detail {

class ListNode {
public:
    ListNode() = default;
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;
    ~ListNode() { Unlink(); }

    bool linked() const { return _next != nullptr; }
    void Unlink() {
        if (!_next) return;
        _prev->_next = _next;
        _next->_prev = _prev;
        _prev = _next = nullptr;
    }

private:
    friend class List;
    ListNode* _prev = nullptr;
    ListNode* _next = nullptr;
};

class List {
public:
    List() { _head._prev = _head._next = &_head; }
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List() {
        while (!empty()) _head._next->Unlink();
        _head._prev = _head._next = nullptr;
    }

    bool empty() const { return _head._next == &_head || (_head._next == &_cursor && _cursor._next == &_head); }
    ListNode* front() {
        ListNode* first = _head._next == &_cursor ? _cursor._next : _head._next;
        return first == &_head ? nullptr : first;
    }
    void PushBack(ListNode& node) { InsertBefore(_head, node); }
    // Visits each node; the visit may unlink or destroy any node and append new ones. A walk
    // started while one runs on the same list returns at once.
    template <class F>
    void Drain(F&& visit) {
        if (_cursor.linked()) return;
        InsertAfter(_head, _cursor);
        while (_cursor._next != &_head) {
            ListNode* node = _cursor._next;
            _cursor.Unlink();
            InsertAfter(*node, _cursor);
            visit(*node);
        }
        _cursor.Unlink();
    }
    // Unlinks every node, calling visit on each after it has been unlinked.
    template <class F>
    void TakeEach(F&& visit) {
        while (ListNode* node = front()) {
            node->Unlink();
            visit(*node);
        }
    }

private:
    static void InsertAfter(ListNode& position, ListNode& node) {
        node.Unlink();
        node._prev = &position;
        node._next = position._next;
        position._next->_prev = &node;
        position._next = &node;
    }
    static void InsertBefore(ListNode& position, ListNode& node) {
        node.Unlink();  // first: the node may be the one before `position`
        InsertAfter(*position._prev, node);
    }

    ListNode _head;
    ListNode _cursor;  // the position of a running Drain
};

}  // namespace platform::detail
