// The partnered home's first-visit tour against the stand-in server: the
// talk points at the scout button, which the player taps through the
// dimming; the scout screen's four talks and its lifted back; the home again
// naming the other activities, and one report. A skip on either screen
// reports at once. The back keys wait for the tour.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerScoutData.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/screens/PartnerEntryTour.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerScoutScene.h"

#include "avatar/NpcMessageWindow.h"
#include "core/ServerResponse.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Walks the partner tour over the real home and scout screens and checks what is pointed at, when
// the back key answers and how many reports are posted. SetUp signs in a paired player, clears the
// tour flags and downloads the partner data, which the screens need before they open. home and
// shownRoot bring a screen up and hand it back, or null when it never shows, so callers assert on
// it. talkThrough then turns the lines while a probe built on floated, lit or pointedPart notes
// the parts. The request log is what proves a single report.
class PartnerEntryTourServerTest : public partnertest::PartnerServerTest {
protected:
    void SetUp() override
    {
        PartnerServerTest::SetUp();
        playAs(partnertest::kPaired);
        // Zero means no tour has been taken yet; with the tour's flag already set the home would
        // open plain and getTour() would be null.
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", 0 } }));
        // A fatal failure here keeps the test body from running, so a failed download shows up as
        // itself and not as a missing tour later on.
        ASSERT_EQ(run(PartnerDownloadConnect::create()), "s");
    }
    void TearDown() override
    {
        // The screens go first, while the texts their talks show still exist; the base class tears
        // down last, mirroring SetUp.
        clearScreens();
        TutorialTextManager::delInstance();
        PartnerServerTest::TearDown();
    }

    // Lifting is read from the global Z order alone: at kFloatZ or above the node counts as
    // lifted. Null gives false, so a part that was never built reads as not lifted.
    static bool floated(engine::Node* node) { return node && node->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ; }
    static HeaderTitle* titleOf(engine::Node* screen)
    {
        // The predicate accepts any header, so the first one found below the screen is taken;
        // without one the title is null, which backKeyWorks takes as false.
        auto* header = findBelow<HeaderEx>(screen, [](HeaderEx*) { return true; });
        return header ? header->getHeaderTitle() : nullptr;
    }
    static bool backKeyWorks(engine::Node* screen)
    {
        HeaderTitle* title = titleOf(screen);
        // getIsCallback() hands back a callable: the first use checks that one is set, the second
        // calls it for the answer. A missing title or an unset callback gives false, which lets
        // waitFor poll this while a screen is still being built.
        return title && title->getIsCallback() && title->getIsCallback()();
    }
    // Advances the talk to its end; the nodes lifted meanwhile, by the probe.
    template <class Tour, class Probe> static std::set<int> talkThrough(Tour* tour, const Probe& lifted)
    {
        std::set<int> seen;
        // The talk is read anew on each turn because nextMsg may end it. The cap of 60 keeps a
        // talk that never ends from hanging the test; the caller's check of the section then fails
        // instead.
        for (int i = 0; i < 60 && tour->getTalk(); ++i) {
            // The probe looks before the line is turned, so the first line is covered too. What is
            // lifted only after the last turn is not in the result, and callers check that
            // separately.
            lifted(seen);
            tour->getTalk()->nextMsg();
            step(2);
        }
        return seen;
    }
    template <class Screen> static Screen* shownRoot(const char* name)
    {
        Screen* screen = nullptr;
        // The wait's own result is dropped: each poll assigns the pointer afresh, so a timeout
        // leaves null for the caller to assert on.
        waitFor([&] {
            engine::Scene* running = runningScene();
            // A depth of 1 accepts the screen only as the root, not while something is stacked on
            // it. The name finds the child and the cast confirms its type.
            screen = running && engine::Director::getInstance()->getSceneStackDepth() == 1
                ? dynamic_cast<Screen*>(running->getChildByName(name))
                : nullptr;
            return screen != nullptr;
        });
        return screen;
    }
    static PartnerEntryScene* home(bool resume)
    {
        // A home may follow another home with the same child name, as at the end of the first
        // test; a lookup made too early could return the outgoing one.
        engine::Director::getInstance()->replaceRootScene(PartnerEntryScene::scene(resume));
        step(2); // the screen before goes
        PartnerEntryScene* screen = shownRoot<PartnerEntryScene>("PartnerEntryScene");
        // Only a home with a tour has a talk to wait for; a plain home is returned straight away.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        if (screen && screen->getTour()) {
            EXPECT_TRUE(waitFor([&] { return screen->getTour()->getTalk() != nullptr; })) << "the talk waits for its texts";
        }
        return screen;
    }
    static std::size_t reports() { return httpLog(TutorialEachUpdate::kPath).size(); }

    // The scout screen's parts its talks point at, in their order.
    static std::vector<engine::Node*> scoutParts(PartnerScoutScene* screen)
    {
        // The index in this list is also the section number the tests compare it with: 0 for the
        // guardian band up to 3 for the panel. Changing the order here breaks those comparisons.
        return { screen->getGuardianBand(), screen->getChildByTag(PartnerScoutScene::kPlacementTag),
            screen->getAdviceBand(), screen->getPanel() };
    }
    // Whether the dimming's cut-out is the node's box, around its centre.
    static bool lit(BubbleNodeLayer* overlay, engine::Node* node)
    {
        // The cast yields null when the dimming is not a clipping node, and a missing overlay ends
        // the same way, so both read as not lit.
        auto* clipping = overlay ? dynamic_cast<engine::ClippingNode*>(overlay->getDimming()) : nullptr;
        engine::Node* stencil = clipping ? clipping->getStencil() : nullptr;
        if (!node || !stencil || overlay->getDimMode() != BubbleNodeLayer::DimMode::Clipping)
            return false;
        // The two nodes have different parents, so the centre goes through world space into the
        // overlay's. For a node of 100 by 40 the point converted is (50, 20) in its own space.
        const engine::Vec2 centre = overlay->convertToNodeSpace(node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2)));
        // Sizes must match exactly, while the centre may be off by less than half a point, which
        // absorbs rounding in the conversion.
        return stencil->getContentSize() == node->getContentSize()
            && stencil->getPosition().distance(centre) < 0.5f;
    }
    // The part lit in the dimming or lifted above it, by its index; -1 for none.
    static int pointedPart(PartnerScoutScene* screen, PartnerScoutTour* tour)
    {
        const std::vector<engine::Node*> parts = scoutParts(screen);
        // The first match wins: were two parts pointed at together, only the lower index would be
        // returned.
        for (std::size_t at = 0; at < parts.size(); ++at)
            if (floated(parts[at]) || lit(tour->getOverlay(), parts[at]))
                return static_cast<int>(at);
        return -1;
    }
};

