#include "core/Variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using namespace std::string_literals;

// Copies the map into an ordered one, so that comparisons ignore the iteration order. A failed
// emplace means that iteration produced the same key twice, which a size check might miss. The
// values must be integers.
std::map<std::string, int> contents(const VariantMap& map)
{
    std::map<std::string, int> out;
    for (const auto& [key, value] : map) {
        EXPECT_TRUE(out.emplace(key, value.getInt()).second) << "key listed twice: " << key;
    }
    return out;
}

// Gives the standard map the same form, so both sides of a comparison have one type.
std::map<std::string, int> contents(const std::unordered_map<std::string, int>& map)
{
    return { map.begin(), map.end() };
}

TEST(VariantMapTest, BasicOperations)
{
    VariantMap map;
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_EQ(map.find("a"), map.end());

    map["a"] = 1;
    map.insert({ "b", 2 });
    map.emplace("c", 3);
    EXPECT_TRUE(map.try_emplace("d", 4).second);
    // The three ways of adding treat an existing key differently: try_emplace and insert keep the
    // old value, and insert_or_assign replaces it. All report false because no entry was added.
    EXPECT_FALSE(map.try_emplace("d", 40).second);
    EXPECT_EQ(map.at("d").getInt(), 4);
    EXPECT_FALSE(map.insert_or_assign("d", 41).second);
    EXPECT_EQ(map.at("d").getInt(), 41);
    EXPECT_TRUE(map.insert_or_assign(std::string("e"), 5).second);
    EXPECT_FALSE(map.insert({ "a", 100 }).second);
    EXPECT_EQ(map["a"].getInt(), 1);

    // Five entries: a, b, c, d and e. The refused insertions must not have changed the count.
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map.count("a"), 1u);
    EXPECT_EQ(map.count("z"), 0u);
    // Lookups take a string view or a string as well as a literal.
    EXPECT_TRUE(map.contains(std::string_view("c")));
    EXPECT_TRUE(map.contains(std::string("c")));
    EXPECT_THROW(map.at("missing"), std::out_of_range);
    const VariantMap& constMap = map;
    EXPECT_THROW(constMap.at("missing"), std::out_of_range);
    EXPECT_EQ(constMap.find("b")->second.getInt(), 2);

    // Keys are unique, so the range holds one entry for a key that is present and none for a
    // missing one.
    auto range = map.equal_range("b");
    ASSERT_NE(range.first, range.second);
    EXPECT_EQ(range.first->first, "b");
    EXPECT_EQ(std::next(range.first), range.second);
    auto none = map.equal_range("zz");
    EXPECT_EQ(none.first, none.second);

    EXPECT_EQ(map.erase("b"), 1u);
    EXPECT_EQ(map.erase("b"), 0u);
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(contents(map), (std::map<std::string, int> { { "a", 1 }, { "c", 3 }, { "d", 41 }, { "e", 5 } }));

    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
    // A cleared map must be ready for use again, not just empty.
    map["again"] = 1;
    EXPECT_EQ(map.size(), 1u);
}

TEST(VariantMapTest, WorksWithStandardAlgorithmsAndIteratorKinds)
{
    VariantMap map { { "a", 1 }, { "b", 2 }, { "c", 3 } };
    map.insert(std::make_pair("d", 4));
    // Key and value are built in place from separate argument lists, the form generic code uses
    // with the standard maps.
    map.emplace(std::piecewise_construct, std::forward_as_tuple("e"), std::forward_as_tuple(5));
    const VariantMap& constMap = map;
    EXPECT_EQ(std::count_if(constMap.begin(), constMap.end(), [](const auto& entry) { return entry.second.getInt() > 2; }),
        3);
    // A plain iterator has to convert to a const one, and the two kinds must compare with each
    // other.
    VariantMap::const_iterator first = map.begin();
    EXPECT_TRUE(first == map.begin());
    EXPECT_TRUE(map.cbegin() == constMap.begin());
    EXPECT_EQ(std::distance(map.begin(), map.end()), 5);
    std::vector<std::pair<std::string, Variant>> copied(map.begin(), map.end());
    EXPECT_EQ(copied.size(), 5u);
    // Values can be replaced during iteration. Here each entry takes its own key as text, which
    // also changes the type it held.
    for (auto& [key, value] : map) {
        value = Variant(key);
    }
    EXPECT_EQ(map.at("c").getString(), "c");
}

