/*
 * Checks how values travel from a source to its subscribers, for subjects, commands and
 * properties. The focus is on what happens when a handler subscribes, disposes, emits or throws in
 * the middle of a delivery. Journal prefixes name the subscriber, so each expected list gives the
 * exact order of calls. Subjects and commands send only new values, while a property also hands
 * its current value to each new subscriber.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/rx/ReactiveCommand.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "tests/platform/rx/RxTestSupport.h"

using namespace platform;
using namespace platform::rx;
using namespace platform::rx::testing;

namespace {

using SubjectTest = RxTest;

TEST_F(SubjectTest, EmissionFollowsSubscriptionOrderOverTheListAsItWas) {
    Subject<int> subject;
    // Declared before the handler that captures them by reference; b gets its real subscription
    // before the first emission.
    Subscription b, late;
    subject.Subscribe([&](int v) {
        journal.push_back("a" + Text(v));
        if (v == 1) {
            b.Dispose();                                   // disposed during the emission: not called afterwards
            late = Record<int>(subject, journal, "late");  // subscribed during it: not called by it
        }
    });
    b = Record<int>(subject, journal, "b");
    Record<int>(subject, journal, "c");
    subject.OnNext(1);
    subject.OnNext(2);
    // During the 1, b is skipped although its turn had not yet come, and the newcomer has to wait.
    // It joins at the end of the list and so comes last for the 2.
    EXPECT_EQ(Take(), (Journal{"a1", "c1", "a2", "c2", "late2"}));
    EXPECT_TRUE(b.isDisposed());
}

TEST_F(SubjectTest, NestedEmissionReachesEveryoneBeforeTheOuterOneGoesOn) {
    Subject<int> subject;
    Record<int>(subject, journal, "a");
    subject.Subscribe([&](int v) {
        journal.push_back("b" + Text(v));
        if (v == 1) subject.OnNext(2);
    });
    Record<int>(subject, journal, "c");
    subject.OnNext(1);
    // The nested 2 runs through a, b and c before c gets the outer 1, so c sees the values in
    // reverse order.
    EXPECT_EQ(Take(), (Journal{"a1", "b1", "a2", "b2", "c2", "c1"}));
}

TEST_F(SubjectTest, SubscriberExceptionIsLoggedAndContained) {
    Subject<int> subject;
    Subscription failing = subject.Subscribe([](int v) {
        if (v == 1) throw std::runtime_error("handler broke");
    });
    Record<int>(subject, journal);
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(Take(), (Journal{"1", "2"}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"handler broke"}));
    // A throwing handler loses only that one call; its subscription stays and receives the 2.
    EXPECT_FALSE(failing.isDisposed());
}

TEST_F(SubjectTest, EndingReachesSubscribersOnceAndLateSubscribersAtOnce) {
    Subject<int> completed, failed;
    Subscription s = Record<int>(completed, journal, "c:");
    Record<int>(failed, journal, "f:");
    completed.OnCompleted();
    completed.OnCompleted();
    // Once a subject has ended, another completion or value is ignored.
    completed.OnNext(1);
    failed.OnError(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_TRUE(s.isDisposed());
    EXPECT_FALSE(completed.HasObservers());
    // The subject remembers how it ended, so a late subscriber gets the completion or the same
    // error at subscription.
    Record<int>(completed, journal, "late c:");
    Record<int>(failed, journal, "late f:");
    EXPECT_EQ(Take(), (Journal{"c:completed", "f:error: boom", "late c:completed", "late f:error: boom"}));
}

TEST_F(SubjectTest, ErrorWithoutHandlerIsLogged) {
    Subject<int> subject;
    subject.Subscribe([](int) {});
    // With no error handler on the subscription, the error goes to the log as an exception entry.
    subject.OnError(std::make_exception_ptr(std::runtime_error("nobody handles this")));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"nobody handles this"}));
}

TEST_F(SubjectTest, DestroyingTheSubjectEndsItsSubscriptionsSilently) {
    Observable<int> handle;
    Subscription s;
    {
        Subject<int> subject;
        // The handle outlives the subject, so it can still be used once the source is gone.
        handle = subject;
        s = Record(handle, journal);
    }
    EXPECT_TRUE(s.isDisposed());
    // Subscribing through the leftover handle yields an ended subscription, with no completion or
    // error recorded.
    EXPECT_TRUE(Record(handle, journal).isDisposed());
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(SubjectTest, CommandsNotifyCurrentSubscribersWithoutReplay) {
    ReactiveCommand<> signal;
    ReactiveCommand<float> payload;
    // Nobody is subscribed yet, so these two calls are lost: the journal later shows neither a
    // second signal nor 1.5.
    signal.Execute();
    payload.Execute(1.5f);
    signal.Subscribe([&] { journal.push_back("signal"); });
    Record<float>(payload, journal, "payload ");
    signal.Execute();
    payload.Execute(2.5f);
    EXPECT_EQ(Take(), (Journal{"signal", "payload 2.5"}));
}

using PropertyTest = RxTest;

TEST_F(PropertyTest, DeliversCurrentValueThenEachChange) {
    ReactiveProperty<int> p(3);
    Record<int>(p, journal);
    p.SetValue(3);
    p.SetValue(4);
    p.SetValue(4);
    p.SetValueAndForceNotify(4);
    // The 3 comes at subscription, the first 4 from the change and the second from the forced
    // call. Setting an equal value sends nothing.
    EXPECT_EQ(Take(), (Journal{"3", "4", "4"}));
    EXPECT_EQ(p.Value(), 4);
}

TEST_F(PropertyTest, ReentrantSetDeliversTheNewValueAndDropsTheSupersededOne) {
    ReactiveProperty<int> p(0);
    Record<int>(p, journal, "a");
    p.Subscribe([&](const int& v) {
        journal.push_back("b" + Text(v));
        if (v == 1) p.SetValue(2);
        journal.push_back("b still sees " + Text(v));
    });
    Record<int>(p, journal, "c");
    // Drops the entries for the initial 0, which each subscriber received on subscribing.
    Take();
    p.SetValue(1);
    // The nested set takes 2 to a, b and c, then the outer delivery stops, so c never gets the
    // outdated 1. The handler's reference still reads 1 after the property has moved to 2, so it
    // cannot point at the live value.
    EXPECT_EQ(Take(), (Journal{"a1", "b1", "a2", "b2", "b still sees 2", "c2", "b still sees 1"}));
}

TEST_F(PropertyTest, SubscriberAddedDuringDeliveryGetsTheCurrentValueOnly) {
    ReactiveProperty<int> p(0);
    p.Subscribe([&](int v) {
        if (v == 1) Record<int>(p, journal, "new");
    });
    Record<int>(p, journal, "old");
    Take();
    p.SetValue(1);
    p.SetValue(2);
    // The new subscriber gets 1 on subscribing and not again from the delivery in progress. It is
    // last in the list, so 2 reaches it after "old".
    EXPECT_EQ(Take(), (Journal{"new1", "old1", "old2", "new2"}));
}

TEST_F(PropertyTest, ReadOnlyViewSharesTheValue) {
    ReactiveProperty<std::string> p("a");
    IReadOnlyReactiveProperty<std::string> view = p;
    Record<std::string>(view.Where([](const std::string& s) { return s != "b"; }), journal);
    p.SetValue("b");
    p.SetValue("c");
    EXPECT_EQ(view.Value(), "c");
    EXPECT_EQ(Take(), (Journal{"a", "c"}));

    ReadOnlyReactiveProperty<int> empty;
    // A view created without a property has no value to read.
    EXPECT_THROW(empty.Value(), std::logic_error);
}

TEST_F(PropertyTest, SerializedValueWritesWithoutNotifying) {
    ReactiveProperty<int> p(1);
    Record<int>(p, journal);
    // This writes straight into the stored value, past the comparison and the notification in
    // SetValue.
    p.SerializedValue() = 7;
    EXPECT_EQ(p.Value(), 7);
    // The stored value is already 7, so this counts as no change and subscribers still know only
    // the 1.
    p.SetValue(7);
    EXPECT_EQ(Take(), (Journal{"1"}));
}

}  // namespace
