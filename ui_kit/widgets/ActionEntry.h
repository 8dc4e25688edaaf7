#pragma once
// ActionEntry: a parameterless call chosen in the editor by target and method name, bound at run
// time through the type registry's named methods (TypeInfo::FindMethod, bases included). A set
// `_component` is the object called; otherwise `_target`. `_candidates` lists the names the editor
// offered and is not read at run time.
//
// Decisions:
// - ResolveAction binds `_action` and returns true; an entry without a method name binds nothing
//   and is not an error (a tab without a callback).
// - A method name without a live object to call, or one the object's registered type does not
//   have, logs an error naming the entry and leaves `_action` empty, so that one bad entry ends
//   only its own binding.
// - The bound call keeps the object alive and calls it even after it has been destroyed, as a
//   method call on a destroyed component does; the method's own engine calls then raise.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

class ActionEntry {
public:
    using ActionType = std::function<void()>;

    // The bound call; empty until resolved, or when resolving failed.
    const ActionType& Action() const { return _action; }
    bool ResolveAction();

    void VisitFields(platform::FieldVisitor& v);

    platform::Ref<platform::Object> _target;
    std::string _method;
    std::vector<std::string> _candidates;
    platform::Ref<platform::Object> _component;

private:
    ActionType _action;
};
