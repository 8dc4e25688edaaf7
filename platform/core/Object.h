#pragma once
// Object is the base of everything the engine owns: scene objects, components and assets.
// Objects are reference counted through Ref<T>: a Ref keeps the C++ object alive, so no handle
// ever dangles. Destruction is a state, not a free: a destroyed object reads as none through
// every Ref (`if (ref)`, `ref == none`), its own fields stay readable, and engine operations on
// it raise MissingObjectError. The memory goes when the last Ref does.
// Counting is not atomic: every engine object lives on the main thread.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct None {
    explicit constexpr None(int) {}
};
inline constexpr None none{0};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    // A process-wide unique id, never reused.
    uint64_t instanceId() const { return _id; }
    bool IsAlive() const { return !_destroyed; }
    // Raises MissingObjectError naming the object when it has been destroyed.
    void ThrowIfDestroyed() const;

    // Destroys the object at the end of this frame's after-update step (after `delay` seconds of
    // scaled time when given). Works on scene objects, components and assets.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once, with the same callbacks as a deferred destruction.
    static void DestroyImmediate(Object* object);

    void AddRef() const noexcept { ++_refs; }
    void Release() const noexcept {
        if (--_refs == 0) delete this;
    }
    int refCount() const noexcept { return _refs; }

protected:
    // Called once when an asset-like object (not a scene object or component) is destroyed.
    virtual void OnObjectDestroyed() {}
    void MarkDestroyed() { _destroyed = true; }

private:
    friend class Engine;
    mutable int _refs = 0;
    bool _destroyed = false;
    bool _destroyPending = false;
    bool _destroying = false;
    uint64_t _id;
    std::string _name;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(None) {}
    Ref(std::nullptr_t) {}
    Ref(T* p) : _p(p) { Retain(); }
    Ref(const Ref& other) : _p(other._p) { Retain(); }
    Ref(Ref&& other) noexcept : _p(std::exchange(other._p, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _p(other.get()) { Retain(); }
    ~Ref() { Drop(); }

    Ref& operator=(const Ref& other) {
        if (_p != other._p) {
            T* old = _p;
            _p = other._p;
            Retain();
            if (old) static_cast<const Object*>(old)->Release();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Drop();
            _p = std::exchange(other._p, nullptr);
        }
        return *this;
    }
    Ref& operator=(None) {
        Drop();
        return *this;
    }

    // The object, alive or destroyed; null only for an empty Ref.
    T* get() const noexcept { return _p; }
    T* operator->() const {
        if (!_p) throw MissingObjectError("The object reference is empty.");
        return _p;
    }
    T& operator*() const { return *operator->(); }
    // Through Object, so that a subclass member of the same name (a particle system's IsAlive)
    // cannot hide the liveness test or the reference count.
    explicit operator bool() const noexcept { return _p && static_cast<const Object*>(_p)->IsAlive(); }
    bool operator==(None) const noexcept { return !static_cast<bool>(*this); }
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return static_cast<const void*>(Base()) == static_cast<const void*>(other.Base());
    }
    bool operator==(const T* other) const noexcept { return _p == other; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(_p));
    }
    void Reset() { Drop(); }

    const Object* Base() const noexcept { return _p; }

private:
    void Retain() const {
        if (_p) static_cast<const Object*>(_p)->AddRef();
    }
    void Drop() {
        if (_p) static_cast<const Object*>(std::exchange(_p, nullptr))->Release();
    }
    T* _p = nullptr;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
    size_t operator()(const platform::Ref<T>& ref) const noexcept {
        return std::hash<const void*>{}(static_cast<const void*>(ref.Base()));
    }
};
