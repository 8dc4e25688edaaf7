#pragma once
// Delegate<Sig>: a callable that remembers what it calls, so it can be compared and printed.
// A member delegate is a target Ref plus a member function; two are equal when both match.
// A static delegate is a function with a declared name; two are equal when the names match.
// ToString() gives "Full.Type.Method" (the registered full name of the declaring type).
// Calling a delegate whose target was destroyed still calls it: the target's own code decides.
//
// Event<Sig>: a plain multicast event. Add appends; Remove takes out the last equal handler;
// Invoke calls a snapshot in order and lets a handler's exception reach the raiser.
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    template <class T>
    Delegate(Ref<T> target, R (T::*member)(A...), std::string_view methodName)
        : _target(target), _method(methodName), _declaringType(typeid(T)) {
        _key.resize(sizeof(member));
        std::memcpy(_key.data(), &member, sizeof(member));
        T* raw = target.get();
        _fn = [raw, member](A... args) -> R { return (raw->*member)(std::forward<A>(args)...); };
    }
    template <class T>
    Delegate(T* target, R (T::*member)(A...), std::string_view methodName)
        : Delegate(Ref<T>(target), member, methodName) {}

    // A free function or lambda known by its declaring type name and method name.
    Delegate(std::string_view declaringType, std::string_view methodName, std::function<R(A...)> fn)
        : _method(methodName), _declaringName(declaringType), _fn(std::move(fn)) {}

    R operator()(A... args) const {
        if (!_fn) throw std::logic_error("Calling an empty delegate");
        return _fn(std::forward<A>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(_fn); }

    bool operator==(const Delegate& other) const {
        return _target == other._target && _method == other._method && _key == other._key &&
               declaringTypeName() == other.declaringTypeName();
    }

    const Ref<Object>& target() const { return _target; }
    const std::string& method() const { return _method; }
    std::string declaringTypeName() const {
        if (!_declaringName.empty()) return _declaringName;
        return TypeRegistry::NameOf(_declaringType);
    }
    std::string ToString() const { return declaringTypeName() + "." + _method; }

private:
    Ref<Object> _target;
    std::string _method;
    std::string _key;
    std::type_index _declaringType = typeid(void);
    std::string _declaringName;
    std::function<R(A...)> _fn;
};

template <class Sig>
class Event;

template <class... A>
class Event<void(A...)> {
public:
    using Handler = Delegate<void(A...)>;
    void Add(Handler handler) { _handlers.push_back(std::move(handler)); }
    void Remove(const Handler& handler) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it)
            if (*it == handler) {
                _handlers.erase(std::next(it).base());
                return;
            }
    }
    void operator+=(Handler handler) { Add(std::move(handler)); }
    void operator-=(const Handler& handler) { Remove(handler); }
    void Invoke(A... args) const {
        auto snapshot = _handlers;
        for (auto& h : snapshot) h(args...);
    }
    void Clear() { _handlers.clear(); }
    size_t count() const { return _handlers.size(); }
    bool empty() const { return _handlers.empty(); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace platform