TEST(VariantMapTest, IteratesInInsertionOrderUntilErased)
{
    VariantMap map;
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) {
        // 37 and 100 share no factor, so the 100 keys are all different but out of numeric order:
        // k0, k37, k74, k11. An order by key or by number would be noticed.
        keys.push_back("k" + std::to_string((i * 37) % 100));
        map[keys.back()] = i;
    }
    std::vector<std::string> seen;
    for (const auto& entry : map) {
        seen.push_back(entry.first);
    }
    // Nothing was erased, and the order is promised just until then, because new entries may take
    // erased places.
    EXPECT_EQ(seen, keys);
}

TEST(VariantMapTest, KeysAreExactBytes)
{
    VariantMap map;
    map[""] = 1;
    // The s suffix keeps the zero byte inside the key. A map that stopped at it would merge this
    // key with a.
    map["a\0b"s] = 2;
    map["a"] = 3;
    map[std::string(1000, 'x')] = 4;
    map["キー"] = 5;
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at("").getInt(), 1);
    EXPECT_EQ(map.at("a\0b"s).getInt(), 2);
    EXPECT_EQ(map.at("a").getInt(), 3);
    EXPECT_EQ(map.at(std::string(1000, 'x')).getInt(), 4);
    EXPECT_EQ(map.at("キー").getInt(), 5);
    // Differs from a stored key only after the zero byte, so the comparison has to go over the
    // full length.
    EXPECT_FALSE(map.contains("a\0c"s));
}

// References and iterators survive any number of insertions (growing
// chunks and index), and erasing other entries.
TEST(VariantMapTest, ReferencesAndIteratorsStayValid)
{
    VariantMap map;
    // Raw addresses and iterators are taken before the map grows and compared afterwards. Moving
    // the entries to a larger block would break both.
    std::vector<Variant*> values;
    std::vector<VariantMap::iterator> iterators;
    for (int i = 0; i < 20; ++i) {
        auto [it, inserted] = map.try_emplace("first" + std::to_string(i), i);
        ASSERT_TRUE(inserted);
        values.push_back(&it->second);
        iterators.push_back(it);
    }
    for (int i = 0; i < 20000; ++i) {
        map["more" + std::to_string(i)] = i;
        if (i % 3 == 0) {
            // Each third step removes a key added at or before it: step 0 takes more0, step 3
            // takes more1, step 6 takes more3. In all 6,667 entries go, so places are freed and
            // refilled while the first 20 have to stay put.
            map.erase("more" + std::to_string(i / 2));
        }
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(values[i]->getInt(), i);
        EXPECT_EQ(&iterators[i]->second, values[i]);
        EXPECT_EQ(iterators[i]->first, "first" + std::to_string(i));
        EXPECT_EQ(&map.at("first" + std::to_string(i)), values[i]);
    }

    // The classic pattern: a reference into the map, then more insertions.
    VariantMap params;
    // The child map lives inside a value of params. Growing params must not move it, or the
    // reference would dangle on the next turn of the loop.
    VariantMap& child = params["child"].setMap();
    for (int i = 0; i < 100; ++i) {
        params["p" + std::to_string(i)] = i;
        child["c" + std::to_string(i)] = i;
    }
    EXPECT_EQ(params.at("child").getMap().size(), 100u);
}

TEST(VariantMapTest, EraseWhileIterating)
{
    VariantMap map;
    for (int i = 0; i < 1000; ++i) {
        map["k" + std::to_string(i)] = i;
    }
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.getInt() % 2 == 0) {
            // Erasing returns the iterator to the next entry, so this branch must not step on as
            // well, or it would skip one.
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    EXPECT_EQ(map.size(), 500u);
    for (const auto& [key, value] : map) {
        EXPECT_EQ(value.getInt() % 2, 1) << key;
    }
    // Erased places are reused.
    for (int i = 0; i < 1000; i += 2) {
        map["k" + std::to_string(i)] = i;
    }
    EXPECT_EQ(map.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(map.at("k" + std::to_string(i)).getInt(), i);
    }
    // Range erase, and erasing everything.
    auto last = map.find("k500");
    // The range ends before k500, so that entry survives. How many go depends on where refilled
    // entries sit in the order, so just the survivor is checked.
    auto first = map.begin();
    map.erase(first, VariantMap::const_iterator(last));
    EXPECT_TRUE(map.contains("k500"));
    map.erase(map.begin(), map.end());
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
}

