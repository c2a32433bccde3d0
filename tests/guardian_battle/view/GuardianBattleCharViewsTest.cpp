/*
 * Checks the visible side of a guardian battle through its events: a test emits an event on a
 * character or group, or calls one of their methods, and then reads what the HP panel or the
 * figures show. The fixture starts a battle and builds one panel for character 3 and two figures,
 * character 1 for the local player and character 3 for the opponent. Panel and opponent's figure
 * hear the same character, so one damage event concerns both. The skill test also runs the other
 * way: there the sections of the figure's animation decide when the character's run hits and ends.
 */
#include "guardian_battle/view/GuardianBattleViewTestEnv.h"

#include "guardian_battle/view/GuardianBattleCharStatusView.h"
#include "guardian_battle/view/GuardianBattleCharView.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/staging/GuardianBattleEffectAnimOperation.h"

#include "battle/view/BattleStagingEffectHit.h"

#include "guardian/GuardianAnim.h"
#include "anim/AnimNode.h"
#include "ui/AnimBase.h"
#include "ui/CommentBalloon.h"

#include "data/Define.h"

#include "engine/Label.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

namespace {

namespace ev = GuardianBattleEvent;

class GuardianBattleCharViewsTest : public gbviewtest::GuardianBattleViewTest {
protected:
    // The battle has to be started before the views are created, because character(), player() and
    // group() supply what they are built from. A failed assertion leaves SetUp before a null view
    // could reach addChild().
    void SetUp() override
    {
        GuardianBattleViewTest::SetUp();
        startBattle();
        status = GuardianBattleCharStatusView::create(character(3), player(3));
        ASSERT_TRUE(status);
        scene->addChild(status);
        own = GuardianBattleCharView::create(character(1), player(1), group(1));
        enemy = GuardianBattleCharView::create(character(3), player(3), group(2));
        ASSERT_TRUE(own && enemy);
        scene->addChild(own);
        scene->addChild(enemy);
    }
    // Reads the label the player sees, found by its tag in the panel's layout, with the maximum
    // behind the slash; getShownHp() gives the bare number. The cast is unchecked, so the tag has
    // to belong to a Text.
    std::string hpText() const
    {
        return static_cast<engine::ui::Text*>(engine::layout::findNodeByTag(status->getLayout(), GuardianBattleCharStatusView::kHpTextTag))
            ->getString();
    }
    // The amount is signed: -30 takes HP away and 500 heals. The "unique" number pairs a damage
    // with the hp() event of the same hit, and `stand` marks a hit that the guardian endures.
    void damage(int unique, int amount, bool stand = false)
    {
        character(3)->emitListener(ev::kSetDamageHp, VariantMap { { "unique", unique }, { "damage", amount }, { "standFlg", stand } });
    }
    void hp(int unique, int value) { character(3)->emitListener(ev::kSetHp, VariantMap { { "unique", unique }, { "hp", value } }); }

