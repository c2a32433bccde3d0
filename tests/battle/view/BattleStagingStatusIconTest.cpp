// The status icon strips over a subject: the display order and stack counts
// of the status strip, its cycling of two repeats per pair, pausing on a
// list with nothing to show, the wood arrow, and the grant strip's cycling
// and its stop through "end".

#include "battle/view/BattleStagingStatusIcon.h"
#include "battle/view/ObjectPool.h"

#include "ui/KitTest.h"
#include "ui/NamedColor.h"

#include "anim/AnimNode.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pair = SubjectStagingIconPair;
// Plays two icon strips, one showing pairs of icon and focus and one showing single icons, and
// checks their order, timing and pictures. The constants are the pairs the tests hand in; as text
// they read "3/1" for attack up and "4/2" for defence down. playIcon takes a list, drops
// duplicates and starts cycling, while watch steps frames and records when the shown entry or
// section changes. Painting is read from the animation node, either after playIcon or after a
// direct replaceIcon.
const Pair kAttackUp { kIconStatusUp, kFocusAttack };
const Pair kDefenceDown { kIconStatusDown, kFocusDefence };
const Pair kSpeedUp { kIconStatusUp, kFocusSpeed };
const Pair kFireGiven { kIconGivenUp, kFocusFire };
const Pair kWoodGiven { kIconGivenUp, kFocusWood };
const Pair kDarkReceived { kIconReceivedDown, kFocusDark };

// Fixture with one strip of each kind on the scene. The raw strip pointers are borrowed from the
// pools held below and are not for use after TearDown has let those go.
class BattleStagingStatusIconTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_statusPool = ObjectPool<BattleStagingStatusIcon>::create(0);
        m_grantPool = ObjectPool<BattleStagingStatusIconGrant>::create(0);
        status = m_statusPool->getObject();
        grant = m_grantPool->getObject();
        ASSERT_NE(status, nullptr);
        ASSERT_NE(grant, nullptr);
        scene->addChild(status);
        scene->addChild(grant);
    }
    void TearDown() override
    {
        m_statusPool = nullptr;
        m_grantPool = nullptr;
        KitTest::TearDown();
    }
    // Steps frames, noting each new (shown entry, section) and the frame it
    // began on.
    template <typename Strip, typename Show> std::vector<std::string> watch(Strip* strip, int frames, Show show)
    {
        std::vector<std::string> seen;
        std::string last;
        for (int frame = 0; frame < frames; ++frame) {
            // The step comes before the reading, so "@0" means the state after the first frame.
            step();
            // Entry and section are compared together. A section that merely repeats for the same
            // entry makes no new line, so two repeats appear as one long stretch.
            const std::string now = show(strip) + " " + strip->getCurrentSection();
            if (now != last)
                seen.push_back(now + " @" + std::to_string(frame));
            last = now;
        }
        return seen;
    }
    static std::string pairText(BattleStagingStatusIcon* strip)
    {
        const Pair pair = strip->getCurrent();
        return std::to_string(pair.first) + "/" + std::to_string(pair.second);
    }
    static std::string grantText(BattleStagingStatusIconGrant* strip) { return std::to_string(strip->getCurrent()); }

    BattleStagingStatusIcon* status { nullptr };
    BattleStagingStatusIconGrant* grant { nullptr };

private:
    engine::RefPtr<ObjectPool<BattleStagingStatusIcon>> m_statusPool;
    engine::RefPtr<ObjectPool<BattleStagingStatusIconGrant>> m_grantPool;
};

TEST_F(BattleStagingStatusIconTest, StackedPairsShowTheirCountAndEachPairRepeatsTwice)
{
    EXPECT_FALSE(status->isVisible());
    status->playIcon({ kAttackUp, kDefenceDown, kAttackUp });
    EXPECT_TRUE(status->isVisible());
    // The pair given twice is listed once, and the label carries its count of 2.
    EXPECT_EQ(status->getList(), (std::vector<Pair> { kAttackUp, kDefenceDown }));
    EXPECT_TRUE(status->getCountLabel()->isVisible());
    EXPECT_EQ(status->getCountLabel()->getString(), "2");
    EXPECT_EQ(status->getCountLabel()->getTextColor(), NamedColor::SKYBLUE_4B);
    // 10 frames of introduction at 30 fps, then repeats of 20: two per pair
    // (each new play starts a frame late).
    const std::vector<std::string> seen = watch(status, 20 + 4 * 40 + 10, pairText);
    EXPECT_EQ(seen,
        (std::vector<std::string> { "3/1 status_up @0", "3/1 status_up_repeat @20", "4/2 status_down_repeat @101",
            "3/1 status_up_repeat @182" }));
    EXPECT_FALSE(status->getCountLabel()->isVisible() && status->getCurrent() == kDefenceDown);

    // The order given does not matter; a first pair among them starts.
    status->playIcon({ kDarkReceived, kFireGiven, kSpeedUp, kAttackUp }, kFireGiven);
    // Pairs are sorted into a fixed order: attack before speed, then the given pair, then the
    // received one.
    EXPECT_EQ(status->getList(), (std::vector<Pair> { kAttackUp, kSpeedUp, kFireGiven, kDarkReceived }));
    // Starting at a chosen pair doesn't move it; it keeps its third place in the list.
    EXPECT_EQ(status->getCurrent(), kFireGiven);
    EXPECT_FALSE(status->getCountLabel()->isVisible());
    // The requested first pair is not in the list, so the strip starts with the first entry it
    // has.
    status->playIcon({ kDarkReceived }, { kIconStatusUp, kFocusNone });
    EXPECT_EQ(status->getCurrent(), kDarkReceived);
    EXPECT_EQ(status->getCountLabel()->getTextColor(), NamedColor::PINK_4B);
}