TEST(VariantMapTest, CopyMoveAndCompare)
{
    VariantMap original;
    for (int i = 0; i < 50; ++i) {
        // The values are maps themselves, so the test can tell a deep copy from a shared one.
        original["k" + std::to_string(i)] = VariantMap { { "inner", i } };
    }
    // Leaves 49 entries with a gap among them, which copying and moving have to handle.
    original.erase("k7");

    VariantMap copy = original;
    EXPECT_EQ(copy, original);
    // Changes the inner map of the copy alone. The original must still hold 1, so the two cannot
    // share inner maps.
    copy["k1"].getMapIf()->at("inner") = 100;
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.at("k1").getMap().at("inner").getInt(), 1);

    VariantMap moved = std::move(copy);
    EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): specified state
    EXPECT_EQ(moved.size(), 49u);

    VariantMap assigned;
    assigned["x"] = 1;
    assigned = original;
    EXPECT_EQ(assigned, original);
    assigned = std::move(moved);
    // The 100 written into the copy has now passed through two moves.
    EXPECT_EQ(assigned.at("k1").getMap().at("inner").getInt(), 100);

    // Another name for the same map, so the two assignments that follow are onto itself. Both must
    // keep all 49 entries; releasing the old contents before taking the new ones would lose them.
    VariantMap& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.size(), 49u);
    assigned = std::move(self);
    EXPECT_EQ(assigned.size(), 49u);

    // Equal whatever the order.
    VariantMap a { { "x", 1 }, { "y", 2 } };
    VariantMap b { { "y", 2 }, { "x", 1 } };
    EXPECT_EQ(a, b);
    // First the maps differ in one value, then, after the erase, in size. Equality has to notice
    // both.
    b["y"] = 3;
    EXPECT_NE(a, b);
    b.erase("y");
    EXPECT_NE(a, b);

    // An initializer list keeps the first of two equal keys, as
    // std::unordered_map does.
    VariantMap twice { { "k", 1 }, { "k", 2 } };
    EXPECT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice.at("k").getInt(), 1);

    VariantMap swappedA { { "a", 1 } };
    VariantMap swappedB;
    swap(swappedA, swappedB);
    EXPECT_TRUE(swappedA.empty());
    EXPECT_EQ(swappedB.size(), 1u);
}

TEST(VariantMapTest, ReserveAndRangeInsert)
{
    VariantMap map;
    map.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        map["k" + std::to_string(i)] = i;
    }
    map.reserve(10); // never shrinks
    map.reserve(5000);
    EXPECT_EQ(map.size(), 1000u);
    std::vector<std::pair<std::string, Variant>> entries { { "a", 1 }, { "b", 2 } };
    VariantMap fromRange(entries.begin(), entries.end());
    EXPECT_EQ(fromRange.size(), 2u);
    // The thousand k names do not clash with a and b, which gives 1,002 entries. The iterators
    // come from another map, so the entries are copied and the source keeps its own.
    fromRange.insert(map.begin(), map.end());
    EXPECT_EQ(fromRange.size(), 1002u);
}

