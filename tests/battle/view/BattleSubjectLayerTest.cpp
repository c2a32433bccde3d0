// The subject view layer: the events of its subject's channel become
// numbers, effects, icon strips, motions and balloons on its rig.

#include "battle/view/BattleSubjectLayer.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleOccurredEffect.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleSubject.h"
#include "battle/flow/BattlePopup.h"
#include "battle/view/BattleStagingAilmentEffect.h"
#include "battle/view/BattleStagingEffectBase.h"
#include "battle/view/BattleStagingEffectValue.h"
#include "battle/view/BattleStagingStatusIcon.h"
#include "battle/view/BattleStagingTarget.h"
#include "battle/view/BattleSubjectAnim.h"

#include "ui/CommentBalloon.h"
#include "ui/KitTest.h"
#include "SubjectLayerTestKit.h"
#include "ui/Layout.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"

#include "engine/AutoreleasePool.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/actions/ActionInterval.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace event = BattleEventName;

// SetUp registers these numbers under the DEF_ATTR names, so an effect pair written here with
// kFire is read as fire by the layer.
constexpr std::uint8_t kFire = 1, kWater = 2, kWood = 3, kShine = 4, kDark = 5, kNoAttr = 6;

using namespace subjectlayertest;

// A bare popup, needed because BattlePopup counts real popup layers. The constructor is private,
// which leaves create() as the way to make one.
class TestPopup final : public BattlePopupLayer {
public:
    static TestPopup* create()
    {
        auto* popup = new TestPopup();
        return engine::autoreleaseIfInitialised(popup, popup->init(engine::Size(200, 216), "", "OK", nullptr, "", nullptr));
    }

private:
    TestPopup() = default;
};

