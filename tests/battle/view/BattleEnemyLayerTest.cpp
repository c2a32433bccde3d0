// The enemy's layer: what it builds for each kind of enemy, its appearance
// and down, the burst aura, the special-action banner it borrows and the
// effects it shows for received actions.

#include "battle/view/BattleEnemyLayer.h"

#include "BattleRigTestEnv.h"

#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleShare.h"
#include "battle/view/BattleEnemyAnim.h"
#include "battle/view/BattleEnemyAnimTypeEnemy.h"
#include "battle/view/BattleEnemyParameter.h"
#include "battle/view/BattleStagingAilmentEffect.h"
#include "battle/view/BattleStagingEffectBase.h"
#include "battle/view/BattleStagingEnemySpAction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace battlerig;

// The values go into "anim_type" and "size_id" of the map that enemy() builds, so each must agree
// with the id the layer tests for.
constexpr int kTypeEnemy = 1, kTypeAvatar = 2, kTypeGuardian = 3;
constexpr int kSmall = 1, kMiddle = 2, kLarge = 3;
constexpr std::uint32_t kEnemyId = 1001;

// The fixture drives a layer the way the battle does: enemy() makes the subject, layer() puts its
// view into the scene, and emit() sends events through the root emitter. The tests then read the
// layer's visibility, rig and children.
class BattleEnemyLayerTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        useMonsters();
        // The banner test needs EnemySpAction registered here. The received-actions test calls
        // init again with the effects it uses itself.
        BattleShare::getInstance()->init(UseShareEffectMap {}, UseShareEffectMap { { ShareEffect::EnemySpAction, 1 } });
    }
    void TearDown() override
    {
        // The enemies are released first, while BattleShare and the base environment still exist.
        m_enemies.clear();
        BattleShare::delInstance();
        BattleRigTestEnv::TearDown();
    }
    BattleEnemy* enemy(int size, int type = kTypeEnemy, std::uint32_t id = kEnemyId, int motion = 1)
    {
        // The HP starts full, 100 of 100. The map varies in type, size and motion, and the id is
        // passed separately; everything else is the same for each enemy.
        BattleEnemy* made = BattleEnemy::create(id,
            VariantMap { { "anim_type", type }, { "size_id", size }, { "kind", 1 }, { "motion_id", motion },
                { "img_id", 9 }, { "type_id", 1 }, { "hp_max", 100 }, { "hp", 100 }, { "weapon_kind", kSword } },
            nullptr, nullptr);
        // The RefPtr holds a reference, so the raw pointer returned here stays valid until
        // TearDown clears the list, even if a test keeps no reference.
        m_enemies.emplace_back(made);
        return made;
    }
    BattleEnemyLayer* layer(BattleEnemy* of)
    {
        // A failed creation is handed back as nullptr and not added to the scene, so a test can
        // assert on it.
        BattleEnemyLayer* made = BattleEnemyLayer::create(of, nullptr, nullptr);
        if (made)
            scene->addChild(made);
        return made;
    }
    static void emit(const char* name, VariantMap payload = {}, std::uint32_t id = kEnemyId)
    {
        // The filter and id pick out one enemy: with several layers in the scene, only the one
        // whose enemy has this id should react. Tests with a single enemy can rely on the default,
        // 1001.
        BattleRootEmitter::getInstance()->emitListener(name, payload, BattleRootEmitter::kFilterEnemy, id);
    }

private:
    std::vector<engine::RefPtr<BattleEnemy>> m_enemies;
};

