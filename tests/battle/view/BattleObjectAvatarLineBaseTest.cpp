// The line marker's show and hide queue and the panels' stock actions.

#include "battle/view/BattleObjectAction.h"
#include "battle/view/BattleObjectAvatarLineBase.h"

#include "ui/KitTest.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The completions passed to the marker write to the inherited log, so its contents show which
// requests completed and in what order.
class BattleObjectAvatarLineBaseTest : public kittest::KitTest {
protected:
    BattleObjectAvatarLineBase* makeMarker()
    {
        BattleObjectAvatarLineBase* marker = BattleObjectAvatarLineBase::create(2);
        scene->addChild(marker);
        return marker;
    }
    std::function<void()> note(const std::string& text)
    {
        // The text is copied into the closure, because the completion may run in a later step,
        // when the argument no longer exists.
        return [this, text] { log.push_back(text); };
    }
};

TEST_F(BattleObjectAvatarLineBaseTest, BuiltHiddenWithItsMountAndStandingPoints)
{
    BattleObjectAvatarLineBase* marker = makeMarker();
    EXPECT_EQ(marker->getLine(), 2);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_FALSE(marker->getPlaying());
    const engine::Size mount = marker->getMount()->getContentSize();
    EXPECT_EQ(marker->getContentSize(), mount);
    EXPECT_EQ(marker->getMount()->getPosition(), engine::Vec2(mount.width / 2, mount.height / 2));
    // A new marker starts at scale 0, while one that has been hidden rests at 1.5, as the later
    // tests show.
    EXPECT_EQ(marker->getMount()->getScale(), 0.0f);

    marker->setPosition(100, 200);
    // The vanguard stands at (+33.5, +7.5) from the marker and the rearguard at (-37.5, -9.5),
    // here added to (100, 200).
    EXPECT_EQ(marker->getVanguardPos(), engine::Vec2(133.5f, 207.5f));
    EXPECT_EQ(marker->getRearguardPos(), engine::Vec2(62.5f, 190.5f));
    // getLayerPos takes the base point from its argument and not from the marker's position. True
    // selects the rearguard's offset, false the vanguard's.
    EXPECT_EQ(marker->getLayerPos(true, engine::Vec2(0, 0)), engine::Vec2(-37.5f, -9.5f));
    EXPECT_EQ(marker->getLayerPos(false, engine::Vec2(0, 0)), engine::Vec2(33.5f, 7.5f));
}

TEST_F(BattleObjectAvatarLineBaseTest, ShowingWhatIsAlreadyOnItsWayCompletesAtOnce)
{
    BattleObjectAvatarLineBase* marker = makeMarker();
    // Nothing is shown yet, so the completion runs inside the call, without a step.
    marker->playEnd(note("hidden already"));
    EXPECT_EQ(log, std::vector<std::string> { "hidden already" });

    marker->playStart(note("shown"));
    EXPECT_TRUE(marker->getPlaying());
    marker->playStart(note("again")); // on its way to being shown
    EXPECT_EQ(log.back(), "again");
    marker->playStart(nullptr); // an empty completion is fine
    step(20);
    // The first completion comes last: "again" was logged while the animation was still running,
    // and "shown" only when it ended.
    EXPECT_EQ(log.back(), "shown");
    EXPECT_FALSE(marker->getPlaying());
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getMount()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(marker->getMount()->getScale(), 1.0f);
}

TEST_F(BattleObjectAvatarLineBaseTest, OnlyTheLastRequestDuringAnAnimationRunsAfterIt)
{
    BattleObjectAvatarLineBase* marker = makeMarker();
    marker->playStart(note("shown"));
    marker->playEnd(note("first hide"));
    // There is room for one waiting request. The second hide replaces the first, whose completion
    // is dropped and never called.
    marker->playEnd(note("second hide"));
    step(20);
    // The show ended, then the second hide started.
    EXPECT_EQ(log, std::vector<std::string> { "shown" });
    // The show is over, yet the marker is still playing, because the waiting hide began as soon as
    // the show finished.
    EXPECT_TRUE(marker->getPlaying());
    step(20);
    EXPECT_EQ(log, (std::vector<std::string> { "shown", "second hide" }));
    EXPECT_FALSE(marker->isVisible());
    // Hiding enlarges the mount to 1.5 while it fades to 0.
    EXPECT_FLOAT_EQ(marker->getMount()->getScale(), 1.5f);
    EXPECT_EQ(marker->getMount()->getOpacity(), 0);
}

TEST_F(BattleObjectAvatarLineBaseTest, EndedAtOnceItFadesInFromTheHiddenPose)
{
    BattleObjectAvatarLineBase* marker = makeMarker();
    marker->playStart(nullptr);
    step(20);
    // No step follows: the marker takes the final pose of a normal hide within the call.
    marker->playEndImmediate();
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->getMount()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(marker->getMount()->getScale(), 1.5f);

    marker->playStart(note("shown"));
    // One step into the show, the mount is still between the hidden pose and the shown one, so the
    // scale is falling from 1.5 towards 1.
    step(1);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_LT(marker->getMount()->getOpacity(), 255);
    EXPECT_GT(marker->getMount()->getScale(), 1.0f);
    step(20);
    EXPECT_EQ(log, std::vector<std::string> { "shown" });
}

TEST_F(BattleObjectAvatarLineBaseTest, PanelActionsOpenCloseAndRemove)
{
    engine::Node* panel = engine::Node::create();
    // The last action detaches the panel from its parent. This reference keeps it alive so that
    // getParent() can still be called on it.
    engine::RefPtr<engine::Node> keep(panel);
    scene->addChild(panel);
    panel->setVisible(false);
    // The panel is flat in x only. Opening must bring both axes to 0.8, so y changes from 1 as
    // well.
    panel->setScale(0.0f, 1.0f);
    panel->runAction(BattleObjectAction::openAction(0.1f, 0.8f));
    step(1);
    // The panel becomes visible when the action starts, not when it ends, or the opening could not
    // be seen.
    EXPECT_TRUE(panel->isVisible());
    step(10);
    EXPECT_FLOAT_EQ(panel->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 0.8f);

    panel->runAction(BattleObjectAction::closeAction(0.1f, 0.5f));
    step(11);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getScaleX(), 0.0f);
    // Closing takes x to 0 but leaves y at the scale passed in, 0.5 here, and not at the 0.8 from
    // the opening.
    EXPECT_FLOAT_EQ(panel->getScaleY(), 0.5f);

    // The panel is already closed and hidden, and the action must still run to its end and remove
    // it.
    panel->runAction(BattleObjectAction::removeAfterCloseAction(0.1f, 1.0f));
    step(11);
    EXPECT_EQ(panel->getParent(), nullptr);
}

} // namespace
