/*
 * Covers the small helpers around sequences, observable collections and time spans. Most tests
 * make plain calls and compare results and log lines; the last one starts coroutines and moves the
 * host's clock by hand, so no real time has to pass.
 */
#include <list>
#include <stdexcept>
#include <utility>

#include "architecture/ReactiveCollectionExtensions.h"
#include "architecture/TimeSpanExtension.h"
#include "architecture/ecs/IEnumerableExtension.h"
#include "platform/async/Task.h"
#include "tests/architecture/ArchitectureFixture.h"

namespace architecturetests {
namespace {

using namespace platform;
using Tessaly::Core::IEnumerableExtension;
using Lines = std::vector<std::string>;

using ExtensionsTest = ArchitectureTest;

TEST_F(ExtensionsTest, ContainmentOfItems) {
    const std::vector<int> source{1, 2, 3};
    struct Case {
        std::vector<int> target;
        bool all, any;
    };
    // An empty target is wholly contained but shares no item, hence true and false. With {3, 4}
    // the 3 is found and the 4 is not, so just the second answer is true.
    for (const Case& c :
         {Case{{}, true, false}, Case{{2, 3}, true, true}, Case{{3, 4}, false, true}, Case{{4}, false, false}}) {
        EXPECT_EQ(IEnumerableExtension::ContainsAllItems(source, c.target), c.all);
        EXPECT_EQ(IEnumerableExtension::ContainsAnyItems(source, c.target), c.any);
    }
    EXPECT_TRUE(IEnumerableExtension::ContainsAllItems(std::vector<int>{}, std::vector<int>{}));
}

TEST_F(ExtensionsTest, ARandomElementOfASequence) {
    // A single element makes the random choice predictable, and a list has no index operator, so
    // the helper must cope with plain iteration.
    EXPECT_EQ(IEnumerableExtension::GetRandomElement(std::list<int>{7}), 7);
    // The empty sequence both throws and logs; the next check reads the line.
    EXPECT_THROW(IEnumerableExtension::GetRandomElement(std::list<int>{}), std::out_of_range);
    EXPECT_EQ(TakeLog(), Lines{"Error: Couldn't get random element. Source IEnumerable is empty."});
    std::vector<int> seen;
    IEnumerableExtension::ForEach(std::list<int>{4, 5}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{4, 5}));
}

TEST_F(ExtensionsTest, PairsOfAnObservableCollection) {
    rx::ReactiveCollection<std::string> collection(std::vector<std::string>{"a", "b", "c"});
    Lines pairs;
    ReactiveCollectionExtensions::ForEachPair(
        collection, [&](const std::string& first, const std::string& second) { pairs.push_back(first + second); });
    // Two items meet once, the earlier one first: three items give 3 * 2 / 2 = 3 pairs.
    EXPECT_EQ(pairs, (Lines{"ab", "ac", "bc"}));

    // The count is read again at each step: items added during the walk are visited.
    Lines items;
    ReactiveCollectionExtensions::ForEach(collection, [&](const std::string& item) {
        items.push_back(item);
        if (item == "a") collection.Add("d");
    });
    EXPECT_EQ(items, (Lines{"a", "b", "c", "d"}));
}

// Nothing awaits the returned task, so the coroutine has to go on by itself. It keeps a reference
// to done, so the flag must live until the wait has ended.
Task<> WaitFor(TimeSpan span, bool& done) {
    co_await TimeSpanExtension::GetAwaiter(span);
    done = true;
}

TEST_F(ExtensionsTest, AwaitingATimeSpanWaitsThatLongAndOneTickWaitsAFrame) {
    bool tick = false;
    bool second = false;
    WaitFor(TimeSpan::FromTicks(1), tick);
    WaitFor(TimeSpan::FromSeconds(1), second);
    EXPECT_FALSE(tick);
    // One frame of half a second ends the one-tick wait and leaves the other with half a second,
    // which the next step uses up.
    host.Step(0.5);
    EXPECT_TRUE(tick);
    EXPECT_FALSE(second);
    host.Step(0.5);
    EXPECT_TRUE(second);
}

}  // namespace
}  // namespace architecturetests