// Each test calls the layer directly or sends an event through emit(), then reads the result off
// the rig: its children, its speed and the log of motions that TestRig keeps.
class BattleSubjectLayerTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The constants go in before the share, the subject and the layer are built, so nothing
        // created below can look up an attribute that has no number yet.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_NONE", kNoAttr },
            { "DEF_ATTR_FIRE", kFire }, { "DEF_ATTR_WATER", kWater }, { "DEF_ATTR_WOOD", kWood },
            { "DEF_ATTR_SHINE", kShine }, { "DEF_ATTR_DARK", kDark } });
        // This comes before BattleShare::init so that the shared side markers are
        // BattleStagingTarget objects, which the marker test relies on in its cast. TearDown takes
        // the factory out again.
        BattleStagingTarget::install();
        UseShareEffectMap uses;
        for (int kind = 0; kind <= 21; ++kind)
            uses[static_cast<ShareEffect>(kind)] = 1;
        // The balloon gets its own entry because the loop stops at 21. Were its value inside that
        // range, this would just write the same 1 again.
        uses[ShareEffect::CommentBalloon] = 1;
        BattleShare::getInstance()->init(uses, uses);
        subject = TestSubject::create(1);
        layer = TestLayer::create(subject.get());
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so
        // TearDown has to cope with a null layer.
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer.get());
    }
    void TearDown() override
    {
        // The order matters. The fixture drops its own references first, then the share, and the
        // pool is cleared while the root emitter still exists, so objects that die with the pool
        // do not outlive the channel they listened on. The constants and the sound singletons go
        // after the base class has finished with the scene.
        layer = nullptr;
        subject = nullptr;
        BattleShare::delInstance();
        BattleShare::setTargetFactory(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
        BattleRootEmitter::delInstance();
        KitTest::TearDown();
        DefineUtil::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    void emit(const std::string& name, const VariantMap& payload = {})
    {
        // The filter and kId address one subject's channel. With another id the event would pass
        // this layer by, and the tests would see an unchanged rig.
        BattleRootEmitter::getInstance()->emitListener(name, payload, BattleRootEmitter::kFilterAvatar, kId);
    }
    TestRig* rig() const { return layer->rig; }
    // The rig's children of a name, in order.
    std::vector<engine::Node*> childrenNamed(const std::string& name) const
    {
        // The result is a separate list, so a caller may remove the nodes from the rig while
        // looping over it, which would upset a loop over getChildren() itself. The pointers hold
        // no reference: fetch them again after step(), which can end and remove effects.
        std::vector<engine::Node*> out;
        for (const auto& child : rig()->getChildren()) {
            if (child->getName() == name)
                out.push_back(child);
        }
        return out;
    }
    BattleStagingEffectValue* lastValue() const
    {
        // Gives the newest number on the rig, or null when there is none, since a dynamic_cast of
        // null stays null.
        return dynamic_cast<BattleStagingEffectValue*>(BattleStagingEffectValue::getAddedNode(rig()));
    }

    engine::RefPtr<TestSubject> subject;
    engine::RefPtr<TestLayer> layer;
};

TEST_F(BattleSubjectLayerTest, DamageAndHealEventsShowTheirNumbers)
{
    struct Case {
        VariantMap payload;
        std::string section; // "" for no number
        bool damageMotion;
    };
    // With the same 30 points, correction 1 turns the number into a "miss" without a motion, and
    // correction 2 into a "critical" with one. Without a correction, attr_comp picks the section:
    // 3 gives "single", while 9 falls back to "none". A damage of 0 still shows its number but
    // does not move the rig.
    const Case cases[] = {
        { { { "param", 30 }, { "correction", 1 } }, "miss", false },
        { { { "param", 30 }, { "correction", 2 } }, "critical", true },
        { { { "param", 30 }, { "attr_comp", 3 } }, "single", true },
        { { { "param", 30 }, { "attr_comp", 9 }, { "type_comp", 0 } }, "none", true }, // odd codes read as neutral
        { { { "param", 0 } }, "none", false },
        { {}, "none", false }, // nothing sent: a 0
    };
    for (const Case& c : cases) {
        // Numbers of the case before are taken away so that lastValue() can only find the one this
        // event makes.
        for (engine::Node* old : childrenNamed(BattleStagingEffectValue::kNodeName))
            old->removeFromParent();
        rig()->log.clear();
        emit(event::SubjectReceiveDamage, c.payload);
        BattleStagingEffectValue* value = lastValue();
        ASSERT_NE(value, nullptr) << c.section;
        EXPECT_EQ(value->getCurrentSection(), c.section);
        EXPECT_EQ(value->getLocalZOrder(), BattleSubjectLayer::kZValue);
        // The whole log is compared, so an extra motion fails the case just as an absent one does.
        EXPECT_EQ(rig()->log, c.damageMotion ? std::vector<std::string> { "damage" } : std::vector<std::string> {});
    }

    // A big hit's flags make a big number.
    emit(event::SubjectReceiveDamage, { { "param", 5 }, { "correction", 0x20 } });
    // 0x20 shares no bit with the 1 and 2 of the table, so the double size comes from this flag
    // and not from a miss or a critical.
    EXPECT_FLOAT_EQ(lastValue()->getScale(), 2.0f);

    // A heal of 0 shows nothing; a heal stands 20 right of a damage's place.
    for (engine::Node* old : childrenNamed(BattleStagingEffectValue::kNodeName))
        old->removeFromParent();
    // Unlike a direct damage of 0, which shows a "none" number, these three stay silent at 0. The
    // slip damage sends no param at all, which reads as 0 too.
    emit(event::SubjectReceiveHeal, { { "param", 0 } });
    emit(event::SubjectReceiveSpHeal, { { "param", 0 } });
    emit(event::SubjectReceiveSlipDamage, {});
    EXPECT_EQ(lastValue(), nullptr);
    emit(event::SubjectReceiveDamage, { { "param", 5 } });
    const float damageX = lastValue()->getPositionX();
    // The damage number has to go before the heal is sent. If it stayed, the heal would also be
    // moved by the 15 step for successive numbers, and the difference would no longer be the plain
    // 20.
    lastValue()->removeFromParent();
    // attr_comp 3 would make a damage "single"; for a heal the critical flag decides and the
    // attribute code changes nothing.
    emit(event::SubjectReceiveHeal, { { "param", 5 }, { "correction", 2 }, { "attr_comp", 3 } });
    EXPECT_FLOAT_EQ(lastValue()->getPositionX(), damageX + 20);
    EXPECT_EQ(lastValue()->getCurrentSection(), "heal_critical");
    emit(event::SubjectReceiveHeal, { { "param", 5 }, { "correction", 1 } });
    EXPECT_EQ(lastValue()->getCurrentSection(), "miss");
    emit(event::SubjectReceiveSpHeal, { { "param", 5 } });
    EXPECT_EQ(lastValue()->getCurrentSection(), "heal");
    emit(event::SubjectReceiveSlipDamage, { { "param", 5 } });
    EXPECT_EQ(lastValue()->getCurrentSection(), "none");
    // Successive numbers step right.
    const auto values = childrenNamed(BattleStagingEffectValue::kNodeName);
    // The four are the critical heal, the missed heal, the SP heal and the slip damage. Entries 1
    // and 2 are compared because both come from heal events, so the heal offset cancels out and
    // the 15 step is left.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[2]->getPositionX(), values[1]->getPositionX() + 15);
}

TEST_F(BattleSubjectLayerTest, OneActionEffectAtATimeUnlessForcedAndNoneOnTheFallen)
{
    int first = 0, second = 0, forced = 0;
    layer->viewActionEffect(SubjectStagingEffect::NormalHit, 0, 0, false, [&first] { ++first; });
    auto effects = childrenNamed("BattleStagingEffectBase");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->getLocalZOrder(), BattleSubjectLayer::kZEffect);
    // The normal hit is still playing, so this action effect and the status effect after it are
    // both refused. They share one counter, and its 0 later covers both.
    layer->viewActionEffect(SubjectStagingEffect::NormalHit, 0, 0, false, [&second] { ++second; });
    layer->viewStatusEffect(SubjectStagingEffect::StatusUp, false, [&second] { ++second; });
    EXPECT_EQ(childrenNamed("BattleStagingEffectBase").size(), 1u);
    layer->viewActionEffect(SubjectStagingEffect::FifthHit, kFire, 0, true, [&forced] { ++forced; });
    EXPECT_EQ(childrenNamed("BattleStagingEffectBase").size(), 2u);
    // Long enough for both playing effects to end, call back and leave the rig. The callbacks hold
    // references to the local counters, so they have to run before the test returns.
    step(120);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0); // a dropped effect never calls back
    EXPECT_EQ(forced, 1);
    EXPECT_TRUE(childrenNamed("BattleStagingEffectBase").empty());

    // The energy rise always plays, with the status rise after it.
    layer->viewActionEffect(SubjectStagingEffect::NormalHit, 0, 0, false, nullptr);
    // Kind 22 is not forced and a hit is already playing, yet this one call adds two nodes, the
    // rise and the energy: 1 + 2 = 3.
    layer->viewStatusEffect(static_cast<SubjectStagingEffect>(22), false, nullptr);
    effects = childrenNamed("BattleStagingEffectBase");
    ASSERT_EQ(effects.size(), 3u);
    // Drawn in z order: the hit and the rise at 220, the energy above them.
    EXPECT_EQ(effects[1]->getLocalZOrder(), BattleSubjectLayer::kZEffect);
    EXPECT_EQ(effects[2]->getLocalZOrder(), BattleSubjectLayer::kZEnergyUp);
    step(120);

    // A kind without an effect shows nothing; a fallen subject shows
    // nothing unless a hit still holds it.
    layer->viewActionEffect(static_cast<SubjectStagingEffect>(16), 0, 0, true, nullptr);
    // These calls are forced, so a busy rig cannot be the reason why nothing appears; it is the
    // kind here, and the empty hp further down.
    layer->viewStatusEffect(static_cast<SubjectStagingEffect>(23), true, nullptr);
    EXPECT_TRUE(childrenNamed("BattleStagingEffectBase").empty());
    subject->hp = 0;
    layer->viewActionEffect(SubjectStagingEffect::NormalHit, 0, 0, true, nullptr);
    layer->viewStatusEffect(SubjectStagingEffect::StatusDown, true, nullptr);
    EXPECT_TRUE(childrenNamed("BattleStagingEffectBase").empty());
    // Between the refused status effect and this one just the overlap state changes, so Hold is
    // what lets an effect through at hp 0.
    subject->setOverlapState(SubjectOverlapState::Hold);
    layer->viewStatusEffect(SubjectStagingEffect::StatusDown, true, nullptr);
    EXPECT_EQ(childrenNamed("BattleStagingEffectBase").size(), 1u);
}

