// The command layer as a player uses it: touches given at screen points
// through the view, frames stepped, and what reaches the battle world (its
// action and change messages to the connection); the guide's states, its
// queue while the flick effect plays, the refusal balloon and the lock.

#include "BattleRigTestEnv.h"

#include "battle/view/BattleCommandGuide.h"
#include "battle/view/BattleCommandLayer.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleRoom.h"

#include "ui/CommentBalloon.h"

#include "engine/Label.h"
#include "engine/View.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using battlerig::BattleRigTestEnv;

constexpr std::uint32_t kOwn = 30;
constexpr std::uint32_t kPartner = 31;

class BattleCommandLayerTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        bus.listen(1, 0, { "ConnectActionAvatar", "ConnectChangeRequest", "ConnectChangeResponse" });
    }
    void TearDown() override
    {
        m_world = nullptr;
        m_room = nullptr;
        BattleRigTestEnv::TearDown();
    }
    // The battle world of the own avatar (front) and its partner (behind,
    // another player), the own one armed with both skills of that SP cost;
    // and the command layer over the whole screen.
    BattleCommandLayer* build(std::uint32_t skillSp = 10, bool ownBehind = false)
    {
        m_room = BattleRoom::create(VariantMap { { "host_id", static_cast<int>(kOwn) } });
        m_room->setEntrant({ kOwn, kPartner });
        VariantMap records;
        for (auto [id, rear] : { std::pair { kOwn, ownBehind }, std::pair { kPartner, !ownBehind } })
            records[std::to_string(id)] = VariantMap { { "avatar_id", static_cast<int>(id) },
                { "own_id", static_cast<int>(id + 1000) }, { "sort_id", static_cast<int>(id - 29) },
                { "status", VariantMap { { "hp_max", 100 }, { "sp_max", 100 }, { "sp", 50 }, { "line", 1 },
                                { "guard", rear ? 1 : 0 } } } };
        m_world = BattleCharacter::create(nullptr, m_room.get(), records, VariantMap {});
        if (!m_world)
            return nullptr;
        own = m_world->getAvatarManager()->getAvatar(kOwn);
        const auto costly = [skillSp]() {
            return BattleSkill::create(VariantMap { { "skill_id", 7 }, { "sp", static_cast<int>(skillSp) },
                { "effect_1", battlerig::bits(0, 0, battlerig::kAttack) } });
        };
        arm(own, rigtest::kSword, battlerig::kVanguard, costly(), costly());
        BattleCommandLayer* layer = BattleCommandLayer::create(own, director()->getVisibleSize());
        if (layer == nullptr)
            return nullptr;
        layer->setPosition(engine::Vec2(160, 284));
        scene->addChild(layer, 198);
        step();
        return layer;
    }
    // Screen pixels, origin top left, two to a point.
    static void down(float x, float y) { director()->getView()->handleTouchBegan(4, engine::Vec2(x, y)); }
    static void move(float x, float y) { director()->getView()->handleTouchMoved(4, engine::Vec2(x, y)); }
    static void up(float x, float y) { director()->getView()->handleTouchEnded(4, engine::Vec2(x, y)); }
    // A quick flick from (x, y) by (dx, dy) pixels, in three frames.
    static void flick(float x, float y, float dx, float dy)
    {
        down(x, y);
        step();
        move(x + dx / 2, y + dy / 2);
        step();
        move(x + dx, y + dy);
        up(x + dx, y + dy);
    }
    static std::string played(AnimBase* node) { return node->getAnimNode()->getCurrentSection(); }
    // Frames until the guide has closed again (at most two seconds).
    static void untilClosed(BattleCommandGuide* guide)
    {
        for (int frame = 0; frame < 120 && guide->isOpen(); ++frame)
            step();
    }

    BattleAvatar* own = nullptr;

private:
    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleCharacter> m_world;
};

