#pragma once
// Shared helpers of the reactive layer's tests: a fixture with a registered engine and a
// recorder that writes every notification of a stream as text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/CoreTypes.h"
#include "platform/rx/Observable.h"
#include "platform/rx/RxTypes.h"
#include "tests/support/TestHost.h"

namespace platform::rx::testing {

using Journal = std::vector<std::string>;

struct Registered {
    Registered() {
        RegisterCoreTypes();
        RegisterRxTypes();
    }
};

// Registration comes first, so the module's start-up hook runs when the host starts.
struct RxTest : Registered, ::testing::Test {
    platform::testing::TestHost host;
    Journal journal;

    Journal Take() { return std::exchange(journal, {}); }
    std::vector<std::string> Errors() { return host.log().Texts(LogType::Exception); }
};

template <class T>
std::string Text(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
inline std::string Text(const Unit&) {
    return "unit";
}

// Writes "<prefix><value>", "<prefix>error: <message>" and "<prefix>completed".
template <class T>
Subscription Record(const Observable<T>& stream, Journal& journal, std::string prefix = "") {
    return stream.Subscribe([&journal, prefix](const T& v) { journal.push_back(prefix + Text(v)); },
                            [&journal, prefix](const std::exception_ptr& e) {
                                try {
                                    std::rethrow_exception(e);
                                } catch (const std::exception& x) {
                                    journal.push_back(prefix + "error: " + x.what());
                                }
                            },
                            [&journal, prefix] { journal.push_back(prefix + "completed"); });
}

}  // namespace platform::rx::testing
