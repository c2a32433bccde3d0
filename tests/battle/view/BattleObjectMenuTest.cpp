// The pause and speed buttons: who sees them, what a press sends, and that
// the speed picture follows the connection's change rather than the press.

#include "BattleRigTestEnv.h"

#include "battle/view/BattleObjectMenu.h"

#include "battle/engine/BattleRoom.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using battlerig::BattleRigTestEnv;

// Each test builds a room and a menu on it, with avatar 30 as the own player. What a press sends
// is read from the recorded bus, and the connection's answers are played by emitting events by
// hand.
class BattleObjectMenuTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        // Rooms of quest kind 0 are no raid.
        VariantMap constants = battlerig::generalConstants();
        // The two raid constants are added to the general ones, so a single call hands over the
        // whole set and the base's values stay defined.
        constants["DEF_QUEST_KIND_SPECIAL_EVENT_RAID"] = 5;
        constants["DEF_QUEST_FLG_RAID"] = 3;
        DefineUtil::getInstance()->setDefineContents(constants);
        // A pause press is expected on filter 2 and a speed press on filter 4, both with id 0,
        // which is why the tags below end in @2/0 and @4/0.
        bus.listen(2, 0, { "ActivePause" });
        bus.listen(4, 0, { "SpeedChange" });
    }
    void TearDown() override
    {
        // The room is let go before the base clears the autorelease pool and deletes the
        // singletons.
        m_room = nullptr;
        BattleRigTestEnv::TearDown();
    }
    // The own avatar is 30; the room's host and entrants as given.
    BattleObjectMenu* make(int host, const std::vector<std::uint32_t>& entrants, std::uint8_t speed = 0)
    {
        // Every call makes a new room and puts it in m_room, so room() means the room of the menu
        // made last.
        m_room = BattleRoom::create(VariantMap { { "host_id", host } });
        m_room->setEntrant(entrants);
        BattleObjectMenu* menu = BattleObjectMenu::create(m_room.get(), speed);
        if (menu == nullptr)
            return nullptr;
        const engine::Size visible = director()->getVisibleSize();
        const engine::Size size = menu->getContentSize();
        // Puts the menu into the upper right corner, its edges 10 points from the right and 5 from
        // the top, so that the touches land on visible buttons.
        menu->setPosition(
            engine::Vec2(visible.width - size.width * 0.5f - 10, visible.height - size.height * 0.5f - 5));
        scene->addChild(menu, 501);
        // Which buttons show is decided in this call from the room's host and entrants, so it must
        // come before a test looks at them.
        menu->setVisible();
        step();
        return menu;
    }
    BattleRoom* room() const { return m_room.get(); }

private:
    engine::RefPtr<BattleRoom> m_room;
};

TEST_F(BattleObjectMenuTest, AloneBothShowWithOthersOnlyTheHostSeesTheSpeed)
{
    BattleObjectMenu* alone = make(30, { 30 });
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(alone->getPause()->isVisible());
    EXPECT_TRUE(alone->getSpeedup()->isVisible());

    // The own avatar hosts with a second player present: pausing is gone, the speed remains.
    BattleObjectMenu* host = make(30, { 30, 31 });
    EXPECT_FALSE(host->getPause()->isVisible());
    EXPECT_TRUE(host->getSpeedup()->isVisible());

    // Same two players, but 31 hosts, so the own avatar is a guest and gets neither button.
    BattleObjectMenu* guest = make(31, { 30, 31 });
    EXPECT_FALSE(guest->getPause()->isVisible());
    EXPECT_FALSE(guest->getSpeedup()->isVisible());
    // The other player leaves: the battle goes on alone.
    room()->leaveEntrant(31);
    // The menu is asked to show itself again after the room has changed; only 30 is left, so both
    // buttons appear although 30 is not the host.
    guest->setVisible();
    EXPECT_TRUE(guest->getPause()->isVisible());
    EXPECT_TRUE(guest->getSpeedup()->isVisible());

    // While locked, a call to hide is ignored; it has to be repeated after unlocking to take
    // effect.
    guest->setLocked(true);
    guest->setVisible(false);
    EXPECT_TRUE(guest->isVisible());
    guest->setLocked(false);
    guest->setVisible(false);
    EXPECT_FALSE(guest->getPause()->isVisible());
    EXPECT_FALSE(guest->isVisible());
}

