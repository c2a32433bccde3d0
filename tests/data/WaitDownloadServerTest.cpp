// The download progress screen against the stand-in server: the weighted
// gauge and its climb, the sections that block the end, the section models,
// and the tip cards with their flick rule.
#include "ui/WaitDownloadEx.h"

#include "DataFlowServerFixture.h"

#include "data/WaitDownloadModel.h"
#include "tutorial/data/UserTutorialData.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdio>

#include <string>
#include <vector>

namespace {

// Stands in for the real follow-ups of the screen: each override only writes a word into the log,
// so a test can check which callbacks ran, how often and in what order.
class TestDownloadScreen final : public WaitDownloadEx {
public:
    static TestDownloadScreen* create(const std::vector<WaitDownloadModel*>& models)
    {
        // autorelease gives up the reference from new, so callers must not delete the result. A
        // screen whose init fails never gets that far and is deleted here by hand.
        auto* screen = new TestDownloadScreen();
        if (screen->init(models)) {
            screen->autorelease();
            return screen;
        }
        delete screen;
        return nullptr;
    }
    void onNext() override { log.push_back("next"); }
    void onChipsPopEnd() override { log.push_back("chips"); }
    void onEnd() override { log.push_back("end"); }
    std::vector<std::string> log;
};

// The weight is a std::int8_t, so 127 is the largest that fits.
WaitDownloadModel* section(std::int8_t large)
{
    WaitDownloadModel* model = WaitDownloadModel::create();
    model->setLarge(large);
    return model;
}

} // namespace

class WaitDownloadServerTest : public datatest::DataFlowServerFixture {
protected:
    // A screen over sections of weights 30, 40 and 30, its tips received.
    // The player is past the beginning tutorial, so the general tips come.
    void open(bool wantTips = true)
    {
        // Written before the screen exists, because the choice of tips depends on it. The ASSERT
        // macros return from the enclosing function without a value, so this helper has to stay
        // void.
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_begin_flg", 240 } }));
        m_models = { section(30), section(40), section(30) };
        m_screen = TestDownloadScreen::create(m_models);
        ASSERT_NE(m_screen, nullptr);
        screen()->addChild(m_screen);
        // A test that expects no tips passes false, or this wait could never be met.
        ASSERT_TRUE(waitFor([&] { return !m_screen->log.empty() && (!wantTips || !m_screen->getTips().empty()); }));
        step(10);
    }
    // The gauge's climb over that many seconds of 1/60 s frames.
    float climb(float seconds)
    {
        // Measures the difference, not the position, so calls can follow one another. The cast
        // drops a part frame: 0.99 s gives 59 frames.
        const float before = m_screen->getShown();
        step(static_cast<int>(seconds * 60));
        return m_screen->getShown() - before;
    }

    // In the order given to the screen. Tests report progress through these pointers and read the
    // effect from the screen.
    std::vector<WaitDownloadModel*> m_models;
    TestDownloadScreen* m_screen { nullptr };
};

TEST_F(WaitDownloadServerTest, TheGaugeWeighsTheSectionsAndClimbsAtMostTenPercentASecond)
{
    open();
    // The three sections make 100 and the tip request adds a weight of 1.
    EXPECT_FLOAT_EQ(m_screen->getTotal(), 101);
    EXPECT_EQ(m_screen->log.front(), "next");
    EXPECT_GE(m_screen->getTipsModel()->getNowPercentage(), 1.0f);

    m_models[0]->setPercentage(1.0f, "");
    m_models[1]->setPercentage(1.0f, "");
    m_models[2]->setPercentage(0.5f, "");
    // Half of the last section counts 15 of its 30, and the finished tips add 1: 86 / 101, about
    // 0.851.
    EXPECT_NEAR(m_screen->getTarget(), (30 + 40 + 15 + 1) / 101.0f, 1e-6);
    // The two climbs add about 0.3 and stay well short of the 0.851 target, so it is the speed
    // limit that is measured here and not the arrival.
    EXPECT_NEAR(climb(1), 0.1f, 0.01f);
    EXPECT_NEAR(climb(2), 0.2f, 0.01f);
    const float shown = m_screen->getShown();
    // The fill grows by widening its texture rectangle, not by scaling.
    EXPECT_NEAR(m_screen->getGaugeFill()->getTextureRect().size.width, m_screen->getFullWidth() * shown, 0.01f);
    char text[32];
    // Repeats the label's format for comparison: a gauge at 0.3125 reads "31.25%".
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(shown * 100));
    EXPECT_EQ(m_screen->getPercentageLabel()->getString(), text);

    // All complete: the rest fills within a second, and the end follows 0.5 s later.
    m_models[2]->setPercentage(1.0f, "");
    // About 0.7 of the gauge is left, which would take some 7 s at a tenth a second. Once every
    // section is complete that limit no longer holds.
    step(60);
    EXPECT_FLOAT_EQ(m_screen->getShown(), 1.0f);
    EXPECT_TRUE(m_screen->isEndScheduled());
    EXPECT_EQ(std::count(m_screen->log.begin(), m_screen->log.end(), "end"), 0);
    step(35);
    EXPECT_EQ(std::count(m_screen->log.begin(), m_screen->log.end(), "end"), 1);
    // Two more seconds at a full gauge must not call the end again.
    step(120);
    EXPECT_EQ(std::count(m_screen->log.begin(), m_screen->log.end(), "end"), 1);
}