    GuardianBattleCharStatusView* status = nullptr;
    GuardianBattleCharView* own = nullptr;
    GuardianBattleCharView* enemy = nullptr;
};

// Damage and resulting HP come as two events in either order, paired by "unique". A damage moves
// the shown value at once, 100 - 30 = 70, and its HP then replaces the estimate with 65. An HP
// that comes first waits for its damage: hit 9 shows the stored 40, not 65 - 30 = 35.
TEST_F(GuardianBattleCharViewsTest, ThePanelShowsADamageAtOnceAndCorrectsItByTheHitsHp)
{
    EXPECT_EQ(hpText(), "100/100");
    // Each step: the event, then the HP shown.
    struct Step {
        const char* name;
        std::function<void()> event;
        int shown;
    };
    // The steps build on each other, so moving or adding one changes the values after it. Hit 8
    // comes after hit 9 was shown, so neither its HP of 90 nor 40 - 5 = 35 appears. Number 0 is
    // not taken for an old hit: its heal still applies and 540 is capped at 100. Endurance then
    // gives 1 instead of 80, and 1 - 50 is held at 0.
    const Step steps[] = {
        { "damage ahead of its HP", [&] { damage(7, -30); }, 70 },
        { "its HP corrects it", [&] { hp(7, 65); }, 65 },
        { "an HP stored ahead of its damage", [&] { hp(9, 40); }, 65 },
        { "the damage takes the stored HP", [&] { damage(9, -30); }, 40 },
        { "an older hit's stored HP is not applied", [&] { hp(8, 90); }, 40 },
        { "", [&] { damage(8, -5); }, 40 },
        { "a heal beyond the maximum", [&] { damage(0, 500); }, 100 },
        { "endurance leaves 1", [&] { damage(10, -20, true); }, 1 },
        { "below 0 is 0", [&] { damage(11, -50); }, 0 },
        { "at 0 a damage changes nothing", [&] { damage(0, 40); }, 0 },
        { "the pending hit's HP still does", [&] { hp(11, 12); }, 12 },
    };
    for (const Step& s : steps) {
        s.event();
        // A failed step does not stop the loop, and later steps start from its wrong value, so the
        // first name reported is the one to look at.
        EXPECT_EQ(status->getShownHp(), s.shown) << s.name;
    }
    EXPECT_EQ(hpText(), "12/100");
    // Death shows 0 although the last HP event had brought the panel to 12.
    character(3)->emitListener(ev::kSetDead, VariantMap { { "flg", true } });
    EXPECT_EQ(status->getShownHp(), 0);
    // At the end of the battle the panel returns to the character's own HP, whatever the events
    // had made it show.
    character(3)->emitListener(ev::kEndBattle);
    EXPECT_EQ(status->getShownHp(), character(3)->getHp());
}

TEST_F(GuardianBattleCharViewsTest, EnduranceShowsItsBalloonOverTheFigureAndAMissOnlyWhenNotSecret)
{
    character(3)->emitListener(ev::kSetDamageHp, VariantMap { { "damage", -20 }, { "standFlg", true }, { "attrId", 1 } });
    bool balloon = false;
    for (engine::Node* child : enemy->getChildren())
        balloon = balloon || dynamic_cast<CommentBalloon*>(child);
    EXPECT_TRUE(balloon);
    // Damage numbers are recognised only by their depth of 8 among the figure's direct children,
    // so another child placed at that depth would be counted as well.
    auto numbers = [&] {
        int n = 0;
        for (engine::Node* child : enemy->getChildren())
            n += child->getLocalZOrder() == 8 ? 1 : 0;
        return n;
    };
    // The endurance hit above may have left numbers of its own, so the checks compare with this
    // count instead of with 0.
    const int before = numbers();
    character(3)->emitListener(ev::kSetDamageHp, VariantMap { { "damage", 0 }, { "secret", true } });
    EXPECT_EQ(numbers(), before) << "a secret miss shows nothing";
    character(3)->emitListener(ev::kSetDamageHp, VariantMap { { "damage", 0 } });
    EXPECT_EQ(numbers(), before + 1);
}

TEST_F(GuardianBattleCharViewsTest, TheMarksBelongToTheLocalPlayersGuardianAndFollowTheTargetAndTagEvents)
{
    // The opponent's figure has no such marks at all: the getters return null there, which is more
    // than being hidden.
    EXPECT_TRUE(own->getOwnMark());
    EXPECT_FALSE(enemy->getOwnMark());
    EXPECT_TRUE(own->getTagChanceMark());
    EXPECT_FALSE(enemy->getTagChanceMark());

    EXPECT_EQ(own->getTargetMarker()->getAnimNode()->getPartImage("Target_32x32.png"), "Battle/Target/TargetAllyIn.png");
    EXPECT_EQ(enemy->getTargetMarker()->getAnimNode()->getPartImage("Target_64x63.png"), "Battle/Target/TargetEnemyOut.png");
    enemy->setTargetIcon(true);
    EXPECT_TRUE(enemy->getTargetMarker()->isVisible());
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe(GuardianBattleCharView::kTargetSound));
    enemy->setTargetIcon(false);
    EXPECT_FALSE(enemy->getTargetMarker()->isVisible());