using Activity = PartnerEntryScene::Activity;

// Follows one unbroken visit: every screen change comes from pressing a button the tour has
// lifted, and the report count is read before and after the return to the home.
TEST_F(PartnerEntryTourServerTest, TheTourLeadsThroughTheScoutScreenBackToTheHomeAndReportsOnce)
{
    PartnerEntryScene* screen = home(false);
    ASSERT_TRUE(screen && screen->getTour());
    PartnerEntryTour* tour = screen->getTour();
    EXPECT_EQ(tour->getSection(), PartnerEntryTour::SectionDetail);
    EXPECT_FALSE(backKeyWorks(screen)) << "the back key waits for the tour";
    engine::Node* scout = screen->getActivity(Activity::Scout);
    // Collects into a set, so a button that stays lifted over several lines counts once.
    const std::set<int> pointed = talkThrough(tour, [&](std::set<int>& seen) {
        if (floated(scout))
            seen.insert(Activity::Scout);
    });
    EXPECT_EQ(pointed, (std::set<int> { Activity::Scout }));
    ASSERT_EQ(tour->getSection(), PartnerEntryTour::SectionScout);
    // The button must still be lifted after the talk has ended, since the player's next tap has to
    // reach it.
    EXPECT_TRUE(floated(scout));
    ASSERT_TRUE(tour->getFinger());
    EXPECT_TRUE(tour->getFinger()->isVisible());

    // The dimming keeps the other buttons out of reach; the lifted one leads on.
    press(screen->getActivity(Activity::Quest));
    step(2);
    // Comparing the pointer, not just the type, shows that the same home is still running and was
    // not rebuilt by the press on the dimmed button.
    EXPECT_EQ(childOf<PartnerEntryScene>(runningScene()), screen);
    press(scout);
    auto* scoutScreen = shownRoot<PartnerScoutScene>("PartnerScoutScene");
    ASSERT_TRUE(scoutScreen);
    // The tour and its talk arrive one after the other, so each gets its own wait; asking for the
    // talk first would go through a null tour.
    ASSERT_TRUE(waitFor([&] { return scoutScreen->getTour() != nullptr; })) << "the tour follows the scout's download";
    PartnerScoutTour* scoutTour = scoutScreen->getTour();
    ASSERT_TRUE(waitFor([&] { return scoutTour->getTalk() != nullptr; }));
    EXPECT_FALSE(backKeyWorks(scoutScreen));
    // Each of the four talks points at its part of the screen.
    std::set<int> scoutPointed;
    // The sets of the passes are merged, so it does not matter how the talks fall across them. The
    // loop also stops once the return section is reached.
    for (int talk = 0; talk < 4 && scoutTour->getSection() < PartnerScoutTour::SectionReturn; ++talk) {
        const std::set<int> seen = talkThrough(scoutTour, [&](std::set<int>& pointedAt) {
            if (const int part = pointedPart(scoutScreen, scoutTour); part >= 0)
                pointedAt.insert(part);
        });
        scoutPointed.insert(seen.begin(), seen.end());
    }
    EXPECT_EQ(scoutPointed, (std::set<int> { 0, 1, 2, 3 }));
    ASSERT_EQ(scoutTour->getSection(), PartnerScoutTour::SectionReturn);
    // The back key answers already in this section, before the tour is reported, because going
    // back is the step the player is asked to take.
    EXPECT_TRUE(backKeyWorks(scoutScreen));
    engine::Node* back = titleOf(scoutScreen)->getReturn();
    EXPECT_TRUE(floated(back));
    EXPECT_EQ(reports(), 0u) << "the scout's part reports nothing";
    press(back);

    PartnerEntryScene* again = shownRoot<PartnerEntryScene>("PartnerEntryScene");
    ASSERT_TRUE(again && again->getTour());
    EXPECT_TRUE(again->isResume());
    // The resumed home starts at the second part instead of repeating the talk that led to the
    // scout.
    EXPECT_EQ(again->getTour()->getSection(), PartnerEntryTour::SectionDetail2);
    ASSERT_TRUE(waitFor([&] { return again->getTour()->getTalk() != nullptr; }));
    const std::set<int> named = talkThrough(again->getTour(), [&](std::set<int>& seen) {
        // Scout is probed although it is not expected: the exact comparison below then fails if
        // the second part lifts it again.
        for (const auto activity : { Activity::Quest, Activity::Battle, Activity::Trade, Activity::Scout, Activity::Warehouse })
            if (floated(again->getActivity(activity)))
                seen.insert(activity);
    });
    EXPECT_EQ(named, (std::set<int> { Activity::Quest, Activity::Battle, Activity::Trade, Activity::Warehouse }));
    // Waiting for the back key marks the end of the tour; only after that are the report count and
    // the posted id read.
    ASSERT_TRUE(waitFor([&] { return backKeyWorks(again); }));
    EXPECT_EQ(reports(), 1u);
    // The fallback "?" can never equal a number, so a report without an id fails the comparison.
    EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEachUpdate::kPath), "each_id", "?"),
        std::to_string(PartnerEntryTour::tourId()));
    EXPECT_TRUE(PartnerEntryTour::isDone());
    EXPECT_FALSE(again->getTour()->getOverlay());
    EXPECT_TRUE(findBelow<engine::Label>(titleOf(again), [](engine::Label* label) {
        return label->getString() == "パートナーログ";
    })) << "the rebuilt header carries the partner log again";

    // Opens the home in the same resumed way as before; only the recorded flag differs now, so the
    // missing tour must come from it.
    PartnerEntryScene* later = home(true);
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->getTour()) << "once reported, the way back from the scout shows the plain home";
    EXPECT_TRUE(backKeyWorks(later));
}