// The same random operations on VariantMap and std::unordered_map give the
// same contents.
TEST(VariantMapTest, BehavesLikeUnorderedMap)
{
    // The fixed seed repeats the same sequence of operations on each run, so a failing step number
    // can be found again.
    std::mt19937 random(2026);
    VariantMap map;
    std::unordered_map<std::string, int> reference;
    for (int step = 0; step < 60000; ++step) {
        // With 700 possible keys over 60,000 steps a key comes up about 86 times, so operations
        // meet both present and missing keys.
        const std::string key = "key" + std::to_string(random() % 700);
        const int value = static_cast<int>(random() % 1000);
        // Writes and erasures by key have two of the twelve values each, so the map keeps filling
        // and emptying instead of settling at all 700 keys.
        switch (random() % 12) {
        case 0:
        case 1:
            map[key] = value;
            reference[key] = value;
            break;
        case 2:
            EXPECT_EQ(map.try_emplace(key, value).second, reference.try_emplace(key, value).second);
            break;
        case 3:
            EXPECT_EQ(map.insert_or_assign(key, value).second, reference.insert_or_assign(key, value).second);
            break;
        case 4:
        case 5:
            EXPECT_EQ(map.erase(key), reference.erase(key));
            break;
        case 6: {
            auto found = map.find(key);
            auto expected = reference.find(key);
            // Both maps must agree on whether the key exists before either iterator is used; the
            // assertion ends the test otherwise.
            ASSERT_EQ(found == map.end(), expected == reference.end()) << key;
            if (found != map.end()) {
                EXPECT_EQ(found->second.getInt(), expected->second);
                map.erase(found);
                reference.erase(expected);
            }
            break;
        }
        case 7:
            EXPECT_EQ(map.contains(key), reference.count(key) == 1);
            break;
        case 8:
            // A clear comes about once in 2,400 steps, some 25 times in the run, so the maps have
            // time to fill up in between.
            if (random() % 200 == 0) {
                map.clear();
                reference.clear();
            }
            break;
        case 9:
            if (random() % 50 == 0) {
                // Copying and moving back leaves the contents as they were but replaces all the
                // storage, and the run goes on with the new one.
                VariantMap copy(map);
                map = std::move(copy);
            }
            break;
        case 10:
            if (random() % 100 == 0) {
                map.reserve(map.size() + random() % 300);
            }
            break;
        default:
            EXPECT_EQ(map.emplace(key, value).second, reference.emplace(key, value).second);
            break;
        }
        ASSERT_EQ(map.size(), reference.size()) << step;
        // The sizes are compared at each step, and the full contents, which cost far more, at
        // every 500th.
        if (step % 500 == 0) {
            ASSERT_EQ(contents(map), contents(reference)) << step;
        }
    }
    EXPECT_EQ(contents(map), contents(reference));
}

