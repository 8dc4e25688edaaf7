/*
 * Checks the operators that build one stream from another, and the conversion of callback-style
 * events into streams. Most tests push values into a source by hand and compare the text journal
 * of what comes out at the far end. They also look at the source afterwards, since a chain that
 * has ended or been disposed must no longer observe it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "tests/platform/rx/RxTestSupport.h"

using namespace platform;
using namespace platform::rx;
using namespace platform::rx::testing;

namespace {

using OperatorTest = RxTest;

TEST_F(OperatorTest, OperatorsOverASequence) {
    struct Case {
        const char* name;
        std::function<Observable<int>(Observable<int>)> chain;
        std::vector<int> input;  // then the source completes
        Journal expected;
    };
    // Values sent after a chain has ended must leave no trace. In the last case Skip(1) drops 5,
    // Where drops 1, and Take(2) passes 2 and 3 and completes, so 4 never arrives.
    std::vector<Case> cases = {
        {"Where keeps passing values",
         [](auto o) { return o.Where([](int v) { return v % 2 == 0; }); },
         {1, 2, 3, 4, 5},
         {"2", "4", "completed"}},
        {"Select maps",
         [](auto o) { return o.Select([](int v) { return v * 10; }); },
         {1, 2},
         {"10", "20", "completed"}},
        {"First completes after one", [](auto o) { return o.First(); }, {7, 8}, {"7", "completed"}},
        {"First with a predicate",
         [](auto o) { return o.First([](int v) { return v > 2; }); },
         {1, 3, 4},
         {"3", "completed"}},
        {"First of an empty sequence fails",
         [](auto o) { return o.First(); },
         {},
         {"error: The sequence completed without a value."}},
        {"Take stops after the count", [](auto o) { return o.Take(2); }, {1, 2, 3}, {"1", "2", "completed"}},
        {"Take(0) completes at once", [](auto o) { return o.Take(0); }, {1}, {"completed"}},
        {"Skip drops the first values", [](auto o) { return o.Skip(3); }, {1, 2, 3, 4, 5}, {"4", "5", "completed"}},
        {"DistinctUntilChanged drops repeats",
         [](auto o) { return o.DistinctUntilChanged(); },
         {1, 1, 2, 2, 1},
         {"1", "2", "1", "completed"}},
        {"a throwing predicate ends the stream with its error",
         [](auto o) {
             return o.Where([](int v) {
                 // An exception inside an operator becomes the stream's error and ends it; the 4
                 // that follows is not delivered.
                 if (v == 3) throw std::runtime_error("bad predicate");
                 return true;
             });
         },
         {1, 2, 3, 4},
         {"1", "2", "error: bad predicate"}},
        {"a throwing selector ends the stream with its error",
         [](auto o) {
             return o.Select([](int v) {
                 // The same rule for a selector: 1 has passed, 2 turns into the error, and 3 is
                 // dropped.
                 if (v == 2) throw std::runtime_error("bad selector");
                 return v;
             });
         },
         {1, 2, 3},
         {"1", "error: bad selector"}},
        {"operators chain",
         [](auto o) { return o.Skip(1).Where([](int v) { return v > 1; }).Take(2); },
         {5, 1, 2, 3, 4},
         {"2", "3", "completed"}},
    };
    // Each case gets a fresh source, and Take empties the journal, so no case sees another's
    // entries.
    for (auto& c : cases) {
        Subject<int> source;
        Subscription s = Record(c.chain(source), journal);
        for (int v : c.input) source.OnNext(v);
        source.OnCompleted();
        EXPECT_EQ(Take(), c.expected) << c.name;
        // This holds for each way of ending: source completion, early completion by First or Take,
        // and error.
        EXPECT_TRUE(s.isDisposed()) << c.name;
    }
}

TEST_F(OperatorTest, EndingOrDisposingAChainLetsGoOfTheSource) {
    ReactiveProperty<int> p(5);
    // The stream therefore ends while Subscribe is still running, and the property must be
    // released even then.
    Subscription first = Record<int>(p.First(), journal);  // the current value passes at subscription
    EXPECT_TRUE(first.isDisposed());
    EXPECT_FALSE(p.HasObservers());

    Subscription chain = Record<int>(p.Where([](int v) { return v > 0; }).Select([](int v) { return v + 1; }), journal);
    EXPECT_TRUE(p.HasObservers());
    chain.Dispose();
    EXPECT_FALSE(p.HasObservers());
    p.SetValue(9);
    // The 6 is the current 5 passed through Where and Select at subscription. The 9 was set after
    // disposal and is absent.
    EXPECT_EQ(Take(), (Journal{"5", "completed", "6"}));
}

TEST_F(OperatorTest, SelectMayChangeTheType) {
    Subject<int> source;
    // The selector turns the int 3 into a string of three stars, so the recorder has to take
    // strings.
    Record<std::string>(source.Select([](int v) { return std::string(v, '*'); }), journal);
    source.OnNext(3);
    EXPECT_EQ(Take(), (Journal{"***"}));
}

TEST_F(OperatorTest, MergeInterleavesAndCompletesWithTheLastSource) {
    Subject<int> a, b;
    Subscription s = Record(Merge<int>(a, b), journal);
    a.OnNext(1);
    b.OnNext(2);
    // One finished source does not end the merged stream; the 3 from the other one still passes.
    a.OnCompleted();
    b.OnNext(3);
    EXPECT_FALSE(s.isDisposed());
    b.OnCompleted();
    EXPECT_EQ(Take(), (Journal{"1", "2", "3", "completed"}));
    EXPECT_TRUE(s.isDisposed());
}

TEST_F(OperatorTest, MergeEndsOnTheFirstErrorAndLetsGoOfEverySource) {
    Subject<int> a, b;
    Record(a.Merge(b), journal);
    a.OnError(std::make_exception_ptr(std::runtime_error("a failed")));
    // The error has already ended the merged stream, so this value goes nowhere.
    b.OnNext(1);
    EXPECT_EQ(Take(), (Journal{"error: a failed"}));
    EXPECT_FALSE(b.HasObservers());
}

TEST_F(OperatorTest, FromEventRegistersPerSubscription) {
    std::map<int, std::function<void(const int&)>> handlers;
    int nextToken = 1;
    // The first function registers a handler and returns a token; the second gets that token back
    // on disposal. Nothing is registered until someone subscribes, and each subscription gets a
    // handler of its own.
    auto stream = Observable<int>::FromEvent(
        [&](std::function<void(const int&)> h) {
            handlers[nextToken] = std::move(h);
            // The value before the increment is returned, which is the key just used to store the
            // handler.
            return nextToken++;
        },
        [&](int token) { handlers.erase(token); });
    auto raise = [&](int v) {
        // Iterating over a copy keeps the loop valid if a handler adds or removes entries.
        auto copy = handlers;
        for (auto& [token, h] : copy) h(v);
    };
    Subscription s1 = Record(stream, journal, "one:");
    Subscription s2 = Record(stream.Where([](int v) { return v > 1; }), journal, "two:");
    EXPECT_EQ(handlers.size(), 2u);
    raise(1);
    raise(2);
    s1.Dispose();
    // Disposing again must not disturb the other registration, so one handler remains.
    s1.Dispose();
    EXPECT_EQ(handlers.size(), 1u);
    raise(3);
    s2.Dispose();
    EXPECT_TRUE(handlers.empty());
    EXPECT_EQ(Take(), (Journal{"one:1", "one:2", "two:2", "two:3"}));
}

TEST_F(OperatorTest, SubscribeOverloads) {
    Subject<int> source;
    source.Subscribe([&](int v) { journal.push_back(Text(v)); }, [&] { journal.push_back("done"); });
    // The parameter of the second handler selects the overload: this one takes an error, the one
    // above takes none and is for completion. The source completes normally, so "never" must not
    // be written.
    source.Subscribe([&](int) {}, [&](const std::exception_ptr&) { journal.push_back("never"); });
    source.OnNext(1);
    source.OnCompleted();
    EXPECT_EQ(Take(), (Journal{"1", "done"}));
    // A default-constructed Observable has no source to subscribe to.
    EXPECT_THROW(Observable<int>().Subscribe([](int) {}), std::logic_error);
}

}  // namespace
