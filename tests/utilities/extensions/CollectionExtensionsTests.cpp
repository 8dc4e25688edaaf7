/*
 * Checks the collection helpers: weighted and uniform random picks, stepping through enumerations,
 * list and grid operations, a stack with a size limit and a read-only view of a map. Where a
 * result depends on chance, the test scripts the numbers that Random will return, so the outcome
 * can be worked out by hand. The script is static state, and the enumeration helpers rely on the
 * entries registered by the fixture.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/FieldVisitor.h"
#include "tests/support/TestHost.h"
#include "utilities/extensions/CollectionExtensions.h"
#include "utilities/extensions/ExtendedStack.h"
#include "utilities/extensions/ReadOnlyDictionary.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

enum class Abc { A, B, C };
enum class One { Only };

struct Weighted : IWeighted {
    int w;
    explicit Weighted(int weight) : w(weight) {}
    int Weight() const override { return w; }
};

struct CollectionsTest : ::testing::Test {
    TestHost host;
    CollectionsTest() {
        // The registered entries and their order are what stepping and counting are checked
        // against.
        RegisterEnum<Abc>("Tests.Abc", {{Abc::A, "A"}, {Abc::B, "B"}, {Abc::C, "C"}});
        RegisterEnum<One>("Tests.One", {{One::Only, "Only"}});
    }
};

TEST_F(CollectionsTest, WeightedPickFollowsTheDraw) {
    std::vector<Weighted> items{Weighted(1), Weighted(0), Weighted(3)};
    struct Case {
        int draw;
        int expectedWeight;
    };
    // The weights 1, 0 and 3 add up to 4, so draws run from 0 to 3. Draw 0 falls on the first item
    // and draws 1 to 3 on the last. The item of weight 0 covers no draw and cannot be picked.
    for (auto [draw, expected] : std::vector<Case>{{0, 1}, {1, 3}, {2, 3}, {3, 3}}) {
        Random::ScriptInts({draw});
        EXPECT_EQ(WeightExtension::GetRandomWeight(items).Weight(), expected) << "draw " << draw;
    }
    // A total of 0 leaves nothing to draw from, so it fails in the same way as an empty list.
    std::vector<Weighted> none{Weighted(0)};
    EXPECT_THROW(WeightExtension::GetRandomWeight(none), std::out_of_range);
    std::vector<Weighted> empty;
    EXPECT_THROW(WeightExtension::GetRandomWeight(empty), std::out_of_range);
    Weighted array[] = {Weighted(2), Weighted(5)};
    Random::ScriptInts({2});
    EXPECT_EQ(WeightExtension::GetRandomWeight(array).Weight(), 5);

    // Totals that a 32-bit sum would wrap, and negative weights, are refused before any draw.
    std::vector<Weighted> huge{Weighted(INT_MAX), Weighted(1)};
    EXPECT_THROW(WeightExtension::GetRandomWeight(huge), std::overflow_error);
    std::vector<Weighted> negative{Weighted(3), Weighted(-1)};
    EXPECT_THROW(WeightExtension::GetRandomWeight(negative), std::invalid_argument);
    // The total is exactly INT_MAX, the largest accepted. The first item covers draws 0 to INT_MAX
    // - 2, so the highest draw, INT_MAX - 1, lands on the second.
    std::vector<Weighted> largest{Weighted(INT_MAX - 1), Weighted(1)};
    Random::ScriptInts({INT_MAX - 1});
    EXPECT_EQ(WeightExtension::GetRandomWeight(largest).Weight(), 1);
    Random::ClearScript();
}

TEST_F(CollectionsTest, RandomHelpers) {
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(IntExtension::RandomInRange(0), 0);
        int v = IntExtension::RandomInRange(2);
        EXPECT_TRUE(v >= 0 && v <= 2);
        EXPECT_TRUE(BoolExtension::RandomBool(1.5f));
        // The upper bound is inclusive, so INT_MAX is the edge case: adding 1 to it in an int
        // would overflow.
        EXPECT_GE(IntExtension::RandomInRange(INT_MAX), 0);
    }
    // The two draws are used in order by the two calls below: 0.0 counts as a hit for chance 0,
    // and 0.0001 does not.
    Random::ScriptFloats({0.0f, 0.0001f});
    EXPECT_TRUE(BoolExtension::RandomBool(0.0f));  // only an exact 0 draw
    EXPECT_FALSE(BoolExtension::RandomBool(0.0f));
}

TEST_F(CollectionsTest, EnumerationStepping) {
    EXPECT_EQ(EnumExtension<Abc>::Next(Abc::C), Abc::A);
    EXPECT_EQ(EnumExtension<Abc>::Prev(Abc::B), Abc::A);
    EXPECT_EQ(EnumExtension<Abc>::Prev(Abc::A), Abc::C);
    // A value that was not registered steps to the first entry instead of failing.
    EXPECT_EQ(EnumExtension<Abc>::Next(static_cast<Abc>(9)), Abc::A);
    EXPECT_EQ(EnumExtension<Abc>::EntriesCount(), 3);
    // Leaving out the sole entry empties the set of candidates, which writes the error line and
    // also throws.
    EXPECT_THROW(EnumExtension<One>::RandomFromWithExclude(One::Only), std::out_of_range);
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"Couldn't get random element. Source IEnumerable is empty."});
}

TEST_F(CollectionsTest, SequenceAndListOperations) {
    std::vector<int> source{1, 2, 3};
    // With nothing to look for, "all" holds and "any" does not.
    EXPECT_TRUE(IEnumerableExtension::ContainsAllItems(source, std::vector<int>{}));
    EXPECT_FALSE(IEnumerableExtension::ContainsAnyItems(source, std::vector<int>{}));
    EXPECT_TRUE(IEnumerableExtension::ContainsAllItems(source, std::vector<int>{3, 1}));
    EXPECT_EQ(IEnumerableExtension::GetRandomElement(std::vector<int>{7}), 7);

    std::vector<int> growing{1};
    std::vector<int> seen;
    // The loop checks the list's size again on each pass, so items added by the action are visited
    // too. The action takes its value by copy because push_back may move the vector's storage.
    IListExtension::ForEach(growing, [&](int v) {
        seen.push_back(v);
        if (growing.size() < 3) growing.push_back(v + 1);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    std::vector<int> shrinking{1, 2, 3, 4};
    seen.clear();
    IListExtension::ForEach(shrinking, [&](int v) {
        seen.push_back(v);
        // Erasing 2 moves 3 into the position just handled, so the loop goes on to 4.
        if (v == 2) std::erase(shrinking, 2);  // removing the current item skips the next one
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));

    std::vector<int> empty;
    // The removing pick is lenient with an empty list, giving a default value and a warning, while
    // GetLast throws.
    EXPECT_EQ(IListExtension::GetRandomAndRemove(empty), 0);
    EXPECT_EQ(host.log().Texts(LogType::Warning),
              std::vector<std::string>{"Trying to get random from empty collection!"});
    EXPECT_THROW(IListExtension::GetLast(empty), std::out_of_range);

    std::vector<int> shuffled{1, 2, 3, 4};
    // Three draws are enough for four items, since the last place is settled by then. The list
    // goes from 1 2 3 4 to 4 2 3 1, stays so when 2 is swapped with itself, and ends as 4 2 1 3.
    Random::ScriptInts({3, 1, 3});  // swaps (0,3), (1,1), (2,3)
    IListExtension::Shuffle(shuffled);
    EXPECT_EQ(shuffled, (std::vector<int>{4, 2, 1, 3}));

    std::vector<std::vector<int>> grid{{1, 2}, {3, 4}};
    // The first coordinate selects the inner list and the second the position in it, so (1, 0) is
    // 3 and not 2.
    EXPECT_EQ(TwoDimensionalArrayExtension::Get(grid, Int2(1, 0)), 3);
    EXPECT_THROW(TwoDimensionalArrayExtension::Get(grid, Int2(2, 0)), std::out_of_range);
    // One row without any cells: there is a row to choose but nothing in it.
    std::vector<std::vector<int>> flat{{}};
    EXPECT_THROW(TwoDimensionalArrayExtension::GetRandomElement(flat), std::out_of_range);
}

TEST(ExtendedStackTest, LimitsAndOrder) {
    ExtendedStack<int> stack(2);
    for (int i : {1, 2, 3}) stack.Push(i);
    // The array lists the top first. Pushing 3 onto a full stack drops 1, the oldest item.
    EXPECT_EQ(stack.ToArray(), (std::vector<int>{3, 2}));
    // Add works from the other end: 4 goes in at the bottom, and 3 is dropped from the top to keep
    // the limit of 2.
    stack.Add(4);
    EXPECT_EQ(stack.ToArray(), (std::vector<int>{2, 4}));
    // With a limit of 0, Push and Add keep nothing and do not complain, and Peek gives a default
    // value, but Pop and PushOverride throw.
    ExtendedStack<int> none(0);
    none.Push(1);
    none.Add(2);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Peek(), 0);
    EXPECT_THROW(none.Pop(), std::out_of_range);
    EXPECT_THROW(none.PushOverride(1), std::out_of_range);
    ExtendedStack<int> dupes;
    for (int i : {1, 2, 1, 3, 1}) dupes.Push(i);
    // Removes each match, wherever it lies, and keeps the order of the rest. The call without a
    // condition empties the stack.
    dupes.RemoweAll([](const int& v) { return v == 1; });
    EXPECT_EQ(dupes.ToArray(), (std::vector<int>{3, 2}));
    dupes.RemoweAll();
    EXPECT_EQ(dupes.Count(), 0);
}

TEST(ReadOnlyDictionaryTest, ViewsAndRefusesWrites) {
    std::map<std::string, int> map{{"a", 1}};
    ReadOnlyDictionary<std::string, int> view(map);
    // Added after the view was made and still visible through it, so the view refers to this map
    // rather than holding a copy. The map therefore has to outlive the view.
    map["b"] = 2;
    EXPECT_TRUE(view.ContainsKey("b"));
    EXPECT_EQ(view.Count(), 2);
    try {
        view.Add("c", 3);
        FAIL();
    } catch (const ReadOnlyException& e) {
        EXPECT_STREQ(e.what(), "This dictionary is read-only");
    }
    EXPECT_EQ(map.size(), 2u);
    EXPECT_THROW(view.Remove("a"), ReadOnlyException);
    EXPECT_THROW(view.Remove(std::pair<const std::string, int>("a", 1)), ReadOnlyException);
    EXPECT_THROW(view.Set("a", 5), ReadOnlyException);
    EXPECT_THROW(view.Clear(), ReadOnlyException);
    EXPECT_EQ(map, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // Both key and value have to match, so the right key with another value is not contained.
    EXPECT_TRUE(view.Contains({"b", 2}));
    EXPECT_FALSE(view.Contains({"b", 3}));

    std::vector<std::pair<std::string, int>> pairs(3);
    // Copying starts at slot 1 and leaves slot 0 as it was. Two entries just fit into three slots,
    // while starting at 2 would need a fourth.
    view.CopyTo(pairs, 1);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, int>>{{"", 0}, {"a", 1}, {"b", 2}}));
    EXPECT_THROW(view.CopyTo(pairs, 2), std::out_of_range);
    EXPECT_THROW(view.CopyTo(pairs, -1), std::out_of_range);
}

}  // namespace