    // The event's flag alone does not show the mark; the gauge is consulted too. That is why the
    // points are set before each event: flag 2 at half a gauge leaves it hidden, the same flag at
    // a full gauge shows it, and flag 0 hides it although the gauge is still full.
    group(1)->setTagPt(GuardianBattleGroup::kTagPtMax / 2);
    group(1)->emitListener(ev::kTagFlgSet, VariantMap { { "flg", 2 } });
    EXPECT_FALSE(own->getTagChanceMark()->isVisible()) << "below a full gauge";
    group(1)->setTagPt(GuardianBattleGroup::kTagPtMax);
    group(1)->emitListener(ev::kTagFlgSet, VariantMap { { "flg", 2 } });
    EXPECT_TRUE(own->getTagChanceMark()->isVisible());
    group(1)->emitListener(ev::kTagFlgSet, VariantMap { { "flg", 0 } });
    EXPECT_FALSE(own->getTagChanceMark()->isVisible());
}

TEST_F(GuardianBattleCharViewsTest, TheFigureFollowsPositionAndDeath)
{
    character(3)->setPos(engine::Vec2(200, 150));
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(200, 150));
    // Depth falls as y grows, so a figure standing lower on the screen is drawn in front: y 150
    // gives 9850.
    EXPECT_EQ(enemy->getLocalZOrder(), 10000 - 150);
    character(3)->setDead(true);
    step(2);
    EXPECT_EQ(enemy->getFigure()->getCurrentSection(), "down");
}

TEST_F(GuardianBattleCharViewsTest, TheMarksAndNumbersStandByALiftedBodyNotByTheFiguresFrame)
{
    // A bird, whose body sits 20 above its figure's frame once its images are in.
    VariantMap defines = gbtest::attributeDefines();
    // Makes the test guardian's tribe count as a bird. The figures from SetUp were created under
    // the earlier defines, so the test needs a new one.
    defines["DEF_GUARDIAN_TRIBE_BIRD"] = gbviewtest::kTribe;
    DefineUtil::getInstance()->setDefineContents(defines);
    support::writeFrameSheet(support::writablePath() + "img/guardian/1/1/", "1", "guardian_1_4.png", 4, 4);
    // Drops cached file look-ups, so that create() does not work from a result found before the
    // sheet was written.
    files()->purgeCachedEntries();
    GuardianBattleCharView* bird = GuardianBattleCharView::create(character(1), player(1), group(1));
    ASSERT_TRUE(bird);
    scene->addChild(bird);
    const engine::Rect body = bird->getFigure()->getTribeRect();
    // Guards the test itself: with a body at height 0, places measured from the body and from the
    // frame could agree and the checks below would prove nothing.
    ASSERT_FLOAT_EQ(body.origin.y, 20) << "the body is lifted";
    const float centreX = body.origin.x + body.size.width / 2;
    ASSERT_TRUE(bird->getOwnMark());
    EXPECT_EQ(bird->getOwnMark()->getPosition(), engine::Vec2(centreX, body.getMaxY() + 5));
    EXPECT_FLOAT_EQ(bird->getTagChanceMark()->getPositionX(), centreX);

    // One endured hit produces both children searched for below, the balloon and the number.
    character(1)->emitListener(ev::kSetDamageHp, VariantMap { { "damage", -20 }, { "standFlg", true }, { "attrId", 1 } });
    CommentBalloon* balloon = nullptr;
    engine::Node* number = nullptr;
    for (engine::Node* child : bird->getChildren()) {
        if (auto* found = dynamic_cast<CommentBalloon*>(child))
            balloon = found;
        else if (child->getLocalZOrder() == 8)
            number = child;
    }
    ASSERT_TRUE(balloon && number);
    // The balloon stands directly on the body's top edge, without the gap of 5 that the own mark
    // keeps.
    EXPECT_EQ(balloon->getPosition(), engine::Vec2(centreX, body.getMaxY()));
    EXPECT_EQ(number->getPosition(), bird->getFigure()->getTribeCenterPoint());
}

