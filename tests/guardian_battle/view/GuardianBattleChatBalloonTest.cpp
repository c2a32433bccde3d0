/*
 * Checks the balloons that open beside a player's thumbnail when the player chats, sends a stamp
 * or shouts a skill. Each test feeds a line in through setComment() or through the character's
 * skill events and then inspects getLastBalloon(), the newest balloon, or the mount that carries
 * the thumbnail. Player 1 is the local player and player 3 somebody else, which decides the
 * colour, while the side of the screen decides position and mirroring.
 */
#include "guardian_battle/view/GuardianBattleViewTestEnv.h"

#include "guardian_battle/view/GuardianBattleChatBalloon.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"

#include "avatar/AvatarThum.h"
#include "avatar/AvatarThumCache.h"
#include "avatar/data/AvatarAppear.h"
#include "ui/CommentBalloon.h"

#include "engine/Sprite.h"

namespace {

class GuardianBattleChatBalloonTest : public gbviewtest::GuardianBattleViewTest {
protected:
    void SetUp() override
    {
        GuardianBattleViewTest::SetUp();
        startBattle();
        // Fixes the side for player 1: the first test expects this balloon at a positive offset
        // from the mount and player 3's at a negative one.
        character(1)->setInitDirection(1);
        own = GuardianBattleChatBalloon::create(player(1), character(1));
        other = GuardianBattleChatBalloon::create(player(3), character(3));
        ASSERT_TRUE(own && other);
        scene->addChild(own);
        scene->addChild(other);
    }

    GuardianBattleChatBalloon* own = nullptr;
    GuardianBattleChatBalloon* other = nullptr;
};

// Leaves starting the battle to the test, which has to change the start data beforehand.
class GuardianBattleViewTestLook : public gbviewtest::GuardianBattleViewTest { };

TEST_F(GuardianBattleChatBalloonTest, TheLocalPlayersLineIsOrangeAnyoneElsesWhiteAndEachOpensOnItsSide)
{
    own->setComment("hello", false);
    ASSERT_TRUE(own->getLastBalloon());
    EXPECT_EQ(own->getLastBalloon()->getType(), CommentBalloon::OrangeTipLeft);
    EXPECT_EQ(own->getLastBalloon()->getPosition(), engine::Vec2(own->getMount()->getContentSize().width, 50));
    EXPECT_FALSE(own->getLastBalloon()->isFlipX());
    // The explicit type selects the overload for a stamp id instead of the one for text.
    other->setComment(std::uint32_t { 7 });
    ASSERT_TRUE(other->getLastBalloon());
    EXPECT_EQ(other->getLastBalloon()->getType(), CommentBalloon::WhiteTipLeft);
    EXPECT_EQ(other->getLastBalloon()->getPosition(), engine::Vec2(-other->getMount()->getContentSize().width, 50));
    EXPECT_TRUE(other->getLastBalloon()->isFlipX()) << "a stamp on the right side is always mirrored";
}

// The thumbnail's time restarts with each line. The second line comes at 1.0 s; at 2.0 s the first
// line's 1.5 s are over but the second's are not, so the mount is still opaque. At 2.7 s, 1.7 s
// after the second line, it has faded out.
TEST_F(GuardianBattleChatBalloonTest, TwoQuickLinesEachOpenABalloonAndTheThumbnailStaysAfterTheLater)
{
    const int z = other->getLocalZOrder();
    other->setComment("one", false);
    CommentBalloon* first = other->getLastBalloon();
    advance(1.0f);
    other->setComment("two", false);
    EXPECT_NE(other->getLastBalloon(), first);
    EXPECT_EQ(other->getLocalZOrder(), z + 2) << "the latest speaker is drawn above the earlier ones";
    advance(1.0f);
    EXPECT_EQ(other->getMount()->getOpacity(), 255) << "1.5 s from the later line";
    advance(0.7f);
    EXPECT_EQ(other->getMount()->getOpacity(), 0);
}

TEST_F(GuardianBattleChatBalloonTest, TheSkillShoutIsPickedByTheRunsSharedRandomValue)
{
    // The random value chooses between a shout with the guardian's name and one with the skill
    // alone; a negative value has to give a valid shout too.
    EXPECT_EQ(GuardianBattleChatBalloon::shoutText("ペルモ", "Slash", 4), "ペルモ､Slash!");
    EXPECT_EQ(GuardianBattleChatBalloon::shoutText("ペルモ", "Slash", 7), "Slash!");
    EXPECT_EQ(GuardianBattleChatBalloon::shoutText("ペルモ", "Slash", -3), "Slash!");

    character(3)->emitListener(GuardianBattleEvent::kSetSkill, VariantMap { { "skillSetId", 0 } });
    EXPECT_FALSE(other->getLastBalloon()) << "no skill, no shout";
    // The shout opens inside runSkill() itself, so no frame is stepped before the check.
    character(3)->runSkill(1, { 1 }, { 5, 0, 0 }, 1);
    ASSERT_TRUE(other->getLastBalloon());
    EXPECT_EQ(other->getLastBalloon()->getType(), CommentBalloon::Art);
    EXPECT_FALSE(other->getLastBalloon()->isFlipX()) << "a shout is never mirrored";
}

// The thumbnail is the player's look from the start data: a bust drawn from
// that look is the one taken, and a player without one gets the empty look.
TEST_F(GuardianBattleViewTestLook, TheThumbnailIsDrawnFromThePlayersAppearance)
{
    // The nested maps are copies, so each changed one has to be written back into the map it came
    // from, or the battle would start with the old data.
    startBattle([](VariantMap& start) {
        VariantMap players = ServerResponse::getMap(start, "guardian_battle_player");
        VariantMap third = ServerResponse::getMap(players, "3");
        third["avatar_id"] = 2003;
        third["appear_data"] = VariantMap { { "hair_front", 5 }, { "eye", 7 } };
        players["3"] = third;
        start["guardian_battle_player"] = players;
    });
    ASSERT_TRUE(player(3)->getAvatarAppear());
    EXPECT_EQ(player(3)->getAvatarAppear()->getHairFront(), 5u);
    EXPECT_EQ(player(3)->getAvatarAppear()->getEye(), 7u);
    EXPECT_FALSE(player(1)->getAvatarAppear()) << "no \"appear_data\", no look";

    engine::Sprite* drawn = engine::Sprite::create("Parts/Thum/ThumbnailMountStamp.png");
    ASSERT_TRUE(drawn);
    // Files the sprite in the cache under avatar 2003 and player 3's look before the balloon is
    // created. If the thumbnail then has the same texture, create() asked the cache with that very
    // look.
    AvatarThumCache::getInstance()->setThumCache(
        2003, 0, AvatarThum::kDefaultMount, drawn, true, player(3)->getAvatarAppear()->getAvatarAppearanceData());
    GuardianBattleChatBalloon* balloon = GuardianBattleChatBalloon::create(player(3), character(3));
    ASSERT_TRUE(balloon);
    ASSERT_FALSE(balloon->getMount()->getChildren().empty());
    auto* thumbnail = dynamic_cast<engine::Sprite*>(balloon->getMount()->getChildren().front());
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->getTexture(), drawn->getTexture());
    // Drops the shared cache, so that the sprite filed here does not reach other tests.
    AvatarThumCache::delInstance();
}

} // namespace
