// The unpartnered hub's first-visit tour against the stand-in server: the
// talk points at the three entries in turn (the sent requests in place of
// the search while one is pending), the picture popup follows and its close
// reports the tour; a skip reports at once. The back key waits for the
// report, and once it is stored the hub runs no tour.

#include "partner/PartnerServerTestEnv.h"

#include "partner/screens/PartnerHomeScenes.h"

#include "avatar/NpcMessageWindow.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The tour flag whose texts (the stand-in's fixture) point at the entries.
constexpr std::int32_t kTour = 8388608;

// Each test opens the hub, moves its guide along by calling it directly, and judges the result by
// the nodes' global z order, the popup on top and the log of posted requests. startTour builds on
// showHub and also waits for the talk, so a test can advance messages straight away. The tutorial
// record is shared state that outlives a hub: a stored tour means the next hub gets no guide.
class PartnerNotEntryTourServerTest : public partnertest::PartnerServerTest {
protected:
    void SetUp() override
    {
        PartnerServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral({ { "DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6", kTour } }));
    }
    void TearDown() override
    {
        // The screens go first, while the text manager they may still read exists; the base class
        // is torn down last.
        clearScreens();
        TutorialTextManager::delInstance();
        PartnerServerTest::TearDown();
    }

    static PartnerNotEntryScene* showHub()
    {
        engine::Director::getInstance()->replaceRootScene(PartnerNotEntryScene::scene());
        step(2);
        return childOf<PartnerNotEntryScene>(runningScene());
    }
    // EXPECT is used because ASSERT cannot return from a function with a result. Null means no hub
    // or no guide; a talk that never came is recorded as a failure but still returns the hub.
    static PartnerNotEntryScene* startTour()
    {
        PartnerNotEntryScene* hub = showHub();
        if (!hub || !hub->getTour())
            return nullptr;
        EXPECT_TRUE(hub->getTour()->getOverlay());
        EXPECT_TRUE(waitFor([&] { return hub->getTour()->getTalk() != nullptr; })) << "the talk waits for its texts";
        return hub;
    }
    static bool floated(engine::Node* node) { return node && node->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ; }
    // This presses the key, not just inspects it: the callback is fetched, tested for being set,
    // then called, and its own result is returned.
    static bool backKeyWorks(PartnerNotEntryScene* hub)
    {
        auto* header = findBelow<HeaderEx>(hub, [](HeaderEx*) { return true; });
        return header && header->getHeaderTitle() && header->getHeaderTitle()->getIsCallback()
            && header->getHeaderTitle()->getIsCallback()();
    }
};

TEST_F(PartnerNotEntryTourServerTest, TheTalkPointsAtTheThreeEntriesThenThePictureAndItsCloseReportsTheTour)
{
    for (const bool pending : { true, false }) {
        SCOPED_TRACE(pending ? "a sent request pending" : "none pending");
        // The first round ends with the tour stored, so without this reset the second round's hub
        // would have no guide.
        UserTutorialData::writeData({});
        PartnerNotEntryRequestData::getInstance()->setData(
            pending ? std::vector<BasePartnerNotEntryData::Data>(1) : std::vector<BasePartnerNotEntryData::Data> {});
        PartnerNotEntryScene* hub = startTour();
        ASSERT_TRUE(hub);
        HubTourGuide* tour = hub->getTour();
        EXPECT_FALSE(backKeyWorks(hub)) << "the back key waits for the tour";
        const auto top = pending ? PartnerNotEntryScene::RequestDelete : PartnerNotEntryScene::Search;
        std::set<int> pointed;
        // The bound of 60 ends the loop if the talk never closes. Entries are sampled before each
        // advance, so the first message counts too.
        for (int i = 0; i < 60 && tour->getTalk(); ++i) {
            for (const auto entry : { top, PartnerNotEntryScene::Stance, PartnerNotEntryScene::Solicitation })
                if (floated(hub->getEntry(entry)))
                    pointed.insert(entry);
            tour->getTalk()->nextMsg();
            step(2);
        }
        EXPECT_EQ(pointed, (std::set<int> { top, PartnerNotEntryScene::Stance, PartnerNotEntryScene::Solicitation }));
        ASSERT_TRUE(waitFor([] { return topPopup<PartnerNotEntryTutorialPopup>() != nullptr; }));
        EXPECT_FALSE(tour->getOverlay());
        // The log keeps growing over both rounds, so the second already holds the first one's
        // report; only the difference from this count is meaningful.
        const std::size_t reports = httpLog(TutorialEachUpdate::kPath).size();
        step(3);
        EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), reports) << "the report waits for the picture's close";

        topPopup<PartnerNotEntryTutorialPopup>()->callbackClose(nullptr);
        ASSERT_TRUE(waitFor([&] { return httpLog(TutorialEachUpdate::kPath).size() == reports + 1; }));
        // A posted report is not yet a stored one, so the key gets its own wait after the request
        // shows up in the log.
        ASSERT_TRUE(waitFor([&] { return backKeyWorks(hub); }));
        EXPECT_TRUE(PartnerNotEntryScene::tourDone());
        EXPECT_EQ(tour->getSection(), HubTourGuide::SectionEnd);
    }
    PartnerNotEntryScene* again = showHub();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->getTour()) << "once reported, no tour";
    EXPECT_TRUE(backKeyWorks(again));
}

TEST_F(PartnerNotEntryTourServerTest, ASkipReportsAtOnceWithoutThePicture)
{
    PartnerNotEntryScene* hub = startTour();
    ASSERT_TRUE(hub);
    hub->getTour()->sectionEnd();
    // The second call stands for a repeated skip and must not add a report; the count is read once
    // the key works again.
    hub->getTour()->sectionEnd();
    ASSERT_TRUE(waitFor([&] { return backKeyWorks(hub); }));
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u) << "one report";
    EXPECT_FALSE(topPopup<PartnerNotEntryTutorialPopup>());
    EXPECT_FALSE(hub->getTour()->getOverlay());
}

} // namespace