TEST_F(BattleObjectMenuTest, APressReleasedOnTheButtonSendsItsEventAndOneSlidOffOrHiddenSendsNothing)
{
    BattleObjectMenu* menu = make(30, { 30 });
    ASSERT_NE(menu, nullptr);
    BattleObjectMenuPause* pause = menu->getPause();
    // Kept as a point, so the same spot can still be tapped after the button has been hidden.
    const engine::Vec2 onPause = centreOf(pause);
    touchBegan(1, onPause);
    EXPECT_FLOAT_EQ(pause->getIcon()->getScale(), 1.1f);
    touchEnded(1, onPause);
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/General/ButtonSelect.ogg"));
    // One frame passes before the icon's scale is expected back at 1 and the event is looked for.
    step();
    EXPECT_FLOAT_EQ(pause->getIcon()->getScale(), 1.0f);
    EXPECT_EQ(bus.names(), (std::vector<std::string> { "ActivePause@2/0" }));

    // Slid off before the release.
    bus.clear();
    touchBegan(1, onPause);
    // The finger leaves before it lifts, so the press is dropped: the icon shrinks back and
    // nothing is sent.
    touchMoved(1, engine::Vec2(10, 10));
    touchEnded(1, engine::Vec2(10, 10));
    step();
    EXPECT_FLOAT_EQ(pause->getIcon()->getScale(), 1.0f);
    EXPECT_TRUE(bus.heard.empty());

    tap(centreOf(menu->getSpeedup()));
    EXPECT_EQ(bus.names(), (std::vector<std::string> { "SpeedChange@4/0" }));

    // Hidden, it hears nothing.
    bus.clear();
    pause->setVisible(false);
    tap(onPause);
    EXPECT_TRUE(bus.heard.empty());
}

TEST_F(BattleObjectMenuTest, TheSpeedPictureChangesWithTheConnectionsAnswerOnly)
{
    BattleObjectMenu* menu = make(30, { 30 });
    ASSERT_NE(menu, nullptr);
    BattleObjectMenuSpeedup* speed = menu->getSpeedup();
    EXPECT_EQ(speed->getIconPath(), "Parts/Battle/ButtonPlayback.png");
    tap(centreOf(speed));
    // The tap only asks for a change. The picture must stay until the answer arrives, because the
    // connection may leave the speed as it is.
    EXPECT_EQ(speed->getIconPath(), "Parts/Battle/ButtonPlayback.png");
    // Plays the connection's answer on filter 8, with the flag as a string and not as a number.
    BattleRootEmitter::getInstance()->emitListener(
        "ConnectBattleSpeedChange", VariantMap { { "speed_flg", std::string("1") } }, 8, 0);
    EXPECT_EQ(speed->getIconPath(), "Parts/Battle/ButtonDoublespeed.png");
    EXPECT_NE(speed->getIcon()->getTexture(), nullptr);
    // A peer's message: the picture shows what the controller makes of the
    // flag (normal speed unless it reads 1 after the cut to a byte).
    const std::pair<Variant, const char*> flags[] = { { Variant(), "Playback" }, { Variant("abc"), "Playback" },
        { Variant(-1), "Playback" }, { Variant(2), "Playback" }, { Variant(257), "Doublespeed" },
        { Variant("1"), "Doublespeed" }, { Variant(1.0), "Doublespeed" }, { Variant(VariantMap {}), "Playback" } };
    // 257 cut to a byte is 1 and means double speed, while -1 becomes 255 and means normal. The
    // picture still shows double speed when the loop starts, so the first case also proves that a
    // missing flag switches it back.
    for (const auto& [flag, look] : flags) {
        VariantMap payload;
        // An empty Variant stands for a payload that lacks the key altogether.
        if (!flag.isNone())
            payload["speed_flg"] = flag;
        BattleRootEmitter::getInstance()->emitListener("ConnectBattleSpeedChange", payload, 8, 0);
        EXPECT_EQ(speed->getIconPath(), std::string("Parts/Battle/Button") + look + ".png") << look;
    }
}

} // namespace
