// The own-player marker's plain and repeating modes.

#include "battle/view/BattleAvatarOwnIcon.h"

#include "ui/KitTest.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the own-player marker loops in its two modes, one that plays on without a break and
// one that rests after every five plays. The tests start the marker, end its loops by hand instead
// of waiting out their length, and read whether it is visible and playing. The rest itself runs on
// frames, so it has to be stepped through.
class BattleAvatarOwnIconTest : public kittest::KitTest {
protected:
    BattleAvatarOwnIcon* makeIcon()
    {
        BattleAvatarOwnIcon* icon = BattleAvatarOwnIcon::create();
        scene->addChild(icon);
        return icon;
    }
    // Ends "start" now, as its time would.
    static void endLoop(BattleAvatarOwnIcon* icon)
    {
        step();
        icon->getAnimNode()->endSectionNow();
    }
};

TEST_F(BattleAvatarOwnIconTest, StartedTwiceInTheSameModeItDoesNotRestart)
{
    BattleAvatarOwnIcon* icon = makeIcon();
    EXPECT_FALSE(icon->isVisible());
    icon->playStart(false);
    EXPECT_TRUE(icon->isVisible());
    step(5);
    // Clears what the first start recorded, so that a "play" or "pause" found later can only come
    // from the second one.
    icon->getAnimNode()->clearHistory();
    icon->playStart(false);
    step();
    for (const std::string& entry : icon->getAnimNode()->getHistory())
        EXPECT_FALSE(entry.rfind("play", 0) == 0 || entry == "pause") << entry;
    // The plain loop never rests.
    for (int i = 0; i < 8; ++i)
        endLoop(icon);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(icon->isPlaying());
}

TEST_F(BattleAvatarOwnIconTest, RepeatingModeRestsOneAndAQuarterSecondsAfterFivePlays)
{
    BattleAvatarOwnIcon* icon = makeIcon();
    icon->playStart(true);
    for (int i = 0; i < 4; ++i)
        endLoop(icon);
    EXPECT_TRUE(icon->isVisible());
    endLoop(icon); // the fifth
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(icon->isPlaying());
    // The rest lasts 1.25 s, or 75 frames: after 70 the marker is still hidden, and after 80 it is
    // back.
    step(70); // 1.17 s
    EXPECT_FALSE(icon->isVisible());
    step(10);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(icon->isPlaying());
}

TEST_F(BattleAvatarOwnIconTest, StartedWhileRestingItRestartsAtOnce)
{
    BattleAvatarOwnIcon* icon = makeIcon();
    icon->playStart(true);
    for (int i = 0; i < 5; ++i)
        endLoop(icon);
    ASSERT_FALSE(icon->isVisible());
    // The same call is ignored while the marker plays, but during a rest it must cut the rest
    // short.
    icon->playStart(true);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(icon->isPlaying());
    // Back to the plain loop: it never rests again.
    icon->playStart(false);
    EXPECT_FALSE(icon->getRepeatMode());
    for (int i = 0; i < 6; ++i)
        endLoop(icon);
    step(90);
    EXPECT_TRUE(icon->isVisible());
}

} // namespace
