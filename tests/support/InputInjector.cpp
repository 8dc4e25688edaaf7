/*
 * Hands the base injector a callback that records a non-fatal GoogleTest failure, so the test
 * carries on.
 */
#include "tests/support/InputInjector.h"

#include <gtest/gtest.h>

namespace platform::testing {

InputInjector::InputInjector() : EventInjector([](const std::string& message) { ADD_FAILURE() << message; }) {}

}  // namespace platform::testing