TEST_F(BattleStagingStatusIconTest, AListWithNothingToShowPausesAtTheNextSwitchAndStopHidesAtOnce)
{
    status->playIcon({ kAttackUp });
    step(30);
    // Neither pair has a place in the display order, so the list comes out empty.
    status->playIcon({ { kIconStatusUp, kFocusNone }, { kIconHate, kFocusAttack } });
    EXPECT_TRUE(status->getList().empty());
    step(90);
    // Emptying the list doesn't hide the strip. It plays on to its next switch and then pauses,
    // still visible.
    EXPECT_TRUE(status->isVisible());
    EXPECT_FALSE(status->getAnimNode()->isPlaying());

    status->playIcon({ kAttackUp });
    step(5);
    // Takes effect within the call, with no closing section, unlike the grant strip's stop.
    status->stopIcon();
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(status->getList().empty());
}

TEST_F(BattleStagingStatusIconTest, EachFocusPaintsItsOwnArrowAndSymbol)
{
    anim::AnimNode* node = status->getAnimNode();
    const std::string arrow = "StatusIconStatusUp_64x44.png";
    const std::string symbol = "StatusIconStatusUp_108x108.png";
    const std::string folder = "Flash/Battle/Effect/StatusIcon/";
    status->playIcon({ kFireGiven });
    EXPECT_EQ(node->getPartImage(arrow), folder + "Fire/Arrow.png");
    EXPECT_EQ(node->getPartImage(symbol), folder + "Fire/GivenSymbol.png");
    // Wood shows an arrow of its own, never the one shown before it.
    status->playIcon({ kWoodGiven });
    EXPECT_EQ(node->getPartImage(arrow), folder + "Wood/Arrow.png");
    EXPECT_EQ(node->getPartImage(symbol), folder + "Wood/GivenSymbol.png");
    status->playIcon({ kDefenceDown });
    EXPECT_EQ(node->getPartImage(arrow), folder + "Defence/Arrow.png");
    EXPECT_EQ(node->getPartImage(symbol), folder + "Defence/CutSymbol.png");
    status->playIcon({ kDarkReceived });
    EXPECT_EQ(node->getPartImage(symbol), folder + "Dark/ReceiveSymbol.png");
    status->playIcon({ { kIconStatusUp, kFocusHate } });
    EXPECT_TRUE(status->getList().empty()); // not in the display order
    // Paints a pair directly, past the list, and so reaches one that playIcon has just filtered
    // out. Its picture goes to the 100x100 part and not to the symbol part used above.
    status->replaceIcon(kIconStatusUp, kFocusHate);
    EXPECT_EQ(node->getPartImage("StatusIconStatusUp_100x100.png"), folder + "Hate/1.png");
    // The same pair again paints nothing.
    node->clearHistory();
    status->replaceIcon(kIconStatusUp, kFocusHate);
    EXPECT_TRUE(node->getHistory().empty());
}

TEST_F(BattleStagingStatusIconTest, TheGrantStripAlternatesAtEveryRepeatAfterItsFirstTwo)
{
    anim::AnimNode* node = grant->getAnimNode();
    // The ripple picture is already there after the fetch, before any icon is played.
    EXPECT_EQ(node->getPartImage("StatusIcon_512x512.png"), "Flash/General/Effect/Ripple/2.png");
    grant->playIcon({ kIconHate, kIconImmortal, kIconHate });
    // This list holds icons without a focus; here too the repeated one is dropped.
    EXPECT_EQ(grant->getList(), (std::vector<SubjectStagingIcon> { kIconHate, kIconImmortal }));
    EXPECT_EQ(node->getPartImage("StatusIcon_100x100.png"), "Flash/Battle/Effect/StatusIcon/Hate/1.png");
    const std::vector<std::string> seen = watch(grant, 20 + 4 * 40 + 10, grantText);
    // The first icon stays for two repeats, from 20 to 100. After that the icons switch at each
    // repeat, 40 steps plus the late frame: 100, 141, 182.
    EXPECT_EQ(seen,
        (std::vector<std::string> { "1 start @0", "1 repeat @20", "2 repeat @100", "1 repeat @141", "2 repeat @182" }));
    EXPECT_EQ(node->getPartImage("StatusIcon_100x100.png"), "Flash/Battle/Effect/StatusIcon/Immortal/1.png");

    // Stopping plays "end" first, then hides.
    grant->stopIcon();
    // Five frames in, the strip is still showing its closing section; it hides only once that has
    // run out.
    step(5);
    EXPECT_TRUE(grant->isVisible());
    EXPECT_EQ(grant->getCurrentSection(), "end");
    step(30);
    EXPECT_FALSE(grant->isVisible());
}

} // namespace