TEST_F(BattleEnemyLayerTest, ItIsBuiltHiddenWithItsRigAndPanelInPlace)
{
    for (int size : { kSmall, kMiddle, kLarge }) {
        BattleEnemyLayer* shown = layer(enemy(size));
        ASSERT_NE(shown, nullptr) << size;
        EXPECT_FALSE(shown->isVisible());
        BattleSubjectAnim* rig = shown->getAnim();
        ASSERT_NE(dynamic_cast<BattleEnemyAnim*>(rig), nullptr);
        const engine::Size rigSize = rig->getContentSize();
        EXPECT_EQ(shown->getContentSize(), rigSize);
        // The layer is anchored at the middle of its bottom edge, so its position is where the
        // enemy stands, whatever the size of the rig.
        EXPECT_EQ(shown->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
        EXPECT_EQ(rig->getPosition(), engine::Vec2(rigSize.width * 0.5f, rigSize.height * 0.5f));
        // The neutral position has to match the initial one, the centre of the layer, or a rig
        // returning to neutral would end up displaced.
        EXPECT_EQ(rig->getNeutralPos(), rig->getPosition());
        auto* panel = dynamic_cast<BattleEnemyParameter*>(shown->getParameter());
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(panel->getParent(), shown);
        // A large enemy's panel sits at 40 % of its height, the others' at the bottom.
        EXPECT_FLOAT_EQ(panel->getPositionY(), size == kLarge ? rigSize.height * 0.4f : 0.0f) << size;
        // The panel starts at the rig's midline and extends to the right. For a rig 200 wide and a
        // panel 50 wide, x is 100 + 25 = 125; the panel is anchored at its centre, so its left
        // edge lies at 100.
        EXPECT_FLOAT_EQ(panel->getPositionX(), rigSize.width * 0.5f + panel->getContentSize().width * 0.5f);
        ASSERT_NE(shown->getAilmentEffect(), nullptr);
        EXPECT_EQ(shown->getAilmentEffect()->getPosition(), engine::Vec2(rigSize.width * 0.5f, 0.0f));
    }
    // A monster whose file is missing still makes its layer, with the rig
    // that draws nothing and only reports, so the battle goes on.
    BattleEnemyLayer* missing = layer(enemy(kSmall, kTypeEnemy, 1009, 8));
    ASSERT_NE(missing, nullptr);
    // The cast shows that the fallback is still the monster rig class, so callers of getAnim() get
    // a usable object; only its animation node is null.
    auto* silent = dynamic_cast<BattleEnemyAnimTypeEnemy*>(missing->getAnim());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->getAnimNode(), nullptr);
    // Without an enemy there is no layer at all, unlike the case of the missing file above.
    EXPECT_EQ(BattleEnemyLayer::create(nullptr, nullptr, nullptr), nullptr);
}

TEST_F(BattleEnemyLayerTest, ItAppearsWithItsMotionAndHidesAfterItsDown)
{
    BattleEnemyLayer* shown = layer(enemy(kMiddle));
    // No step follows either event, so the visibility has to change inside the emit call itself
    // and not at the end of an animation.
    emit(BattleEventName::SubjectAppear);
    EXPECT_TRUE(shown->isVisible());
    emit(BattleEventName::SubjectDownEnd);
    EXPECT_FALSE(shown->isVisible());
}

// Only monsters larger than small charge their burst with an aura.
TEST_F(BattleEnemyLayerTest, OnlyLargerMonstersShowTheBurstAura)
{
    const struct {
        int size, type;
        bool aura;
    } cases[] = { { kSmall, kTypeEnemy, false }, { kMiddle, kTypeEnemy, true }, { kLarge, kTypeEnemy, true },
        { kMiddle, kTypeAvatar, false } };
    // The id is raised before each case, giving 1002 to 1005. Layers of earlier cases stay in the
    // scene, and with a shared id they would react to the later events too.
    std::uint32_t id = kEnemyId;
    for (const auto& c : cases) {
        ++id;
        BattleEnemyLayer* shown = layer(enemy(c.size, c.type, id));
        ASSERT_NE(shown, nullptr);
        // This is checked before the event: the aura already exists once the layer is built, and
        // its place on the rig is checked only after the burst wait starts.
        EXPECT_EQ(shown->getAura() != nullptr, c.aura) << c.size << "/" << c.type;
        emit(BattleEventName::EnemyBurstWaitStart, {}, id);
        if (c.aura) {
            EXPECT_EQ(shown->getAura()->getParent(), shown->getAnim());
            // The negative order puts the aura below the rig's children of order 0 and above.
            EXPECT_EQ(shown->getAura()->getLocalZOrder(), -1);
        } else {
            // getAura() is null in these cases, so the rig's children are searched as well, to
            // catch an aura that was added but not recorded.
            for (engine::Node* child : shown->getAnim()->getChildren())
                EXPECT_EQ(dynamic_cast<BattleStagingAura*>(child), nullptr);
        }
    }
}