TEST_F(BattleCommandLayerTest, AFlickUpOrdersTheWeaponSkillAndTheGuidePlaysItInTheSameFrame)
{
    BattleCommandLayer* layer = build();
    ASSERT_NE(layer, nullptr);
    BattleCommandGuide* guide = layer->getGuide();
    EXPECT_FALSE(guide->isVisible());

    // From the point (100, 300) of the screen, 80 points up.
    flick(200, 536, 0, -160);
    EXPECT_EQ(guide->getState(), BattleCommandGuide::Staging);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->getPosition(), layer->convertToNodeSpace(engine::Vec2(100, 300)));
    EXPECT_FLOAT_EQ(guide->getFlick()->getRotation(), 0.0f);
    EXPECT_FALSE(guide->getIcon(BattleCommandGuide::DirDown)->isVisible());
    // The world turned the command into the skill's action message.
    EXPECT_EQ(bus.values("ConnectActionAvatar@1/0", "action"), (std::vector<std::string> { "6" }));
    EXPECT_EQ(bus.values("ConnectActionAvatar@1/0", "action_avatar_id"), (std::vector<std::string> { "30" }));

    // The effect, then the icon's answer; then the close that waited.
    untilClosed(guide);
    EXPECT_EQ(guide->getState(), BattleCommandGuide::Closed);
    EXPECT_FALSE(guide->isVisible());
    EXPECT_EQ(played(guide->getIcon(BattleCommandGuide::DirUp)), "Operation_possible");

    // Down orders the clothes skill the same way.
    flick(200, 536, 0, 160);
    EXPECT_EQ(bus.values("ConnectActionAvatar@1/0", "action"), (std::vector<std::string> { "6", "7" }));
    EXPECT_FLOAT_EQ(guide->getFlick()->getRotation(), 180.0f);
}

TEST_F(BattleCommandLayerTest, AHeldFingerOpensTheGuideUnderItAndALiftWithoutDirectionClosesIt)
{
    BattleCommandLayer* layer = build();
    ASSERT_NE(layer, nullptr);
    down(400, 700);
    step(10);
    EXPECT_FALSE(layer->getGuide()->isOpen());
    step(10);
    EXPECT_EQ(layer->getGuide()->getState(), BattleCommandGuide::Open);
    EXPECT_EQ(layer->getGuide()->getPosition(), layer->convertToNodeSpace(engine::Vec2(200, 218)));
    // Within 50 points: no command.
    move(440, 700);
    up(440, 700);
    EXPECT_FALSE(layer->getGuide()->isOpen());
    // A touch the system cancels commands nothing but closes the guide.
    down(400, 700);
    step(20);
    ASSERT_TRUE(layer->getGuide()->isOpen());
    move(400, 400);
    director()->getView()->handleTouchCancelled(4, engine::Vec2(400, 400));
    EXPECT_FALSE(layer->getGuide()->isOpen());
    EXPECT_TRUE(bus.heard.empty());
}

TEST_F(BattleCommandLayerTest, ARefusedSkillSaysWhyEvenWhenTheGuideAnswersImpossible)
{
    BattleCommandLayer* layer = build(80); // 50 SP of 80
    ASSERT_NE(layer, nullptr);
    flick(320, 568, 0, -160);
    EXPECT_TRUE(bus.heard.empty());
    CommentBalloon* balloon = layer->getBalloon();
    EXPECT_EQ(balloon->getPhase(), CommentBalloon::Phase::Opening);
    ASSERT_NE(balloon->getLabel(), nullptr);
    EXPECT_EQ(balloon->getLabel()->getString(), "精神不足");
    EXPECT_EQ(balloon->getPosition(), layer->getGuide()->getBalloonPos(BattleCommandGuide::DirUp));
    untilClosed(layer->getGuide());
    EXPECT_EQ(played(layer->getGuide()->getIcon(BattleCommandGuide::DirUp)), "Operation_impossible");
}

TEST_F(BattleCommandLayerTest, ChangeFlicksAskAnswerOrSayWhyAndOnlyARefusalTextShowsTheBalloon)
{
    BattleCommandLayer* layer = build();
    ASSERT_NE(layer, nullptr);
    BattleCommandGuide* guide = layer->getGuide();
    // In front, right is the row it already holds.
    flick(320, 568, 160, 0);
    EXPECT_EQ(layer->getBalloon()->getLabel()->getString(), "既に前衛です");
    untilClosed(guide);
    step(120); // the balloon closes
    ASSERT_EQ(layer->getBalloon()->getPhase(), CommentBalloon::Phase::Idle);

    // Left asks the partner: the request leaves for the other client.
    flick(320, 568, -160, 0);
    EXPECT_EQ(bus.values("ConnectChangeRequest@1/0", "send_avatar_id"), (std::vector<std::string> { "30" }));
    EXPECT_EQ(layer->getBalloon()->getPhase(), CommentBalloon::Phase::Idle);
    untilClosed(guide);
    EXPECT_EQ(guide->getChangeMode(), BattleCommandGuide::Wait);
    flick(320, 568, -160, 0);
    EXPECT_EQ(layer->getBalloon()->getLabel()->getString(), "交代申請中");
}