TEST_F(BattleSubjectLayerTest, RevivalForcesItsRecoverEffect)
{
    // This hit is here to keep the rig busy. An unforced recover effect would be dropped and the
    // count would stay at 1.
    layer->viewActionEffect(SubjectStagingEffect::NormalHit, 0, 0, false, nullptr);
    emit(event::SubjectRevival);
    EXPECT_EQ(childrenNamed("BattleStagingEffectBase").size(), 2u);
    EXPECT_EQ(rig()->log.back(), "after revival");
}

TEST_F(BattleSubjectLayerTest, SkillEffectsBecomeTheTwoIconStrips)
{
    // Seven entries, six of them distinct, come out as two pairs on the status strip and two icons
    // on the grant strip. The doubled { 24, kFire } counts once in the list.
    subject->setEffects({ { 24, kFire }, { 24, kFire }, { 3, 0 }, { 29, 99 }, { 30, 0 }, { 37, 0 }, { 1, 0 } });
    emit(event::SubjectReceiveSkillEffect);
    BattleStagingStatusIcon* status = nullptr;
    BattleStagingStatusIconGrant* grant = nullptr;
    for (const auto& child : rig()->getChildren()) {
        if (auto* s = dynamic_cast<BattleStagingStatusIcon*>(child))
            status = s;
        if (auto* g = dynamic_cast<BattleStagingStatusIconGrant*>(child))
            grant = g;
    }
    ASSERT_NE(status, nullptr);
    ASSERT_NE(grant, nullptr);
    EXPECT_EQ(status->getLocalZOrder(), BattleSubjectLayer::kZStatusIcon);
    // The strip keeps each pair once, in its display order.
    EXPECT_EQ(status->getList().size(), 2u);
    EXPECT_EQ(grant->getList(), (std::vector<SubjectStagingIcon> { kIconImmortal, kIconHate }));
    EXPECT_TRUE(status->isVisible());

    // The same strips are used again while they are on this rig.
    subject->setEffects({ { 5, 0 } });
    // The status pointer from the first event is read again below, which holds because the strip
    // is refilled in place. The new list replaces the old pairs and is not added to them.
    emit(event::SubjectReceiveSkillEffect);
    EXPECT_EQ(status->getParent(), rig());
    EXPECT_EQ(status->getList(), (std::vector<SubjectStagingIconPair> { { kIconStatusUp, kFocusDefence } }));

    // The same effect twice is one icon counting 2.
    subject->setEffects({ { 24, kWater }, { 24, kWater } });
    // The list still has one pair for the two entries; how often it occurs goes to the count
    // label, here "2".
    emit(event::SubjectReceiveSkillEffect);
    EXPECT_EQ(status->getCurrent(), (SubjectStagingIconPair { kIconReceivedUp, kFocusWater }));
    ASSERT_NE(status->getCountLabel(), nullptr);
    EXPECT_TRUE(status->getCountLabel()->isVisible());
    EXPECT_EQ(status->getCountLabel()->getString(), "2");

    // No effects: both strips stop.
    subject->setEffects({});
    emit(event::SubjectReceiveSkillEffect);
    // A strip without effects is hidden but not destroyed, so the pointer is still good here.
    EXPECT_FALSE(status->isVisible());
}

