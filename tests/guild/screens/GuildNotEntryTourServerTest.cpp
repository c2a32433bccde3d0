// The non-member home's first-visit tour against the stand-in server: the
// talk points at the four entries in turn (the pending request in place of
// the search while one waits), the picture popup follows, and its close
// reports the tour; a skip reports at once. The back key waits for the
// report.

#include "guild/GuildServerTestEnv.h"

#include "guild/screens/GuildNotEntryScene.h"

#include "avatar/NpcMessageWindow.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Plays the home's tour from its first message to its report, stepping the talk by hand and noting
// which entries are raised above the float layer's z order. The report is followed in two ways:
// the request log shows that it was sent, and the header's back-key gate opens once the home has
// finished with it. Tutorial texts are held in a singleton shared between tests, which the fixture
// drops after each one.
class GuildNotEntryTourServerTest : public guildtest::GuildServerTest {
protected:
    // Drops the text manager so that texts loaded by one test do not carry over into the next.
    void TearDown() override
    {
        TutorialTextManager::delInstance();
        GuildServerTest::TearDown();
    }

    // Returns null only when the home was not shown. The checks inside are EXPECT because ASSERT
    // needs a function returning void, so a talk that fails to appear is recorded and the home is
    // still returned.
    GuildNotEntryScene* startTour()
    {
        GuildNotEntryScene* home = show<GuildNotEntryScene>(GuildNotEntryScene::scene());
        if (!home)
            return nullptr;
        EXPECT_TRUE(home->getOverlay());
        EXPECT_TRUE(waitFor([&] { return home->getTalk() != nullptr; })) << "the talk waits for its texts";
        return home;
    }
    static bool floated(engine::Node* node) { return node && node->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ; }
    // The gate is a callable that may be unset, so it is tested before it is called. A missing
    // header, title or gate counts as a key that does not work.
    static bool backKeyWorks(GuildNotEntryScene* home)
    {
        auto* header = findBelow<HeaderEx>(home, [](HeaderEx*) { return true; });
        return header && header->getHeaderTitle() && header->getHeaderTitle()->getIsCallback()
            && header->getHeaderTitle()->getIsCallback()();
    }
};

TEST_F(GuildNotEntryTourServerTest, theTalkPointsAtTheFourEntriesThenThePictureAndItsCloseReportsTheTour)
{
    // A pending request: the second entry pointed at is the request's.
    GuildNotEntryRequestData::getInstance()->setData({ BaseGuildNotEntryData::Data {} });
    GuildNotEntryScene* home = startTour();
    ASSERT_TRUE(home);
    EXPECT_FALSE(backKeyWorks(home)) << "the back key waits for the tour";
    std::set<int> pointed;
    // The limit of 60 messages ends the loop even if the talk does not. Entries are sampled before
    // nextMsg, so the one raised by the opening message is counted too, and the set keeps an entry
    // raised over several messages once.
    for (int i = 0; i < 60 && home->getTalk(); ++i) {
        for (const auto entry : { GuildNotEntryScene::Form, GuildNotEntryScene::RequestDelete, GuildNotEntryScene::Stance,
                 GuildNotEntryScene::Solicitation })
            if (floated(home->getEntry(entry)))
                pointed.insert(entry);
        home->getTalk()->nextMsg();
        step(2);
    }
    EXPECT_EQ(pointed, (std::set<int> { GuildNotEntryScene::Form, GuildNotEntryScene::RequestDelete,
                           GuildNotEntryScene::Stance, GuildNotEntryScene::Solicitation }));
    ASSERT_TRUE(waitFor([] { return topPopup<GuildNotEntryTutorialPopup>() != nullptr; }));
    EXPECT_FALSE(home->getOverlay());
    EXPECT_TRUE(httpLog(TutorialEachUpdate::kPath).empty()) << "the report waits for the picture's close";

    topPopup<GuildNotEntryTutorialPopup>()->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return httpLog(TutorialEachUpdate::kPath).size() == 1; }));
    // The log can show the request before the home has handled its answer, so the tour's state is
    // read only after the back key works.
    ASSERT_TRUE(waitFor([&] { return backKeyWorks(home); }));
    EXPECT_TRUE(GuildNotEntryScene::tourDone());
    EXPECT_EQ(home->getSection(), GuildNotEntryScene::SectionEnd);

    GuildNotEntryScene* again = show<GuildNotEntryScene>(GuildNotEntryScene::scene());
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->getOverlay()) << "once reported, no tour";
}

TEST_F(GuildNotEntryTourServerTest, aSkipReportsAtOnceWithoutThePicture)
{
    GuildNotEntryScene* home = startTour();
    ASSERT_TRUE(home);
    home->sectionEnd();
    // A second end of the tour must not send a second report, which the count below checks.
    home->sectionEnd();
    ASSERT_TRUE(waitFor([&] { return backKeyWorks(home); }));
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u) << "one report";
    EXPECT_FALSE(topPopup<GuildNotEntryTutorialPopup>());
    EXPECT_FALSE(home->getOverlay());
}

} // namespace