TEST_F(BattleCommandLayerTest, APartnersRequestTurnsTheChangeIconsIntoAnswersWhileTheGuideIsOpen)
{
    BattleCommandLayer* layer = build();
    ASSERT_NE(layer, nullptr);
    BattleCommandGuide* guide = layer->getGuide();
    down(320, 568);
    step(20);
    ASSERT_EQ(guide->getState(), BattleCommandGuide::Open);
    // The partner's request, as the connection delivers it.
    BattleRootEmitter::getInstance()->emitListener(
        "ConnectChangeRequest", VariantMap { { "send_avatar_id", std::string("31") } }, 32, 0);
    ASSERT_TRUE(own->isOverlapState(SubjectOverlapState::ChangeRequestReceived));
    EXPECT_EQ(guide->getIcon(BattleCommandGuide::DirLeft)->getKind(), BattleCommandGuideIcon::Agree);
    EXPECT_EQ(guide->getIcon(BattleCommandGuide::DirRight)->getKind(), BattleCommandGuideIcon::Refuse);
    EXPECT_TRUE(guide->getIcon(BattleCommandGuide::DirRight)->getEnable());
    // Agreeing toward the partner's place answers it, without a balloon.
    move(160, 568);
    up(160, 568);
    EXPECT_EQ(bus.values("ConnectChangeResponse@1/0", "response"), (std::vector<std::string> { "1" }));
    EXPECT_EQ(bus.values("ConnectChangeResponse@1/0", "send_avatar_id"), (std::vector<std::string> { "30" }));
    EXPECT_EQ(layer->getBalloon()->getPhase(), CommentBalloon::Phase::Idle);
}

TEST_F(BattleCommandLayerTest, BehindTheLeftFlickRefusesARequestAndOtherwiseSaysItIsBehind)
{
    BattleCommandLayer* layer = build(10, true);
    ASSERT_NE(layer, nullptr);
    flick(320, 568, -160, 0);
    EXPECT_EQ(layer->getBalloon()->getLabel()->getString(), "既に後衛です");
    EXPECT_EQ(layer->getBalloon()->getPosition(), layer->getGuide()->getBalloonPos(BattleCommandGuide::DirLeft));
    untilClosed(layer->getGuide());
    BattleRootEmitter::getInstance()->emitListener(
        "ConnectChangeRequest", VariantMap { { "send_avatar_id", std::string("31") } }, 32, 0);
    step(120); // the first balloon closes
    flick(320, 568, -160, 0);
    EXPECT_EQ(bus.values("ConnectChangeResponse@1/0", "response"), (std::vector<std::string> { "0" }));
    EXPECT_EQ(layer->getBalloon()->getPhase(), CommentBalloon::Phase::Idle);
}

TEST_F(BattleCommandLayerTest, UnderTheLockTheCommandOrItsReplacementRunsButTheGuideNeverOpens)
{
    BattleCommandLayer* layer = build();
    ASSERT_NE(layer, nullptr);
    layer->setViewLock(true);
    int replaced = 0;
    layer->setCallbackRunDown([&replaced] { ++replaced; });
    down(320, 568);
    step(30);
    flick(320, 568, 0, -160);
    flick(320, 568, 0, 160);
    EXPECT_FALSE(layer->getGuide()->isVisible());
    EXPECT_FALSE(layer->getGuide()->isOpen());
    EXPECT_EQ(bus.values("ConnectActionAvatar@1/0", "action"), (std::vector<std::string> { "6" }));
    EXPECT_EQ(replaced, 1);
    // The lock does not stop a host screen opening it by hand either.
    layer->playOpenGuide(engine::Vec2(10, 10));
    EXPECT_FALSE(layer->getGuide()->isOpen());
}

TEST_F(BattleCommandLayerTest, WorkAskedForDuringTheEffectWaitsAndRunsInOrderWhenItEnds)
{
    BattleCommandLayer* layer = build();
    ASSERT_NE(layer, nullptr);
    BattleCommandGuide* guide = layer->getGuide();
    layer->playOpenGuide(engine::Vec2(50, 50));
    std::vector<std::string> order;
    guide->playRight([&order] { order.push_back("done"); });
    ASSERT_EQ(guide->getState(), BattleCommandGuide::Staging);
    guide->setChangeWait();
    guide->setEnebleSkill();
    guide->playClose();
    EXPECT_EQ(guide->getPendingCount(), 4u);
    EXPECT_EQ(guide->getChangeMode(), BattleCommandGuide::Request);
    // A second effect is refused while one plays.
    guide->playLeft([&order] { order.push_back("second"); });
    untilClosed(guide);
    EXPECT_EQ(order, (std::vector<std::string> { "done" }));
    EXPECT_EQ(guide->getChangeMode(), BattleCommandGuide::Wait);
    EXPECT_EQ(guide->getPendingCount(), 0u);
    EXPECT_EQ(guide->getState(), BattleCommandGuide::Closed);
}

} // namespace