// A map built whole behaves as one built by insertion, before and after it
// changes; a repeated or empty name refuses the build and leaves every value
// where it was.
TEST(VariantMapTest, AssignUnique)
{
    // A count of 0 checks that building from nothing still removes the old entry.
    for (const std::size_t count : { 0u, 1u, 5u, 8u, 9u, 16u, 100u }) {
        std::vector<std::string> keys;
        std::vector<std::string_view> names;
        std::vector<Variant> values;
        VariantMap inserted;
        for (std::size_t i = 0; i < count; ++i) {
            // Long and short names are mixed: every third is 27 characters or more, the others at
            // most three.
            keys.push_back(i % 3 == 0 ? "a long member name number " + std::to_string(i) : "k" + std::to_string(i));
            values.emplace_back(static_cast<int>(i));
            inserted[keys.back()] = static_cast<int>(i);
        }
        // The views point into the strings of keys, so they are taken after the last push_back.
        // Growing that vector could move the strings and leave the views dangling.
        names.assign(keys.begin(), keys.end());
        // The old entry must be gone afterwards: the build replaces the contents and does not add
        // to them.
        VariantMap map { { "old", 1 } };
        ASSERT_TRUE(map.assignUnique(names.data(), values.data(), count)) << count;
        EXPECT_EQ(map, inserted) << count;
        std::vector<std::string> order;
        for (const auto& [key, value] : map) {
            order.push_back(key);
        }
        // Iteration has to follow the order in which the names were passed.
        EXPECT_EQ(order, keys) << "the names' order";
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(map.at(keys[i]).getInt(), static_cast<int>(i)) << keys[i];
        }
        EXPECT_FALSE(map.contains("old"));

        // Grown past its own index, erased from, copied.
        for (int i = 0; i < 50; ++i) {
            map["more" + std::to_string(i)] = i;
            inserted["more" + std::to_string(i)] = i;
        }
        // Erases every second of the names the map was built with, so places from the whole build
        // are freed singly and the copy below is taken from a map with gaps.
        for (std::size_t i = 0; i < count; i += 2) {
            EXPECT_EQ(map.erase(keys[i]), 1u);
            inserted.erase(keys[i]);
        }
        EXPECT_EQ(contents(map), contents(inserted)) << count;
        const VariantMap copy = map;
        EXPECT_EQ(copy, inserted) << count;
    }

    // Keys of every length up to past the string's own buffer, in a map
    // with an index and one without: each key holds its name's bytes alone.
    for (const std::size_t count : { 7u, 20u }) {
        const std::string letters = "abcdefghijklmnopqrstuvwxyz";
        std::vector<std::string> keys;
        std::vector<Variant> values;
        for (std::size_t length = 1; length <= count; ++length) {
            // Takes the last letters of the alphabet: length 1 gives z, length 2 gives yz, length
            // 20 starts at g. All keys differ, and the value records the length for the checks
            // below.
            keys.push_back(letters.substr(26 - length));
            values.emplace_back(static_cast<int>(length));
        }
        const std::vector<std::string_view> names(keys.begin(), keys.end());
        VariantMap map;
        ASSERT_TRUE(map.assignUnique(names.data(), values.data(), count)) << count;
        std::vector<std::string> built;
        for (const auto& [key, value] : map) {
            built.push_back(key);
            EXPECT_EQ(key.size(), static_cast<std::size_t>(value.getInt())) << key;
            // The key must also work as a C string, so a zero byte has to follow its last
            // character.
            EXPECT_EQ(key.c_str()[key.size()], '\0') << key;
        }
        EXPECT_EQ(built, keys) << count;
        for (const std::string& key : keys) {
            EXPECT_EQ(map.at(key).getInt(), static_cast<int>(key.size())) << key;
        }
    }

    struct Refused {
        const char* what;
        std::vector<std::string_view> names;
    };
    const std::vector<std::string_view> many { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l" };
    // Copies the twelve names and overwrites one place, so each case has a single clash or gap.
    // With c at place 11, the repeat is of place 2.
    auto with = [&many](std::size_t at, std::string_view name) {
        std::vector<std::string_view> names = many;
        names[at] = name;
        return names;
    };
    // Each fault appears in a short list and in one of twelve names, since the two sizes are
    // checked for repeats in different ways.
    const Refused cases[] {
        { "repeated, few", { "a", "b", "a" } },
        { "repeated at once", { "a", "a" } },
        { "repeated, indexed", with(11, "c") },
        { "repeated first and last, indexed", with(11, "a") },
        { "empty, few", { "a", "" } },
        { "empty first", { "", "a" } },
        { "empty, indexed", with(10, "") },
    };
    for (const Refused& c : cases) {
        std::vector<Variant> values;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            // The texts are 47 characters long or more, and a value that had been moved out before
            // the refusal would differ from the saved copy.
            values.emplace_back("value " + std::string(40, 'x') + std::to_string(i));
        }
        const std::vector<Variant> before = values;
        VariantMap map { { "old", 1 } };
        EXPECT_FALSE(map.assignUnique(c.names.data(), values.data(), c.names.size())) << c.what;
        // A refused build still drops the old entry: the map ends up empty and does not return to
        // its former contents.
        EXPECT_TRUE(map.empty()) << c.what;
        EXPECT_EQ(values, before) << c.what;
    }
}

TEST(VariantMapTest, ManyKeys)
{
    VariantMap map;
    const int count = 200000;
    for (int i = 0; i < count; ++i) {
        map[std::to_string(i)] = i;
    }
    EXPECT_EQ(map.size(), static_cast<std::size_t>(count));
    // Looks at every seventh key to save time, and stops at the first mismatch instead of
    // reporting thousands.
    for (int i = 0; i < count; i += 7) {
        ASSERT_EQ(map.at(std::to_string(i)).getInt(), i);
    }
    EXPECT_FALSE(map.contains(std::to_string(count)));
}