TEST_F(BattleSubjectLayerTest, AilmentsSlowTheRigAndACureRestoresIt)
{
    BattleStagingAilmentEffect* ailment = layer->getAilmentEffect();
    // The layer has its ailment effect before any event; the first ailment puts it on the rig.
    ASSERT_NE(ailment, nullptr);
    emit(event::SubjectUpdateAilment, { { "kind", 35 } });
    EXPECT_EQ(ailment->getParent(), rig());
    EXPECT_EQ(ailment->getLocalZOrder(), BattleSubjectLayer::kZAilment);
    EXPECT_FLOAT_EQ(rig()->speed, 0.6f);
    // 32 + 256 is 288, or 0x120, and its low byte 0x20 is 32 again, so the rig stays slowed as for
    // kind 32.
    emit(event::SubjectUpdateAilment, { { "kind", 32 + 256 } }); // the low byte counts
    EXPECT_FLOAT_EQ(rig()->speed, 0.6f);
    // 36 is the cure: the speed goes back to 1.0, and the effect either has no section left or is
    // hidden.
    emit(event::SubjectUpdateAilment, { { "kind", 36 } });
    EXPECT_FLOAT_EQ(rig()->speed, 1.0f);
    EXPECT_TRUE(ailment->getCurrentSection().empty() || !ailment->isVisible());
    // An idle subject waits after every change.
    EXPECT_EQ(rig()->log.back(), "wait");
}

