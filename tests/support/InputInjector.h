#pragma once
// The event injector of the tests: a push that SDL refuses, or text too long for one event, fails the
// running GoogleTest test (see EventInjector.h for what each call pushes).
#include "tests/support/EventInjector.h"

namespace platform::testing {

class InputInjector : public EventInjector {
public:
    InputInjector();
};

}  // namespace platform::testing
