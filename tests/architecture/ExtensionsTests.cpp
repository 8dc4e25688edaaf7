/*
 * Checks the walks over an observable collection and the awaiting of a time span. The walks finish
 * inside the call, so their results are compared directly, while the waits are coroutines that
 * raise a flag when the stepped frames let them resume.
 */
#include <utility>

#include "architecture/ReactiveCollectionExtensions.h"
#include "architecture/TimeSpanExtension.h"
#include "platform/async/Task.h"
#include "tests/architecture/ArchitectureFixture.h"

namespace architecturetests {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

using ExtensionsTest = ArchitectureTest;

TEST_F(ExtensionsTest, PairsOfAnObservableCollection) {
    rx::ReactiveCollection<std::string> collection(std::vector<std::string>{"a", "b", "c"});
    Lines pairs;
    // Each pair comes once, earlier item first: three items give 3 * 2 / 2 = 3 pairs, with no "aa"
    // or "ba".
    ReactiveCollectionExtensions::ForEachPair(
        collection, [&](const std::string& first, const std::string& second) { pairs.push_back(first + second); });
    EXPECT_EQ(pairs, (Lines{"ab", "ac", "bc"}));

    // The count is read again at each step: items added during the walk are visited.
    Lines items;
    ReactiveCollectionExtensions::ForEach(collection, [&](const std::string& item) {
        items.push_back(item);
        if (item == "a") collection.Add("d");
    });
    EXPECT_EQ(items, (Lines{"a", "b", "c", "d"}));
}

// The flag is held by reference across the wait, so it must outlive the coroutine.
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
    host.Step(0.5);
    EXPECT_TRUE(tick);
    EXPECT_FALSE(second);
    host.Step(0.5);
    EXPECT_TRUE(second);
}

}  // namespace
}  // namespace architecturetests
