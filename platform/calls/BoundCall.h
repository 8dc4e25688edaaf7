#pragma once
// BoundCall: a parameterless method bound by name to a target, as UI events stored in scenes
// and templates keep them: {"target": <reference>, "method": "OnPlay"}. The target is any
// reference form (FieldVisitor.h); {"ref": id} without "component" picks the object's first
// component whose registered type has the method. Reading checks at load time that the
// target's type registers the method, so a wrong name is a load error naming the field; a
// method without a target is one too. null, {} or an empty method is an empty call, which
// does nothing. Copies (instantiation) remap the target like any reference.
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

namespace platform {

class BoundCall {
public:
    BoundCall() = default;
    // Raises std::invalid_argument when the target's registered type has no such method.
    BoundCall(Ref<Object> target, std::string method);

    const Ref<Object>& target() const { return _target; }
    const std::string& method() const { return _method; }
    bool empty() const { return _method.empty(); }
    // Calls the method. False, with an error line, when the target has been destroyed; true for
    // an empty call. An exception from the method reaches the caller.
    bool Invoke() const;
    // "Full.Type.Method", or "" for an empty call.
    std::string ToString() const;
    bool operator==(const BoundCall& other) const { return _target == other._target && _method == other._method; }

private:
    friend struct FieldCodec<BoundCall>;
    Ref<Object> _target;
    std::string _method;
};

template <>
struct FieldCodec<BoundCall> {
    static void Read(const JsonValue& json, BoundCall& value, FieldContext& context);
    static JsonValue Write(const BoundCall& value, FieldContext& context);
    static void Copy(BoundCall& destination, const BoundCall& source, FieldContext& context);
    static void ReleaseDead(BoundCall& value);
};

}  // namespace platform
