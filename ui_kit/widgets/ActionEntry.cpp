/*
 * Turns a method name and an object into a call that Action() hands out. ResolveAction reads the
 * fields as they are at that moment, so it must run after they are filled and again after they
 * change.
 */
#include "ui_kit/widgets/ActionEntry.h"

#include "platform/core/TypeRegistry.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

bool ActionEntry::ResolveAction() {
    // Cleared first so that a failed or empty rebinding leaves no earlier call behind.
    _action = nullptr;
    if (_method.empty()) return true;
    Ref<Object> target = _component ? _component : _target;
    if (!target) {
        VxLog::LogError("ActionEntry: no object to call '" + _method + "' on");
        return false;
    }
    const TypeInfo* type = TypeRegistry::FindFor(*target);
    const TypeInfo::Method* method = type ? type->FindMethod(_method) : nullptr;
    if (!method) {
        VxLog::LogError("ActionEntry: " + TypeRegistry::NameOf(typeid(*target.get())) + " has no method '" + _method +
                        "'");
        return false;
    }
    // Captures copies of the reference and the call, so later edits to the entry do not alter what
    // is bound.
    _action = [target, call = method->call] { call(*target.get()); };
    return true;
}

void ActionEntry::VisitFields(FieldVisitor& v) {
    v("_target", _target);
    v("_method", _method);
    v("_candidates", _candidates);
    v("_component", _component);
}
