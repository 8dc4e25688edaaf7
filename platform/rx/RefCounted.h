#pragma once
// Intrusive reference counting for the reactive layer's small shared nodes (subscriptions,
// observers, sources, cores of subjects). Rc<T> is the owning handle. Counting is not atomic:
// everything reactive lives on the main thread. Reference cycles between a source and its
// observers are broken by disposal, never left to the counts.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace platform::rx::detail {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void AddRef() const noexcept { ++_refs; }
    void Release() const noexcept {
        if (--_refs == 0) delete this;
    }
    int refCount() const noexcept { return _refs; }

private:
    mutable int _refs = 0;
};

template <class T>
class Rc {
public:
    Rc() = default;
    Rc(std::nullptr_t) {}
    explicit Rc(T* p) : _p(p) { Retain(); }
    Rc(const Rc& other) : _p(other._p) { Retain(); }
    Rc(Rc&& other) noexcept : _p(std::exchange(other._p, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Rc(const Rc<U>& other) : _p(other.get()) { Retain(); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Rc(Rc<U>&& other)
    noexcept : _p(other.Detach()) {}
    ~Rc() { Reset(); }

    Rc& operator=(Rc other) noexcept {
        std::swap(_p, other._p);
        return *this;
    }

    T* get() const noexcept { return _p; }
    T* operator->() const noexcept { return _p; }
    T& operator*() const noexcept { return *_p; }
    explicit operator bool() const noexcept { return _p != nullptr; }
    bool operator==(const Rc& other) const noexcept { return _p == other._p; }

    void Reset() noexcept {
        if (_p) std::exchange(_p, nullptr)->Release();
    }
    // Gives up ownership without releasing.
    T* Detach() noexcept { return std::exchange(_p, nullptr); }

private:
    void Retain() const noexcept {
        if (_p) _p->AddRef();
    }
    T* _p = nullptr;
};

template <class T, class... A>
Rc<T> MakeRc(A&&... args) {
    return Rc<T>(new T(std::forward<A>(args)...));
}

}  // namespace platform::rx::detail