// Skips during the first talk, before the scout button has become the next step.
TEST_F(PartnerEntryTourServerTest, ASkipOnTheHomeReportsAtOnceWithoutLiftingTheScoutButton)
{
    PartnerEntryScene* screen = home(false);
    ASSERT_TRUE(screen && screen->getTour());
    screen->getTour()->skip();
    // The second skip follows without a frame in between; the count of 1 further down shows that
    // it adds no report.
    screen->getTour()->skip();
    ASSERT_TRUE(waitFor([&] { return backKeyWorks(screen); }));
    EXPECT_EQ(reports(), 1u) << "one report";
    EXPECT_FALSE(floated(screen->getActivity(Activity::Scout)));
    EXPECT_FALSE(screen->getTour()->getOverlay());
}

// Each talk of the scout screen's tour by its pointing line: the line that
// shows the arrow, the part it points at, lit in the dimming (out of reach)
// or lifted above it; at the talk's end the dimming is whole again, nothing
// stays lifted and the next section plays. Then the lifted back alone, with
// the finger on it, and no report yet.
TEST_F(PartnerEntryTourServerTest, TheScoutTourPointsAtEachPartOnItsLineAndPutsItBack)
{
    // The scout screen is set as the root directly, so this test does not depend on the home's
    // part of the tour.
    engine::Director::getInstance()->replaceRootScene(PartnerScoutScene::scene(true, true));
    auto* screen = shownRoot<PartnerScoutScene>("PartnerScoutScene");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->getTour() && screen->getTour()->getTalk(); }));
    PartnerScoutTour* tour = screen->getTour();
    // One row for each section, in section order. The flag tells how the part is shown: true for a
    // cut-out in the dimming, false for lifted above it.
    const struct {
        const char* line;
        bool lit;
    } talks[] { { "これがスカウトに出るガーディアンだよ", true }, { "このボタンでガーディアンを配置できるよ", false },
        { "アドバイザーがヒントをくれるよ", true }, { "パートナーコインを投資してゴールを目指そう", false } };
    for (int section = 0; section < 4; ++section) {
        SCOPED_TRACE(talks[section].line);
        ASSERT_EQ(tour->getSection(), section);
        ASSERT_TRUE(waitFor([&] { return tour->getTalk() != nullptr; }));
        std::vector<std::string> pointingLines;
        // Leaves as soon as the section changes, so lines of the next talk are not counted to this
        // one; 20 turns bound a talk that gets stuck.
        for (int i = 0; i < 20 && tour->getSection() == section && tour->getTalk(); ++i) {
            const int part = pointedPart(screen, tour);
            EXPECT_EQ(part >= 0, tour->getArrow()->isVisible()) << "the arrow shows with its part";
            if (part >= 0) {
                pointingLines.push_back(tour->getTalk()->getLabel()->getString());
                EXPECT_EQ(part, section);
                // This check and the next one take opposite values, so a part must be shown in
                // exactly one of the two ways: for section 0, lit and not lifted; for section 1,
                // lifted and not lit.
                EXPECT_EQ(lit(tour->getOverlay(), scoutParts(screen)[static_cast<std::size_t>(section)]),
                    talks[section].lit);
                EXPECT_EQ(floated(scoutParts(screen)[static_cast<std::size_t>(section)]), !talks[section].lit);
            }
            tour->getTalk()->nextMsg();
            step(2);
        }
        // Comparing the whole list demands exactly one pointing line: a part shown a line too
        // early or too late would add a second entry.
        EXPECT_EQ(pointingLines, (std::vector<std::string> { talks[section].line }));
        engine::Node* part = scoutParts(screen)[static_cast<std::size_t>(section)];
        EXPECT_FALSE(floated(part) || lit(tour->getOverlay(), part)) << "put back at the talk's end";
    }
    EXPECT_EQ(tour->getOverlay()->getDimMode(), BubbleNodeLayer::DimMode::Normal) << "the dimming whole again";
    ASSERT_EQ(tour->getSection(), PartnerScoutTour::SectionReturn);
    EXPECT_TRUE(tour->isReturnAllowed());
    EXPECT_TRUE(floated(titleOf(screen)->getReturn()));
    EXPECT_TRUE(tour->getFinger()->isVisible());
    for (engine::Node* part : scoutParts(screen))
        EXPECT_FALSE(floated(part)) << "only the back is in reach";
    // Gives a stray report ten frames to appear before the count is taken.
    step(10);
    EXPECT_EQ(reports(), 0u);
}