// Maps of every size are built, freed and built again, on the thread that
// built them and on others: memory a freed map leaves behind serves the next
// maps whatever their sizes, and a map freed by a thread at its very end (after
// its own keeping of freed memory is gone) is given back, not lost. The
// sanitizer build sees any block reused beyond its size or after its reuse.
TEST(VariantMapTest, FreedMemoryServesLaterMapsOnAnyThread)
{
    // Builds the same contents twice, whole and by insertion, so that both ways of getting memory
    // are used and can be compared. The seed shifts the values, so a map from an earlier round
    // cannot pass for a later one.
    const auto build = [](std::size_t count, int seed) {
        std::vector<std::string> keys;
        std::vector<Variant> values;
        for (std::size_t i = 0; i < count; ++i) {
            keys.push_back("member_" + std::to_string(i));
            values.emplace_back(seed + static_cast<int>(i));
        }
        const std::vector<std::string_view> names(keys.begin(), keys.end());
        VariantMap whole;
        EXPECT_TRUE(whole.assignUnique(names.data(), values.data(), count));
        VariantMap grown;
        // Reserves half of what is needed, so the map has to grow beyond its reservation.
        grown.reserve(count / 2);
        for (std::size_t i = 0; i < count; ++i) {
            grown[keys[i]] = seed + static_cast<int>(i);
        }
        EXPECT_EQ(whole, grown);
        return VariantMap { { "whole", std::move(whole) }, { "grown", std::move(grown) } };
    };
    // An assertion in a lambda leaves the lambda alone, so a failure here ends this check and the
    // test goes on.
    const auto check = [](const VariantMap& pair, std::size_t count, int seed) {
        for (const char* part : { "whole", "grown" }) {
            const VariantMap& map = pair.at(part).getMap();
            ASSERT_EQ(map.size(), count) << part;
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(map.at("member_" + std::to_string(i)).getInt(), seed + static_cast<int>(i)) << part << i;
            }
        }
    };
    std::vector<VariantMap> built;
    for (std::size_t count = 0; count < 80; ++count) {
        built.push_back(build(count, 1));
    }
    std::vector<VariantMap> fromWorker;
    std::thread worker([&] {
        // Made first, so it is destroyed last, after the thread's kept memory.
        thread_local VariantMap lastHeld;
        // The worker frees maps that the main thread built. The main thread does not touch them
        // until the join.
        lastHeld.clear();
        // Freed here, built again here in the opposite order of sizes.
        built.clear();
        // The decrement inside the condition counts an unsigned value from 79 down to 0 without
        // wrapping. Entry i of fromWorker therefore has 79 - i members.
        for (std::size_t count = 80; count-- > 0;) {
            fromWorker.push_back(build(count, 2));
        }
        // This map stays alive until the thread ends and its thread-local objects are destroyed.
        lastHeld = build(40, 3);
    });
    // Must come before any use of built or fromWorker, which the worker changes without a lock.
    worker.join();
    // Built there, freed and built again here.
    for (std::size_t i = 0; i < fromWorker.size(); ++i) {
        check(fromWorker[i], 79 - i, 2);
    }
    fromWorker.clear();
    for (std::size_t count = 0; count < 80; ++count) {
        // The worker emptied the vector, so index and member count match again from 0.
        built.push_back(build(count, 4));
    }
    for (std::size_t count = 0; count < 80; ++count) {
        check(built[count], count, 4);
    }
}

// A map built whole, of any size, with its own number in a text long
// enough to live on the heap and an integer.
VariantMap numbered(std::size_t number)
{
    // Sizes run from 1 to 23 and follow from the number: 5000 leaves 9 when divided by 23, so that
    // map has 10 fields. holdsNumber repeats this formula, and the two must change together.
    const std::size_t count = 1 + number % 23;
    std::vector<std::string> keys;
    std::vector<Variant> values;
    for (std::size_t i = 0; i < count; ++i) {
        keys.push_back("field_" + std::to_string(i));
        // Even fields hold a text and odd ones the bare number, so a map carries its number in
        // both kinds of value.
        values.emplace_back(i % 2 == 0 ? Variant("record number " + std::to_string(number) + " of many")
                                        : Variant(static_cast<int>(number)));
    }
    const std::vector<std::string_view> names(keys.begin(), keys.end());
    VariantMap map;
    EXPECT_TRUE(map.assignUnique(names.data(), values.data(), count));
    return map;
}

// Works out the expected contents again from the number alone, so no second copy has to be kept.
// It returns a plain bool, which lets other threads collect the answer and leave the reporting to
// the main one.
bool holdsNumber(const VariantMap& map, std::size_t number)
{
    if (map.size() != 1 + number % 23) {
        return false;
    }
    for (std::size_t i = 0; i < map.size(); ++i) {
        const auto found = map.find("field_" + std::to_string(i));
        if (found == map.end()
            || found->second
                != (i % 2 == 0 ? Variant("record number " + std::to_string(number) + " of many")
                               : Variant(static_cast<int>(number)))) {
            return false;
        }
    }
    return true;
}

