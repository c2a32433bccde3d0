/*
 * Checks that the pack queue asks for its packs one by one in order, reports progress and ends
 * with either a finish or an error. A replaced loader answers inside the call, so start() has run
 * the whole queue, or stopped at a failure, by the time it returns and no frames are needed.
 * Callbacks write into the fixture's lists and counters, which the cases compare.
 */
#include "story/data/AdvPackQueue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Keys are the numbers 0 to count - 1 as text, so from ten packs on their text order differs from
// their numeric order.
VariantMap resources(int count)
{
    VariantMap data;
    for (int i = 0; i < count; ++i) {
        VariantMap entry;
        entry["resource_path"] = "img/adv/pack" + std::to_string(i) + ".zip";
        data[std::to_string(i)] = entry;
    }
    return data;
}

class AdvPackQueueTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The loader is shared by all queues and captures this fixture, so TearDown must replace
        // it before the fixture is gone. One of the two callbacks is called for each request,
        // chosen by whether the path is in failing.
        AdvPackQueue::setLoader([this](engine::Node*, const AdvPackQueue::Item& item, std::function<void()> loaded,
                                    std::function<void()> failed) {
            asked.push_back(item.second);
            if (failing.count(item.second)) {
                failed();
            } else {
                loaded();
            }
        });
        queue.setOnProgress([this](float value) { progress.push_back(value); });
        queue.setOnFinished([this]() { ++finished; });
        queue.setOnError([this]() { ++errors; });
    }
    void TearDown() override { AdvPackQueue::setLoader({}); }

    AdvPackQueue queue;
    std::vector<std::string> asked;
    std::set<std::string> failing;
    std::vector<float> progress;
    int finished = 0;
    int errors = 0;
};

TEST_F(AdvPackQueueTest, threePacksReportAThirdAndTwoThirdsBeforeTheEnd)
{
    queue.setResources(resources(3));
    queue.start(nullptr);
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f / 3);
    EXPECT_FLOAT_EQ(progress[1], 2.0f / 3);
    EXPECT_FLOAT_EQ(progress[2], 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"img/adv/pack0.zip", "img/adv/pack1.zip", "img/adv/pack2.zip"}));
}

TEST_F(AdvPackQueueTest, noPacksFinishesAtOnceAndEmptyPathsAreSkipped)
{
    VariantMap data = resources(1);
    VariantMap empty;
    empty["resource_path"] = "";
    // Entry 1 has an empty path and entry 2 isn't a map at all; both are dropped, which leaves the
    // one real pack.
    data["1"] = empty;
    data["2"] = Variant(5);
    queue.setResources(data);
    EXPECT_EQ(queue.getItems().size(), 1u);
    // Replaces the earlier list rather than adding to it. With nothing to load, start() still
    // reports full progress and finishes, without calling the loader.
    queue.setResources({});
    queue.start(nullptr);
    EXPECT_EQ(progress, (std::vector<float>{1}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(asked.empty());
}

// A narrow count would stop after the 128th pack and still report success.
TEST_F(AdvPackQueueTest, everyPackIsLoadedWhateverTheirNumber)
{
    queue.setResources(resources(300));
    queue.start(nullptr);
    EXPECT_EQ(asked.size(), 300u);
    EXPECT_EQ(queue.getFinishedCount(), 300u);
    EXPECT_EQ(finished, 1);
}

// A failed pack must not leave the screen waiting, nor skip the pack.
TEST_F(AdvPackQueueTest, aFailedPackReportsAnErrorAndARetryStartsAtIt)
{
    failing.insert("img/adv/pack129.zip");
    queue.setResources(resources(131));
    queue.start(nullptr);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(finished, 0);
    // Packs 0 to 128 came first, which also fixes numeric order: sorted as text, just 34 keys
    // would stand before "129".
    EXPECT_EQ(queue.getFinishedCount(), 129u);
    failing.clear();
    // Cleared so that the retry is seen alone: it asks for packs 129 and 130 and none of the 129
    // already loaded.
    asked.clear();
    queue.start(nullptr);
    EXPECT_EQ(asked.front(), "img/adv/pack129.zip");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(finished, 1);
}

} // namespace
