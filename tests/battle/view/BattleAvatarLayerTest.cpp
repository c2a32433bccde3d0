// The avatar's layer: what it builds for own, pair and other avatars, its
// appearance and moves, its scale by the lines in use, the bonus sound of
// the first layer, and its reactions to change requests, stamps, bursts
// and received effects.

#include "battle/view/BattleAvatarLayer.h"

#include "BattleRigTestEnv.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/view/BattleAvatarAnim.h"
#include "battle/view/BattleAvatarOwnIcon.h"
#include "battle/view/BattleAvatarParameter.h"
#include "battle/view/BattleObjectAvatarLineBase.h"
#include "battle/view/BattleStagingBurst.h"
#include "battle/view/BattleStagingEffectBonus.h"
#include "battle/view/BattleStagingEnemySpAction.h"
#include "battle/view/BattleStagingStamp.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace battlerig;
namespace event = BattleEventName;

// Checks the layer that draws one avatar by building it over a battle manager, driving it with
// events or direct calls, and reading its parts, position and scale after a number of frames.
// Events go out through the shared root emitter under a filter and an id, and what the layer
// reports comes back through the bus, which has to be listening before the event is sent. Settings
// and share data are singletons that the fixture fills before a layer is built and deletes after
// the test.
constexpr std::uint32_t kOwn = 30, kPair = 31, kOther = 32;

class BattleAvatarLayerTest : public BattleRigTestEnv {
protected:
    // The base part runs first because the steps below use its manager and bus. Settings, share
    // data and arms are then in place before a test builds its first layer.
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        Variant setting;
        ASSERT_TRUE(RapidJsonEx::parseJson(R"({"avatar": {"energy_max": 100}})", setting));
        BattleSetting::getInstance()->setData(setting.getMap());
        BattleShare::getInstance()->init(
            UseShareEffectMap { { ShareEffect::Stamp, 1 }, { ShareEffect::EnemyPulse, 1 } },
            UseShareEffectMap { { ShareEffect::Stamp, 1 }, { ShareEffect::EnemyPulse, 1 } });
        for (std::uint32_t id : { kOwn, kPair, kOther })
            arm(manager()->getAvatar(id), kSword, kVanguard);
        // Tests compare the whole list of heard names, so another name added here can break those
        // that expect exactly one entry. The answer to a burst warning is heard under id 0, not
        // under the avatar's own id.
        bus.listen(32, kOwn, { event::SubjectAppearEnd, event::AvatarGuardChangeEnd });
        bus.listen(32, 0, { event::AvatarResponseBurstWarning });
    }
    // Goes backwards through SetUp. Both singletons would otherwise carry their data into the next
    // test.
    void TearDown() override
    {
        BattleShare::delInstance();
        BattleSetting::delInstance();
        BattleRigTestEnv::TearDown();
    }
    // Builds a layer over the rig's manager, or over another one when a test needs its own
    // records. The layer joins the scene so that frames reach it; a failed create gives null,
    // which the caller has to check.
    BattleAvatarLayer* layer(std::uint32_t id, BattleAvatarManager* over = nullptr)
    {
        BattleAvatarManager* avatars = over ? over : manager();
        BattleAvatarLayer* made = BattleAvatarLayer::create(avatars->getAvatar(id), avatars, nullptr);
        if (made)
            scene->addChild(made);
        return made;
    }
    // By default the event goes to the own avatar alone. Tests pass id 0 for events that belong to
    // no single avatar, and filter 64 for the down of an enemy.
    static void emit(const char* name, VariantMap payload = {}, std::uint32_t id = kOwn, std::uint16_t filter = 32)
    {
        BattleRootEmitter::getInstance()->emitListener(name, payload, filter, id);
    }
    // An appearance ends this far to the right of where the layer was placed, and an exit this far
    // to the left.
    static float half() { return engine::Director::getInstance()->getVisibleSize().width * 0.5f; }
};

