/*
 * Checks the sequence helpers on small vectors and lists, including empty sources and targets.
 */
#include "architecture/ecs/IEnumerableExtension.h"

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/architecture/ArchitectureFixture.h"

namespace architecturetests {
namespace {

using Tessaly::Core::IEnumerableExtension;
using Lines = std::vector<std::string>;

using IEnumerableExtensionTest = ArchitectureTest;

TEST_F(IEnumerableExtensionTest, ContainmentOfItems) {
    const std::vector<int> source{1, 2, 3};
    struct Case {
        std::vector<int> target;
        bool all, any;
    };
    // An empty target has nothing that could be missing, so "all" holds, and nothing that could be
    // found, so "any" does not. For {3, 4} the 3 is found and the 4 is not, which gives the
    // opposite pair.
    for (const Case& c :
         {Case{{}, true, false}, Case{{2, 3}, true, true}, Case{{3, 4}, false, true}, Case{{4}, false, false}}) {
        EXPECT_EQ(IEnumerableExtension::ContainsAllItems(source, c.target), c.all);
        EXPECT_EQ(IEnumerableExtension::ContainsAnyItems(source, c.target), c.any);
    }
    EXPECT_TRUE(IEnumerableExtension::ContainsAllItems(std::vector<int>{}, std::vector<int>{}));
}

TEST_F(IEnumerableExtensionTest, ARandomElementOfASequence) {
    // With one element the random pick has a single possible result.
    EXPECT_EQ(IEnumerableExtension::GetRandomElement(std::list<int>{7}), 7);
    // An empty source is both logged and thrown.
    EXPECT_THROW(IEnumerableExtension::GetRandomElement(std::list<int>{}), std::out_of_range);
    EXPECT_EQ(TakeLog(), Lines{"Error: Couldn't get random element. Source IEnumerable is empty."});
    std::vector<int> seen;
    IEnumerableExtension::ForEach(std::list<int>{4, 5}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{4, 5}));
}

}  // namespace
}  // namespace architecturetests