TEST_F(WaitDownloadServerTest, ASectionOnlyNearlyFinishedBlocksTheEnd)
{
    open();
    m_models[0]->setPercentage(1.0f, "");
    m_models[1]->setPercentage(1.0f, "");
    // A process report is held at 0.99 however high its value; only setPercentage completes a
    // section.
    m_models[2]->setPercentageProcess(1.0f, "");
    EXPECT_FLOAT_EQ(m_models[2]->getNowPercentage(), 0.99f);
    // Twelve seconds at a tenth a second would be enough for 1.2 gauges, so time is not what holds
    // it back. It rests at (30 + 40 + 29.7 + 1) / 101, about 0.997.
    step(60 * 12);
    EXPECT_FALSE(m_screen->allDone());
    EXPECT_FALSE(m_screen->isEndScheduled());
    EXPECT_LT(m_screen->getShown(), 1.0f);
    EXPECT_NEAR(m_screen->getShown(), m_screen->getTarget(), 1e-6);
    EXPECT_EQ(std::count(m_screen->log.begin(), m_screen->log.end(), "end"), 0);
}

TEST_F(WaitDownloadServerTest, SectionNamesReachTheCallbackAndProgressReportsClearThem)
{
    // No screen holds this model, so the RefPtr keeps it alive for the test.
    engine::RefPtr<WaitDownloadModel> model(WaitDownloadModel::create());
    EXPECT_EQ(model->getLarge(), 10);
    std::vector<std::string> heard;
    model->setOnSetSectionName([&](const std::string& name) { heard.push_back(name); });
    model->setSectionName("取得:a.png");
    model->setPercentage(0.25f, "");
    // Both changes are heard in order: the name that was set, then the one the progress report
    // leaves.
    EXPECT_EQ(heard, (std::vector<std::string> { "取得:a.png", "" }));
    EXPECT_FLOAT_EQ(model->getNowPercentage(), 0.25f);
    EXPECT_EQ(model->getSectionName(), "");
}

TEST_F(WaitDownloadServerTest, TheWaterfallModelReportsEachStepAndCompletesAtItsEnd)
{
    engine::RefPtr<WaitDownloadWaterfallModel> model(WaitDownloadWaterfallModel::create());
    screen()->addChild(model.get());
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        model->getWaterfall()->pushFunction(
            [&, raw = model.get()](WaterfallFunction::Done done) {
                // makeEndCallback returns a wrapped function, which is called at once. The inner
                // lambda copies raw and done, since it may outlast the call that made it.
                raw->makeEndCallback([&, raw, done] {
                    seen.push_back(raw->getNowPercentage());
                    done();
                })();
            },
            "step");
    }
    int finished = 0;
    model->setFinishCallback([&] { ++finished; });
    model->start();
    step(20);
    ASSERT_EQ(seen.size(), 4u);
    // Each step reads the share of steps finished before it, less 0.01: 0 / 4 - 0.01 for the first
    // and 3 / 4 - 0.01 = 0.74 for the last.
    EXPECT_NEAR(seen[0], -0.01f, 1e-6);
    EXPECT_NEAR(seen[3], 0.75f - 0.01f, 1e-6);
    EXPECT_EQ(finished, 1);
    // The 0.01 held back during the steps is given at the end.
    EXPECT_FLOAT_EQ(model->getNowPercentage(), 1.0f);
}

