#pragma once
// ObserverList<T>: the subscriber list behind subjects, observable values, commands and
// collections.
//
// An emission walks the subscribers in subscription order over the list as it stood when the
// emission began: a subscriber added meanwhile is not called by it, one disposed meanwhile is
// not called afterwards. Nothing is copied for an emission and nothing is allocated: disposed
// entries stay as tombstones until no emission runs and enough of them have gathered, then the
// list is compacted. Emissions may nest (a subscriber emitting again); the nested one runs to
// completion first.
#include <vector>

#include "platform/rx/Observable.h"

namespace platform::rx::detail {

template <class T>
class ObserverList {
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList() { DisposeAll(); }

    Subscription Add(const Rc<Observer<T>>& observer) {
        auto entry = MakeRc<Entry>(observer, this);
        _entries.push_back(entry);
        return Subscription(std::move(entry));
    }

    // Calls `call(observer)` for each live subscriber. `keepGoing()` is asked after each call;
    // returning false ends the emission early.
    template <class Call, class KeepGoing>
    void ForEach(Call&& call, KeepGoing&& keepGoing) {
        ++_emitting;
        struct Done {
            ObserverList* list;
            ~Done() {
                if (--list->_emitting == 0) list->MaybeCompact(true);
            }
        } done{this};
        const size_t count = _entries.size();
        for (size_t i = 0; i < count && i < _entries.size(); ++i) {
            Entry* entry = _entries[i].get();
            if (entry->isDisposed()) continue;
            Rc<Observer<T>> observer = entry->observer;
            call(*observer);
            if (!keepGoing()) break;
        }
    }
    template <class Call>
    void ForEach(Call&& call) {
        ForEach(std::forward<Call>(call), [] { return true; });
    }

    // Ends every subscription without notifying anyone (the source is going away).
    void DisposeAll() {
        auto entries = std::move(_entries);
        _entries.clear();
        _dead = 0;
        for (auto& entry : entries) {
            entry->list = nullptr;
            Rc<Observer<T>> observer = entry->observer;
            entry->Dispose();
            if (observer) observer->Dispose();
        }
    }

    // Takes every subscriber out of the list (for a terminal notification): returns them in order.
    std::vector<Rc<Observer<T>>> TakeAll() {
        std::vector<Rc<Observer<T>>> out;
        auto entries = std::move(_entries);
        _entries.clear();
        _dead = 0;
        for (auto& entry : entries) {
            if (entry->isDisposed()) continue;
            out.push_back(entry->observer);
            entry->list = nullptr;
            entry->Dispose();
        }
        return out;
    }

    size_t count() const { return _entries.size() - _dead; }
    bool empty() const { return count() == 0; }

private:
    struct Entry final : Disposable {
        Entry(Rc<Observer<T>> o, ObserverList* l) : observer(std::move(o)), list(l) {}
        void OnDispose() override {
            observer.Reset();
            if (list) list->EntryDisposed();
        }
        Rc<Observer<T>> observer;
        ObserverList* list;
    };

    void EntryDisposed() {
        ++_dead;
        MaybeCompact(false);
    }
    void MaybeCompact(bool emissionEnded) {
        if (_emitting > 0 || _dead == 0) return;
        if (!emissionEnded && _dead * 2 < _entries.size() && _dead < 64) return;
        std::erase_if(_entries, [](const Rc<Entry>& e) { return e->isDisposed(); });
        _dead = 0;
    }

    std::vector<Rc<Entry>> _entries;
    size_t _dead = 0;
    int _emitting = 0;
};

}  // namespace platform::rx::detail