// The banner stays on the rig for the next special action; taken by
// another enemy meanwhile, a new one is fetched.
TEST_F(BattleEnemyLayerTest, SpecialActionsReuseTheBannerWhileItIsOnTheRig)
{
    BattleEnemyLayer* first = layer(enemy(kLarge));
    // The second enemy has id 1002, so the events below, sent with the default id, concern the
    // first layer only.
    BattleEnemyLayer* second = layer(enemy(kLarge, kTypeEnemy, 1002));
    emit(BattleEventName::EnemyBurstStart);
    BattleStagingEnemySpAction* banner = first->getSpActionEffect();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), first->getAnim());
    EXPECT_EQ(banner->getLocalZOrder(), BattleSubjectLayer::kZEffect);
    // The rig works out the point from the banner itself, so the expected value is asked of the
    // rig and not written as numbers.
    EXPECT_EQ(banner->getPosition(), first->getAnim()->getPointEnemySpAction(banner));
    emit(BattleEventName::EnemyBurstStart);
    EXPECT_EQ(first->getSpActionEffect(), banner);
    // The banner is not tied to one kind of action: a stamp following a burst uses the same
    // object.
    emit(BattleEventName::EnemyStampStart);
    EXPECT_EQ(first->getSpActionEffect(), banner);

    // Move the banner to the other enemy's rig by hand, as the pool would.
    banner->removeFromParent();
    second->getAnim()->addChild(banner);
    // The first layer still remembers the banner, but its parent is now the other rig. The layer
    // must notice this and fetch another, or it would change a banner the second enemy is showing.
    emit(BattleEventName::EnemyPulseStart);
    ASSERT_NE(first->getSpActionEffect(), nullptr);
    EXPECT_NE(first->getSpActionEffect(), banner);
    EXPECT_EQ(first->getSpActionEffect()->getParent(), first->getAnim());
}

TEST_F(BattleEnemyLayerTest, ReceivedActionsShowTheirEffectByKind)
{
    // Both effects are registered before the layer is made, so they are available when its events
    // arrive.
    BattleShare::getInstance()->init(UseShareEffectMap {},
        UseShareEffectMap { { ShareEffect::NormalHit, 1 }, { ShareEffect::StatusUp, 1 } });
    BattleEnemyLayer* shown = layer(enemy(kMiddle));
    // Counts the rig's children that are effects and are visible. Hidden effects are left out,
    // since one may remain attached without being shown.
    auto effects = [&]() {
        int count = 0;
        for (engine::Node* child : shown->getAnim()->getChildren())
            count += dynamic_cast<BattleStagingEffectBase*>(child) != nullptr && child->isVisible();
        return count;
    };
    // The three events take the count from 0 to 1 to 2. Kind 23 adds nothing, kind 18 adds one
    // effect, and kind 1 with "effect_stack" set adds another beside it. No step runs in between,
    // so the earlier effect is still there.
    emit(BattleEventName::SubjectReceiveActionEffect, { { "effect_kind", 23 } });
    EXPECT_EQ(effects(), 0);
    emit(BattleEventName::SubjectReceiveActionEffect, { { "effect_kind", 18 } });
    EXPECT_EQ(effects(), 1);
    emit(BattleEventName::SubjectReceiveActionEffect, { { "effect_kind", 1 }, { "effect_stack", true } });
    EXPECT_EQ(effects(), 2);
}

} // namespace