// The maps of an answer are built together and mostly freed together, but
// some are kept: those kept stay whole while their neighbours are freed, in
// any order, and their memory serves the maps built after them.
TEST(VariantMapTest, MapsKeptFromABuildOutliveTheirNeighbours)
{
    std::vector<VariantMap> maps;
    for (std::size_t i = 0; i < 3000; ++i) {
        maps.push_back(numbered(i));
    }
    std::mt19937 random(7);
    std::vector<std::size_t> order(maps.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::shuffle(order.begin(), order.end(), random);
    for (const std::size_t i : order) {
        // Keeps the numbers divisible by 97, which are 31 of the 3,000 from 0 to 2910. The rest
        // are cleared in shuffled order, so the kept maps lose their neighbours at unrelated
        // times.
        if (i % 97 != 0) {
            maps[i].clear();
        }
    }
    std::vector<VariantMap> later;
    for (std::size_t i = 0; i < 3000; ++i) {
        // Numbers from 5000 on do not occur among the first maps, so memory handed out twice would
        // show up as a wrong number in one of the two sets.
        later.push_back(numbered(i + 5000));
    }
    for (std::size_t i = 0; i < maps.size(); i += 97) {
        ASSERT_TRUE(holdsNumber(maps[i], i)) << i;
    }
    for (std::size_t i = 0; i < later.size(); ++i) {
        ASSERT_TRUE(holdsNumber(later[i], i + 5000)) << i;
    }
}

// Maps built on one thread are freed on two others at the same time while
// the first goes on building: each is whole until it is freed, and the
// memory of all of them goes back (the sanitizer builds see a race, a reuse
// too early, or memory lost).
TEST(VariantMapTest, MapsBuiltOnOneThreadAreFreedOnOthersAtOnce)
{
    constexpr std::size_t kRounds = 20;
    constexpr std::size_t kPerRound = 400;
    std::vector<std::vector<VariantMap>> halves[2];
    for (auto& half : halves) {
        // Sized before the threads start, so the outer vectors do not move while the builder fills
        // one round and the freers read another.
        half.resize(kRounds);
    }
    std::vector<VariantMap> keptByBuilder;
    // Counts the finished rounds. The release store and the acquire load make a round's maps
    // visible to the freers, and the builder does not touch that round again.
    std::atomic<std::size_t> built { 0 };
    std::thread builder([&] {
        for (std::size_t round = 0; round < kRounds; ++round) {
            for (std::size_t i = 0; i < kPerRound; ++i) {
                // Even numbers go to side 0 and odd ones to side 1, so each side gets 200 maps per
                // round.
                halves[i % 2][round].push_back(numbered(round * kPerRound + i));
            }
            built.store(round + 1, std::memory_order_release);
        }
        keptByBuilder.push_back(numbered(1));
    });
    std::thread freers[2];
    // Each thread writes its own element, and the main thread reads them after the joins, so no
    // lock is needed.
    bool whole[2] = { true, true };
    for (int side = 0; side < 2; ++side) {
        freers[side] = std::thread([&, side] {
            for (std::size_t round = 0; round < kRounds; ++round) {
                // Round r may be read once the counter has passed r: while it still equals r, that
                // round is being filled.
                while (built.load(std::memory_order_acquire) <= round) {
                    std::this_thread::yield();
                }
                std::vector<VariantMap>& maps = halves[side][round];
                for (std::size_t i = 0; i < maps.size(); ++i) {
                    // Undoes the split to find a map's number. In round 1 on side 1, index 3 gives
                    // 400 + 6 + 1 = 407, which the builder stored there at its i = 7.
                    whole[side] = whole[side] && holdsNumber(maps[i], round * kPerRound + 2 * i + side);
                }
                // Frees this round's maps while the builder is still making later ones and the
                // other side is freeing its own.
                maps.clear();
            }
        });
    }
    for (std::thread& freer : freers) {
        freer.join();
    }
    // All three threads have ended from here on, so the results can be read without
    // synchronisation.
    builder.join();
    EXPECT_TRUE(whole[0]);
    EXPECT_TRUE(whole[1]);
    EXPECT_TRUE(holdsNumber(keptByBuilder.front(), 1));
}

} // namespace