TEST_F(BattleSubjectLayerTest, ActionsAndSkillsApproachAsTheSubjectAllows)
{
    // A second rig serves as the one to approach. It is not in the scene, so this reference is
    // what keeps it alive.
    engine::RefPtr<TestRig> target = TestRig::create(subject.get());
    layer->playFirstAction(target.get());
    subject->approach = false;
    layer->playFirstAction(target.get());
    // approach is still false here, so "approach centre" shows that the centre flag wins over it
    // for a skill. The skill then logs its own motion after the approach.
    subject->centre = true;
    layer->playFirstSkill(target.get());
    EXPECT_EQ(rig()->log, (std::vector<std::string> { "approach target", "approach none", "approach centre",
                              "first skill" }));
    // The skill's name shows in a skill balloon.
    CommentBalloon* found = nullptr;
    for (const auto& child : rig()->getChildren()) {
        if (auto* b = dynamic_cast<CommentBalloon*>(child))
            found = b;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getType(), CommentBalloon::Skill);
    EXPECT_EQ(found->getLocalZOrder(), BattleSubjectLayer::kZBalloon);
}

TEST_F(BattleSubjectLayerTest, ABalloonStaysBelowAnOpenBattlePopup)
{
    layer->viewCommentBalloon("Hello");
    CommentBalloon* balloon = nullptr;
    for (const auto& child : rig()->getChildren()) {
        if (auto* b = dynamic_cast<CommentBalloon*>(child))
            balloon = b;
    }
    ASSERT_NE(balloon, nullptr);
    EXPECT_NEAR(balloon->getGlobalZOrder(), 0.1f, 0.01f);
    // The height is put back to 0 by hand so that a second raise would show. With a popup open it
    // has to stay at 0.
    Layout::setGlobalZorderAllChildren(balloon, 0.0f);

    TestPopup* popup = TestPopup::create();
    ASSERT_NE(popup, nullptr);
    BattlePopup::addLayer(popup, scene, BattlePopup::kLayerZOrder);
    ASSERT_EQ(BattlePopup::getAddLayerNum(), 1u);
    // The stamp goes into the same balloon node, and its Opening phase proves that it was really
    // shown, not skipped because of the popup.
    layer->viewStampBalloon(3, true);
    EXPECT_FLOAT_EQ(balloon->getGlobalZOrder(), 0.0f);
    EXPECT_EQ(balloon->getPhase(), CommentBalloon::Phase::Opening);
    // The count belongs to BattlePopup and not to this fixture, so a popup left behind would
    // change how balloons are placed in later tests.
    popup->removeFromParent();
    EXPECT_EQ(BattlePopup::getAddLayerNum(), 0u);
}

TEST_F(BattleSubjectLayerTest, TheSideMarkerComesAndGoesWithTheTargetAndTheFall)
{
    // The marker comes from BattleShare and not from the layer, so addTarget() moves this shared
    // node onto the rig.
    auto* marker = dynamic_cast<BattleStagingTarget*>(BattleShare::getInstance()->getShareTarget(1));
    ASSERT_NE(marker, nullptr);
    layer->addTarget();
    EXPECT_EQ(marker->getParent(), rig());
    EXPECT_EQ(marker->getLocalZOrder(), BattleSubjectLayer::kZTarget);
    step(60);

    // A fall that waits for a revival keeps the marker.
    subject->hp = 0;
    // hp is 0 in both falls; toRevival alone decides whether the marker stays.
    subject->toRevival = true;
    emit(event::SubjectDown);
    step(60);
    EXPECT_TRUE(marker->isShowing());
    subject->toRevival = false;
    rig()->log.clear();
    emit(event::SubjectDown);
    EXPECT_EQ(rig()->log, std::vector<std::string> { "down" });
    step(60);
    EXPECT_FALSE(marker->isShowing());
    EXPECT_EQ(marker->getParent(), rig()); // ended where it was
}

TEST_F(BattleSubjectLayerTest, TheEndOfAFallWaitsWhileTheRigRunsToTheCentre)
{
    // The layer looks for a running action with the move tag. A plain delay carries the tag
    // without moving the rig, and its one second outlasts the two frames stepped below.
    rig()->runAction(engine::DelayTime::create(1.0f))->setTag(BattleSubjectAnim::kTagMove);
    emit(event::SubjectDownEnd);
    step(2);
    EXPECT_TRUE(rig()->log.empty());
    // With the tag gone the same event is sent once more, and now the rig goes to its waiting
    // motion.
    rig()->stopActionByTag(BattleSubjectAnim::kTagMove);
    emit(event::SubjectDownEnd);
    step(2);
    EXPECT_EQ(rig()->log.back(), "wait");
}

} // namespace
