#include "guardian_battle/view/GuardianBattleViewTestEnv.h"

#include "guardian_battle/view/GuardianBattleChatBalloon.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"

#include "ui/CommentBalloon.h"

#include "engine/Sprite.h"

namespace {

class GuardianBattleChatBalloonTest : public gbviewtest::GuardianBattleViewTest {
protected:
    void SetUp() override
    {
        GuardianBattleViewTest::SetUp();
        startBattle();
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

TEST_F(GuardianBattleChatBalloonTest, TheLocalPlayersLineIsOrangeAnyoneElsesWhiteAndEachOpensOnItsSide)
{
    own->setComment("hello", false);
    ASSERT_TRUE(own->getLastBalloon());
    EXPECT_EQ(own->getLastBalloon()->getType(), CommentBalloon::OrangeTipLeft);
    EXPECT_EQ(own->getLastBalloon()->getPosition(), engine::Vec2(own->getMount()->getContentSize().width, 50));
    EXPECT_FALSE(own->getLastBalloon()->isFlipX());
    other->setComment(std::uint32_t { 7 });
    ASSERT_TRUE(other->getLastBalloon());
    EXPECT_EQ(other->getLastBalloon()->getType(), CommentBalloon::WhiteTipLeft);
    EXPECT_EQ(other->getLastBalloon()->getPosition(), engine::Vec2(-other->getMount()->getContentSize().width, 50));
    EXPECT_TRUE(other->getLastBalloon()->isFlipX()) << "a stamp on the right side is always mirrored";
}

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
    EXPECT_EQ(GuardianBattleChatBalloon::shoutText("ペルモ", "Slash", 4), "ペルモ､Slash!");
    EXPECT_EQ(GuardianBattleChatBalloon::shoutText("ペルモ", "Slash", 7), "Slash!");
    EXPECT_EQ(GuardianBattleChatBalloon::shoutText("ペルモ", "Slash", -3), "Slash!");

    character(3)->emitListener(GuardianBattleEvent::kSetSkill, VariantMap { { "skillSetId", 0 } });
    EXPECT_FALSE(other->getLastBalloon()) << "no skill, no shout";
    character(3)->runSkill(1, { 1 }, { 5, 0, 0 }, 1);
    ASSERT_TRUE(other->getLastBalloon());
    EXPECT_EQ(other->getLastBalloon()->getType(), CommentBalloon::Art);
    EXPECT_FALSE(other->getLastBalloon()->isFlipX()) << "a shout is never mirrored";
}

} // namespace