// The own avatar gets marker and prompts, its pair the prompts only, and another avatar neither
// warning nor defence.
TEST_F(BattleAvatarLayerTest, OwnPairAndOtherAvatarsGetTheirMarkersAndPrompts)
{
    BattleAvatarLayer* own = layer(kOwn);
    BattleAvatarLayer* pair = layer(kPair);
    BattleAvatarLayer* other = layer(kOther);
    ASSERT_TRUE(own && pair && other);
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(own->getContentSize(), own->getAnim()->getContentSize());
    EXPECT_EQ(own->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_NE(own->getOwnIcon(), nullptr);
    EXPECT_EQ(own->getAnim()->getChildByTag(100), own->getOwnIcon());
    EXPECT_EQ(pair->getOwnIcon(), nullptr);
    for (BattleAvatarLayer* prompted : { own, pair }) {
        EXPECT_NE(prompted->getBurstTarget(), nullptr);
        EXPECT_NE(prompted->getBurstWarning(), nullptr);
        ASSERT_NE(prompted->getBurstDefence(), nullptr);
        // This is the largest 32-bit int, so no sibling can be given a higher order than the
        // defence prompt.
        EXPECT_EQ(prompted->getBurstDefence()->getLocalZOrder(), 2147483647);
    }
    EXPECT_EQ(other->getBurstWarning(), nullptr);
    EXPECT_EQ(other->getBurstDefence(), nullptr);
    // The panel is hidden under the rig; the bonus banner over it.
    ASSERT_NE(own->getAvatarParameter(), nullptr);
    EXPECT_FALSE(own->getAvatarParameter()->isVisible());
    ASSERT_NE(own->getBonusEffect(), nullptr);
    EXPECT_EQ(own->getBonusEffect()->getLocalZOrder(), 2);

    // A player who leaves turns into a computer: the marker reads CPU.
    emit(event::AvatarToNpc);
    EXPECT_EQ(own->getOwnIcon(), nullptr);
    // The CPU sprite takes over tag 100 from the own marker, so a lookup by that tag finds
    // whichever of the two is in use.
    auto* cpu = dynamic_cast<engine::Sprite*>(own->getAnim()->getChildByTag(100));
    ASSERT_NE(cpu, nullptr);
    EXPECT_FLOAT_EQ(cpu->getScale(), 0.7f);
}

TEST_F(BattleAvatarLayerTest, OnlyTheFirstLayerBuiltPlaysTheBonusSound)
{
    // The pair's layer is built first on purpose: the sound goes by the order of building, not by
    // whose avatar it is.
    EXPECT_TRUE(layer(kPair)->getPlayBonusSe());
    EXPECT_FALSE(layer(kOwn)->getPlayBonusSe());
    EXPECT_FALSE(layer(kOther)->getPlayBonusSe());
}

TEST_F(BattleAvatarLayerTest, ThreeLinesDrawTheLayersSmaller)
{
    EXPECT_FLOAT_EQ(layer(kOwn)->getScale(), 1.0f); // lines 1 and 2
    VariantMap records;
    for (auto [id, line] : { std::pair { 30, 1 }, { 31, 2 }, { 32, 3 } })
        records[std::to_string(id)] = VariantMap { { "avatar_id", id }, { "sort_id", id - 29 },
            { "status", VariantMap { { "hp_max", 100 }, { "hp", 100 }, { "line", line } } } };
    engine::RefPtr<BattleAvatarManager> three(BattleAvatarManager::create(records, nullptr, nullptr));
    arm(three->getAvatar(kOther), kSword, kVanguard);
    BattleAvatarLayer* small = layer(kOther, three.get());
    ASSERT_NE(small, nullptr);
    EXPECT_FLOAT_EQ(small->getScale(), 0.8f);
    // The static form gives the same scale from the manager alone, without a layer.
    EXPECT_FLOAT_EQ(BattleAvatarLayer::getAnimScale(three.get()), 0.8f);
}

// The slide is relative to the place set beforehand, so x goes from 10 to 10 plus half the visible
// width. A second appearance must neither move the layer again nor report another end.
TEST_F(BattleAvatarLayerTest, TheFirstAppearanceSlidesInOnceAndOpensThePanel)
{
    BattleAvatarLayer* own = layer(kOwn);
    own->setPosition(10, 40);
    emit(event::SubjectAppear);
    EXPECT_TRUE(own->isVisible());
    step(70);
    EXPECT_FLOAT_EQ(own->getPositionX(), 10 + half());
    EXPECT_EQ(bus.names(), std::vector<std::string> { "SubjectAppearEnd@32/30" });
    EXPECT_TRUE(own->getAvatarParameter()->isOpened());
    emit(event::SubjectAppear);
    step(70);
    EXPECT_FLOAT_EQ(own->getPositionX(), 10 + half());
    EXPECT_EQ(bus.names().size(), 1u);
}

TEST_F(BattleAvatarLayerTest, AMoveIsRefusedWhileAnotherRuns)
{
    BattleAvatarLayer* own = layer(kOwn);
    auto* line = BattleObjectAvatarLineBase::create(1);
    scene->addChild(line);
    own->setLineObject(line);
    int first = 0, second = 0, exits = 0;
    // The second argument is the scale to reach, not a time. The two calls that follow come while
    // this move runs, so they are dropped together with their callbacks rather than queued, and
    // the counts end as 1, 0, 0.
    own->runMove(engine::Vec2(100, 50), 1.0f, [&]() { ++first; });
    own->runMove(engine::Vec2(300, 90), 1.0f, [&]() { ++second; });
    own->runExit([&]() { ++exits; });
    EXPECT_TRUE(own->isMoving());
    step(70);
    EXPECT_EQ(own->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ((std::vector<int> { first, second, exits }), (std::vector<int> { 1, 0, 0 }));
    EXPECT_FALSE(own->isMoving());
    EXPECT_TRUE(line->isVisible() || line->getPlaying()); // the line marker shows under it

    // A scale change runs with the move; then an exit leaves the scene.
    own->runMove(engine::Vec2(120, 50), 0.8f, {});
    step(70);
    EXPECT_FLOAT_EQ(own->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(own->getAnimScale(), 0.8f);
    // The exit takes the layer out of the scene, which could release its last reference. This one
    // keeps it alive for the checks that follow.
    engine::RefPtr<BattleAvatarLayer> keep(own);
    own->runExit([&]() { ++exits; });
    step(70);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(own->getParent(), nullptr);
    // The exit starts from x 120, where the last accepted move ended.
    EXPECT_FLOAT_EQ(own->getPositionX(), 120 - half());
}

TEST_F(BattleAvatarLayerTest, AChangeRequestRightAfterACancelShowsNoStamp)
{
    BattleAvatarLayer* own = layer(kOwn);
    // A cancel that arrives first uses up the next request, which then shows no stamp. Only one
    // request is swallowed: the second shows it as usual.
    emit(event::AvatarReceiveChangeRequestCancel);
    emit(event::AvatarReceiveChangeRequest);
    EXPECT_TRUE(own->getStampEffect() == nullptr || !own->getStampEffect()->isPlayChange());
    emit(event::AvatarReceiveChangeRequest);
    ASSERT_NE(own->getStampEffect(), nullptr);
    EXPECT_TRUE(own->getStampEffect()->isPlayChange());
    EXPECT_EQ(own->getStampEffect()->getParent(), own->getAnim());
    EXPECT_EQ(own->getStampEffect()->getPosition(), engine::Vec2(10, own->getAnim()->getContentSize().height - 10));
    // An answer ends the change stamp; the wave's end does too.
    emit(event::AvatarReceiveChangeAgree);
    EXPECT_FALSE(own->getStampEffect()->isPlayChange());
    emit(event::AvatarReceiveChangeRequest);
    // The wave's end is sent under id 0, so the layer has to listen there as well as under its own
    // avatar's id.
    emit(event::SceneWaveEnd, {}, 0);
    EXPECT_FALSE(own->getStampEffect()->isPlayChange());
}

TEST_F(BattleAvatarLayerTest, APairPartnersHelpingSkillEarnsAThankYou)
{
    BattleAvatar* own = manager()->getAvatar(kOwn);
    const VariantMap helped { { "attacker", static_cast<int>(kPair) }, { "affect_effect", 1 }, { "action", 6 },
        { "themselves", 1 } };
    EXPECT_TRUE(BattleAvatarLayer::isThankedFor(own, helped));
    const struct {
        const char* key;
        int value;
    } spoilers[] = { { "attacker", static_cast<int>(kOwn) }, { "attacker", static_cast<int>(kOther) },
        { "affect_effect", 2 }, { "action", 1 }, { "action", 8 }, { "themselves", 2 } };
    // Each case spoils a single field of a payload that would pass, so a failure names the
    // condition that was lost. Actions 1 and 8 are refused, while 6 and 7 are accepted.
    for (const auto& s : spoilers) {
        VariantMap payload = helped;
        payload[s.key] = s.value;
        EXPECT_FALSE(BattleAvatarLayer::isThankedFor(own, payload)) << s.key << "=" << s.value;
    }
    VariantMap second = helped;
    second["action"] = 7;
    EXPECT_TRUE(BattleAvatarLayer::isThankedFor(own, second));
    // The other avatar has no pair: nobody it thanks.
    EXPECT_FALSE(BattleAvatarLayer::isThankedFor(manager()->getAvatar(kOther), helped));
}

TEST_F(BattleAvatarLayerTest, BurstPromptsAnswerTapsAndEndWithTheBurstOrTheEnemy)
{
    BattleAvatarLayer* own = layer(kOwn);
    BattleSubjectAnim* rig = own->getAnim();
    emit(event::AvatarReceiveBurstWarning, { { "enemy_id", 1001 } });
    ASSERT_TRUE(own->getBurstWarning()->isWarning());
    // The prompt keeps only the low byte of the enemy's id: 1001 is 3 * 256 + 233, so it holds
    // 233, and the tap answers with that number too.
    EXPECT_EQ(own->getBurstWarning()->getEnemyId(), 1001 & 0xFF);
    ASSERT_TRUE(rig->getTouchFunc());
    rig->getTouchFunc()();
    EXPECT_EQ(bus.values("AvatarResponseBurstWarning@32/0", "enemy_id"), std::vector<std::string> { "233" });

    // Shown when the burst lands: the defence failed.
    emit(event::AvatarReceiveBurstTarget, { { "enemy_id", 1002 } });
    EXPECT_TRUE(own->getBurstTarget()->isTarget());
    emit(event::EnemyBurstStart);
    // The burst takes the tap handler away at once, while the target mark is given up to 120
    // frames to finish.
    EXPECT_FALSE(rig->getTouchFunc());
    step(120);
    EXPECT_FALSE(own->getBurstTarget()->isTarget());

    // The enemy's down ends its prompts only.
    emit(event::AvatarReceiveBurstWarning, { { "enemy_id", 1003 } });
    // The warning came from 1003, whose low byte is 235. The enemy going down here is 1002 with
    // 234, so the two differ even when cut to a byte.
    emit(event::SubjectDownEnd, { { "subject_id", 1002 } }, 0, 64);
    EXPECT_TRUE(own->getBurstWarning()->isWarning());
    emit(event::SubjectDownEnd, { { "subject_id", 1003 } }, 0, 64);
    step(120);
    EXPECT_FALSE(own->getBurstWarning()->isWarning());

    // Another avatar's events do nothing without prompts.
    BattleAvatarLayer* other = layer(kOther);
    emit(event::AvatarReceiveBurstWarning, { { "enemy_id", 1001 } }, kOther);
    emit(event::EnemyBurstStart, {}, kOther);
    EXPECT_FALSE(other->getAnim()->getTouchFunc());
}

TEST_F(BattleAvatarLayerTest, AForcedChangeRunsThereBackAndThereWithThePulse)
{
    BattleAvatarLayer* own = layer(kOwn);
    own->setPosition(0, 0);
    own->playForcingChange(engine::Vec2(60, 0));
    step();
    ASSERT_NE(own->getPulseEffect(), nullptr);
    EXPECT_EQ(own->getPulseEffect()->getParent(), own->getAnim());
    // At 60 frames a second, 41 frames are about 0.68 s, past the first run of 0.6 s but before
    // the way back begins at 1.1 s. The next check falls at 111 frames, about 1.85 s, after the
    // return ends at 1.7 s.
    step(40);
    EXPECT_FLOAT_EQ(own->getPositionX(), 60.0f); // there after 0.6 s
    step(70);
    EXPECT_FLOAT_EQ(own->getPositionX(), 0.0f); // back after 0.5 s and 0.6 s
    step(90);
    EXPECT_FLOAT_EQ(own->getPositionX(), 60.0f);
    EXPECT_EQ(own->getPulseEffect(), nullptr);
    // Three runs give one end event, sent with "forcing" set so that a listener can tell it from
    // an ordinary change.
    ASSERT_EQ(bus.heard.size(), 1u);
    EXPECT_EQ(bus.heard[0].first, "AvatarGuardChangeEnd@32/30");
    EXPECT_TRUE(ServerResponse::getBool(bus.heard[0].second, "forcing", false));
}

} // namespace

TEST_F(BattleAvatarLayerTest, TheBonusBannerPlaysOnceAndALaterAppearanceOfTheSideLeavesItAlone)
{
    BattleAvatarLayer* own = layer(kOwn);
    ASSERT_TRUE(own);
    ASSERT_NE(own->getBonusEffect(), nullptr);
    bus.listen(32, kOwn, { event::AvatarEffectBonusEnd });
    // The bus also hears the names listed in SetUp, so only the bonus end is counted.
    const auto ends = [&] {
        const std::vector<std::string> names = bus.names();
        return std::count(names.begin(), names.end(), std::string(event::AvatarEffectBonusEnd) + "@32/30");
    };
    emit(event::SubjectAppearEndAll, {}, 0);
    // The banner plays to its end and leaves its parent.
    EXPECT_EQ(own->getBonusEffect(), nullptr);
    // Waits for the end event instead of a fixed time; the limit of 600 frames keeps a banner that
    // never ends from hanging the test.
    for (int frame = 0; frame < 600 && ends() == 0; ++frame)
        step();
    step(2);
    EXPECT_EQ(ends(), 1);
    // A party joining later makes the side appear again: nothing plays, the
    // gone banner is not touched.
    emit(event::SubjectAppearEndAll, {}, 0);
    step(10);
    EXPECT_EQ(ends(), 1);
}