TEST_F(GuardianBattleCharViewsTest, TheAttackSectionsTimeTheSkillsHitAndTheWalkBack)
{
    gbtest::EventLog target(character(3), { ev::kSetDamageHp });
    // The run as the battle starts it; the battle's own walks are not stepped here.
    character(1)->runSkill(1, { 3 }, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }, 1);
    ASSERT_TRUE(character(1)->getRunSkillData());
    // runSkill() only prepares the run; this event sets the figure's attack section going, whose
    // progress then leads to the hit.
    character(1)->emitListener(ev::kInvovationSkill);
    step(2);
    EXPECT_EQ(own->getFigure()->getCurrentSection(), "atk");
    EXPECT_EQ(target.count(ev::kSetDamageHp), 0u);
    // The loop ends as soon as the run does, and the limit of 120 frames keeps a run that never
    // finishes from hanging the test.
    for (int frame = 0; frame < 120 && character(1)->getRunSkillFlg(); ++frame)
        step();
    EXPECT_EQ(target.count(ev::kSetDamageHp), 1u) << "the end of the hit section";
    EXPECT_FALSE(character(1)->getRunSkillFlg()) << "the end of the damage section ends the run";
    EXPECT_EQ(character(1)->getMoveDestination(), gbviewtest::initPos(1)) << "and walks it back";
}

TEST_F(GuardianBattleCharViewsTest, AnEffectKeyShowsItsEffectAtTheFiguresCentreAndAnUnknownKeyNothing)
{
    // Collects the children anew on each call, because effects remove themselves. Depth and type
    // are both tested, so marks and numbers do not count.
    const auto effects = [this] {
        std::vector<AnimBase*> found;
        for (engine::Node* child : own->getChildren())
            if (child->getLocalZOrder() == GuardianBattleCharView::kEffectZ)
                if (auto* effect = dynamic_cast<AnimBase*>(child))
                    found.push_back(effect);
        return found;
    };
    // Emitting the event directly lets numbers without an effect reach the figure.
    for (const int key : { 0, 5, 255, 256 })
        character(1)->emitListener(ev::kSetEffect, VariantMap { { "key", key }, { "attrId", 2 } });
    step();
    EXPECT_TRUE(effects().empty()) << "no effect, no failure";

    character(1)->setEffect(GuardianBattleEffectAnimOperation::AttrHit, 2);
    ASSERT_EQ(effects().size(), 1u);
    auto* hit = dynamic_cast<GuardianBattleStagingEffectAttrHit*>(effects()[0]);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->getAttr(), 2);
    EXPECT_EQ(hit->getPosition(), own->getFigure()->getTribeCenterPoint());
    // A second effect joins the first instead of replacing it.
    character(1)->setEffect(GuardianBattleEffectAnimOperation::StatusDown, 0);
    EXPECT_EQ(effects().size(), 2u);
    step(240);
    EXPECT_TRUE(effects().empty()) << "each leaves at its end";
}

TEST_F(GuardianBattleCharViewsTest, AnAttackRecoloursItsEffectByTheSkillsAttribute)
{
    VariantMap defines = gbtest::attributeDefines();
    defines["DEF_GUARDIAN_TRIBE_HUMAN"] = gbviewtest::kTribe;
    DefineUtil::getInstance()->setDefineContents(defines);
    const auto recoloured = [this](const std::string& image) {
        for (const std::string& line : own->getFigure()->getAnimNode()->getHistory())
            if (line.find("Guardian1_700x500_3.png " + image) != std::string::npos)
                return true;
        return false;
    };
    // Clears what creating the figure has logged, so that only a recolouring by the attack can
    // satisfy the check.
    own->getFigure()->getAnimNode()->clearHistory();
    character(1)->runSkill(1, { 3 }, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }, 1);
    ASSERT_TRUE(character(1)->getRunSkillData());
    character(1)->emitListener(ev::kInvovationSkill);
    // No frame is stepped before this check, so the recolouring has to happen while the event is
    // handled.
    EXPECT_TRUE(recoloured("Vfx/Common/1/3.png")) << "the skill's attribute 1, not the guardian's";
}

} // namespace