TEST_F(WaitDownloadServerTest, TipCardsSlideAndTheFlickRuleIgnoresOtherAnglesAndSlidesInProgress)
{
    open();
    const std::vector<WaitDownloadEx::TipsData>& tips = m_screen->getTips();
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_NE(m_screen->getChildByName("arrowForward"), nullptr);
    EXPECT_NE(m_screen->getChildByName("tipsFlick"), nullptr);
    // The first card counts as viewed without a flick.
    EXPECT_TRUE(tips[0].viewed);
    EXPECT_TRUE(tips[0].node->isVisible());
    EXPECT_NE(std::find(m_screen->log.begin(), m_screen->log.end(), "chips"), m_screen->log.end());

    struct Case {
        // Angles may lie outside one turn, so the table goes to both ends of the 16-bit range.
        std::int16_t angle;
        std::size_t index;
    };
    // Index after each flick, from card 0; each flick waits out its slide.
    const Case cases[] = { { 0, 0 }, { 180, 0 }, { 400, 1 }, { 90, 2 }, { 630, 1 }, { 270, 0 }, { -90, 2 },
        { 690, 1 }, { 331, 1 }, { 29, 1 }, { -32768, 1 }, { 32767, 1 }, { 150, 2 }, { 210, 1 } };
    // Angles are taken modulo 360. 400 is 40 and goes forward, 630 is 270 and goes back, and -90
    // is also 270, which wraps from card 0 to card 2. 150 still goes forward, 210 and 330 still go
    // back. 29, 180 and 331 do nothing, nor do the extremes: -32768 is 352 and 32767 is 7.
    for (const Case& c : cases) {
        m_screen->flickTips(c.angle);
        step(20);
        EXPECT_EQ(m_screen->getTipsIndex(), c.index) << c.angle;
        EXPECT_FALSE(m_screen->isSliding());
    }
    EXPECT_TRUE(tips[2].viewed);
    EXPECT_TRUE(tips[1].viewed);

    // A flick or an arrow during a slide is ignored.
    m_screen->slideTips(true);
    // The table left card 1 in front, so a single slide forward ends on card 2 and hides card 1.
    EXPECT_TRUE(m_screen->isSliding());
    m_screen->flickTips(270);
    m_screen->slideTips(true);
    step(20);
    EXPECT_EQ(m_screen->getTipsIndex(), 2u);
    EXPECT_TRUE(tips[2].node->isVisible());
    EXPECT_FALSE(tips[1].node->isVisible());
}

TEST_F(WaitDownloadServerTest, ASingleTipOfMessageAloneHasNoArrowsNoFlickAndNoDashes)
{
    // Set before open, which is what brings the screen to ask for its tips.
    scriptAnswer("tips/tips_data_download.php",
        R"({"code": 1, "tips_data_new": {"0": {"title": "", "message": "only", "img_id": 0, "info_id": 7, "kind": 1}}})");
    open();
    ASSERT_EQ(m_screen->getTips().size(), 1u);
    EXPECT_EQ(m_screen->getChildByName("arrowForward"), nullptr);
    EXPECT_EQ(m_screen->getChildByName("tipsFlick"), nullptr);
    // Counts the node itself and its whole subtree. A lambda declared with auto could not name
    // itself, hence the std::function.
    std::function<int(engine::Node*)> dashes = [&](engine::Node* node) {
        int found = node->getName() == "dash" ? 1 : 0;
        for (engine::Node* child : node->getChildren())
            found += dashes(child);
        return found;
    };
    EXPECT_EQ(dashes(m_screen->getTips()[0].node), 0);
    // One card: a slide has nowhere to go.
    m_screen->slideTips(true);
    EXPECT_FALSE(m_screen->isSliding());
}

TEST_F(WaitDownloadServerTest, AFailedTipRequestStillStartsTheWorkAndCountsAsDone)
{
    addFault(R"({"path": "tips/tips_data_download.php", "fault": "answer", "answer": {"code": 9}})");
    open(false);
    // The whole log is compared, so "chips" must be absent as well.
    EXPECT_EQ(m_screen->log, (std::vector<std::string> { "next" }));
    EXPECT_TRUE(m_screen->getTips().empty());
    // Left unfinished, the request's weight of 1 would hold the gauge at 100 / 101 and the end
    // would never come.
    EXPECT_FLOAT_EQ(m_screen->getTipsModel()->getNowPercentage(), 1.0f);
}
