/*
 * Checks the change notifications of an observable list. A recorder subscribes to all five of its
 * event streams and writes them to one journal, so the tests can compare the kind, the index and
 * the order of the notifications for each change. The list itself is compared as one joined
 * string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/rx/ReactiveCollection.h"
#include "tests/platform/rx/RxTestSupport.h"

using namespace platform;
using namespace platform::rx;
using namespace platform::rx::testing;

namespace {

struct CollectionTest : RxTest {
    using Items = ReactiveCollection<std::string>;

    // Call this after filling the list: the items it starts with are not reported, and neither is
    // the starting count. The subscriptions write to the fixture's journal, so their handles need
    // not be kept.
    void Observe(Items& items) {
        items.ObserveAdd().Subscribe([this](const CollectionAddEvent<std::string>& e) {
            journal.push_back("add " + std::to_string(e.index) + " " + e.value);
        });
        items.ObserveRemove().Subscribe([this](const CollectionRemoveEvent<std::string>& e) {
            journal.push_back("remove " + std::to_string(e.index) + " " + e.value);
        });
        items.ObserveReplace().Subscribe([this](const CollectionReplaceEvent<std::string>& e) {
            journal.push_back("replace " + std::to_string(e.index) + " " + e.oldValue + "->" + e.newValue);
        });
        items.ObserveReset().Subscribe([this] { journal.push_back("reset"); });
        items.ObserveCountChanged().Subscribe([this](int n) { journal.push_back("count " + std::to_string(n)); });
    }
    // Joins the items without a separator, which is unambiguous here because the tests use
    // one-letter items.
    static std::string Contents(const Items& items) {
        std::string out;
        for (auto& s : items) out += s;
        return out;
    }
};

TEST_F(CollectionTest, EachChangeNotifiesAfterTheListHasChanged) {
    struct Case {
        const char* name;
        std::function<void(ReactiveCollection<std::string>&)> act;
        std::string contents;
        Journal expected;
    };
    // Each case starts from the list a, b. An add or remove is reported first and the new count
    // second; a replacement leaves the size alone and sends no count.
    std::vector<Case> cases = {
        {"Add appends", [](auto& c) { c.Add("c"); }, "abc", {"add 2 c", "count 3"}},
        {"Insert at the front", [](auto& c) { c.Insert(0, "z"); }, "zab", {"add 0 z", "count 3"}},
        {"Remove takes the first equal item",
         [](auto& c) { EXPECT_TRUE(c.Remove("b")); },
         "a",
         {"remove 1 b", "count 1"}},
        {"Remove of a missing item changes nothing", [](auto& c) { EXPECT_FALSE(c.Remove("q")); }, "ab", {}},
        {"RemoveAt", [](auto& c) { c.RemoveAt(0); }, "b", {"remove 0 a", "count 1"}},
        {"SetItem replaces, also with an equal value",
         [](auto& c) {
             c.SetItem(1, "x");
             // Writing the value that is already there still notifies, as "x->x".
             c.SetItem(1, "x");
         },
         "ax",
         {"replace 1 b->x", "replace 1 x->x"}},
        {"Clear resets, then the count", [](auto& c) { c.Clear(); }, "", {"reset", "count 0"}},
        {"Clear of an empty list resets only",
         [](auto& c) {
             c.Clear();
             // The count goes from 0 to 0 here, so only the reset is sent.
             c.Clear();
         },
         "",
         {"reset", "count 0", "reset"}},
    };
    for (auto& c : cases) {
        // A new list for each case keeps the changes and subscriptions of the previous one out.
        Items items({"a", "b"});
        Observe(items);
        c.act(items);
        EXPECT_EQ(Contents(items), c.contents) << c.name;
        EXPECT_EQ(Take(), c.expected) << c.name;
    }
}

TEST_F(CollectionTest, IndicesAreChecked) {
    Items items({"a", "b"});
    Observe(items);
    EXPECT_EQ(items[1], "b");
    EXPECT_THROW(items[2], std::out_of_range);
    // Negative indices are rejected as well, not wrapped round to the end.
    EXPECT_THROW(items[-1], std::out_of_range);
    EXPECT_THROW(items.RemoveAt(2), std::out_of_range);
    EXPECT_THROW(items.SetItem(2, "x"), std::out_of_range);
    // Insert accepts one position more than the other calls: with two items, 2 is valid and
    // appends, while 3 is out of range.
    EXPECT_THROW(items.Insert(3, "x"), std::out_of_range);
    // The message names both the index and the current size; the matcher compares it as a whole.
    EXPECT_THAT([&] { items.RemoveAt(5); }, ::testing::ThrowsMessage<std::out_of_range>(::testing::StrEq(
                                                "Index 5 is out of range for a collection of 2 items")));
    items.Insert(2, "c");
    EXPECT_EQ(Contents(items), "abc");
    // Only the valid insert left entries, so the rejected calls neither notified anyone nor
    // changed the list.
    EXPECT_EQ(Take(), (Journal{"add 2 c", "count 3"}));
}

}  // namespace