// Opens the scout screen directly and skips there, so the change to the home comes from the skip
// and not from the back button.
TEST_F(PartnerEntryTourServerTest, ASkipOnTheScoutScreenReportsAndLeadsToThePlainHome)
{
    engine::Director::getInstance()->replaceRootScene(PartnerScoutScene::scene(true, true));
    auto* scout = shownRoot<PartnerScoutScene>("PartnerScoutScene");
    ASSERT_TRUE(scout);
    ASSERT_TRUE(waitFor([&] { return scout->getTour() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return scout->getTour()->getTalk() != nullptr; }));
    scout->getTour()->skip();
    scout->getTour()->skip();
    PartnerEntryScene* plain = nullptr;
    // Polls for the home by type alone, since it replaces the scout screen only some frames after
    // the skip.
    ASSERT_TRUE(waitFor([&] {
        plain = childOf<PartnerEntryScene>(runningScene());
        return plain != nullptr;
    }));
    EXPECT_EQ(reports(), 1u) << "one report";
    // Not resumed and without a tour: the skip leads to the ordinary home, not to the second part
    // of the talk.
    EXPECT_FALSE(plain->isResume());
    EXPECT_FALSE(plain->getTour());
    EXPECT_TRUE(backKeyWorks(plain));
}

} // namespace
