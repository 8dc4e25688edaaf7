/*
 * Binds a method name to a target object and resolves it through the type registry, both when the
 * binding is made and again at each Invoke. The codec reads, writes and copies the pair as a field
 * value. A Ref to a destroyed object tests false while get() still returns the object; the code
 * uses the first to decide whether to call and the second to name the type in messages.
 */
#include "platform/calls/BoundCall.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// Goes by the target's runtime type. Null means either an unregistered type or an unknown method;
// callers treat both alike.
const TypeInfo::Method* FindMethod(const Object& target, std::string_view method) {
    const TypeInfo* info = TypeRegistry::FindFor(target);
    return info ? info->FindMethod(method) : nullptr;
}

std::string TypeName(const Object& object) {
    return TypeRegistry::NameOf(typeid(object));
}

// The filter handed to ReadReference: it turns no object away, since the method check comes
// afterwards.
bool AcceptsAny(const Object&) {
    return true;
}

}  // namespace

BoundCall::BoundCall(Ref<Object> target, std::string method) : _target(std::move(target)), _method(std::move(method)) {
    // An empty method makes an empty call whatever the target is, so a null target passes here.
    if (_method.empty()) return;
    if (!_target.get()) throw std::invalid_argument("A bound call of '" + _method + "' needs a target.");
    if (!FindMethod(*_target, _method))
        throw std::invalid_argument(TypeName(*_target.get()) + " has no method '" + _method + "'");
}

bool BoundCall::Invoke() const {
    if (_method.empty()) return true;
    // Tested before the lookup because the method must not run on a destroyed object. An empty
    // call has already returned true, even with a dead target.
    if (!_target) {
        Log::Error("The bound call " + ToString() + " was not made: its target has been destroyed.");
        return false;
    }
    const TypeInfo::Method* method = FindMethod(*_target, _method);
    if (!method) {
        Log::Error("The bound call " + ToString() + " was not made: the method is not registered.");
        return false;
    }
    method->call(*_target);
    return true;
}

std::string BoundCall::ToString() const {
    if (_method.empty()) return "";
    return (_target.get() ? TypeName(*_target.get()) : std::string("?")) + "." + _method;
}

// Builds the result in locals and assigns both members at the end, so a read that throws leaves
// the old value whole.
void FieldCodec<BoundCall>::Read(const JsonValue& json, BoundCall& value, FieldContext& context) {
    if (json.is_null()) {
        value = {};
        return;
    }
    const JsonValue& object = fields::ExpectObject(json);
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() != "target" && it.key() != "method") fields::ThrowUnknownField(it.key());
    std::string method;
    if (auto m = object.find("method"); m != object.end()) {
        try {
            method = fields::ReadString(*m);
        } catch (FieldError& e) {
            // Each level adds its field name as the error passes up, so the final message can
            // locate the faulty field.
            e.AddField("method");
            throw;
        }
    }
    auto t = object.find("target");
    bool hasTarget = t != object.end() && !t->is_null();
    // Checked before the reference is resolved. The reverse, a target without a method, is
    // accepted and gives an empty call that still remembers its target.
    if (!method.empty() && !hasTarget) throw FieldError("the method '" + method + "' has no target");
    Ref<Object> target;
    if (hasTarget) {
        try {
            // The method name goes along so that the reference can settle on a component that has
            // it.
            target = fields::ReadReference(*t, ReferenceTarget{typeid(Object), &AcceptsAny, method}, context);
        } catch (FieldError& e) {
            e.AddField("target");
            throw;
        }
    }
    if (target && !method.empty() && !FindMethod(*target, method))
        throw FieldError(TypeName(*target.get()) + " has no method '" + method + "'");
    value._target = std::move(target);
    value._method = std::move(method);
}

JsonValue FieldCodec<BoundCall>::Write(const BoundCall& value, FieldContext& context) {
    JsonValue out = JsonValue::object();
    // A destroyed target is written as a null reference, because the test uses the Ref's own truth
    // value.
    out["target"] = fields::WriteReference(value._target ? value._target.get() : nullptr, context);
    out["method"] = value._method;
    return out;
}

void FieldCodec<BoundCall>::Copy(BoundCall& destination, const BoundCall& source, FieldContext& context) {
    destination._target = context.references().Remap(source._target);
    destination._method = source._method;
}

void FieldCodec<BoundCall>::ReleaseDead(BoundCall& value) {
    // True only for a destroyed object that is still held; letting it go keeps the method name.
    // Invoke then fails as before, but its message shows "?" for the type, as in "?.OnPlay".
    if (value._target.get() && !value._target) value._target.Reset();
}

}  // namespace platform
