// The bonus banners: which apply, batches of three rows, the end of the run.

#include "battle/view/BattleStagingEffectBonus.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleOccurredEffectBase.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleSubjectStatus.h"

#include "ui/KitTest.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"
#include "support/AudioHold.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Effect = BattleStagingEffectBonusAnim::Effect;
// SetUp registers these codes as defines and the avatars are built with the same ones, so what
// counts is which of them match.
constexpr std::uint8_t kWeapon = 61, kVanguard = 31, kRearguard = 32;
constexpr char kSe[] = "Se/Avatar/Battle/SelfEffect.ogg";

// Builds avatars with chosen specialties and effects, turns them into groups of bonus banners, and
// watches the groups run. Some tests let the avatar decide which banners exist; the others start
// from an avatar without a bonus and add the kinds by hand. The callback given to playStart
// reports the end of a run, and the group leaves its parent some frames after that.
class BattleStagingEffectBonusTest : public kittest::KitTest {
protected:
    support::AudioHold m_audioHold;
    void SetUp() override
    {
        KitTest::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_EQUIPMENT_WEAPON", kWeapon },
            { "DEF_SPECIALTY_VANGUARD", kVanguard }, { "DEF_SPECIALTY_REARGUARD", kRearguard } });
    }
    void TearDown() override
    {
        // The avatars go first, while the effect bases they were given still exist. Those stay in
        // m_bases until the fixture itself is destroyed.
        m_avatars.clear();
        KitTest::TearDown();
        BattleOccurredPool::delInstance();
        DefineUtil::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    // The weapon bonus depends on the two arguments agreeing: 31 with 31 earns the GoodWeapon
    // banner, 31 with 32 earns none.
    BattleAvatar* avatar(std::uint8_t specialty, std::uint8_t weaponSpecialty)
    {
        BattleAvatar* avatar = BattleAvatar::create(7, false);
        avatar->getStatus()->setData({ { "hp_max", 100 }, { "hp", 100 }, { "specialty", specialty } });
        BattleEquipmentManager* equipment = BattleEquipmentManager::create();
        BattleEquipment::Data weapon;
        weapon.equipKind = kWeapon;
        weapon.slotId = 1;
        weapon.specialty = weaponSpecialty;
        equipment->addEquipment(BattleEquipment::create(weapon));
        avatar->setEquipment(equipment);
        m_avatars.emplace_back(avatar);
        return avatar;
    }
    void effect(BattleAvatar* avatar, OccEffectSource source)
    {
        auto base = std::make_unique<BattleOccurredEffectBase>();
        base->init();
        base->setOccEffectSource(source);
        // Every effect gets the same kind and value, so the source is all that can decide which
        // banner appears.
        base->setOccEffectKind(OccEffectKind::AtkUp);
        base->setEffectParamFloat(1.1f);
        base->setCanOverlap(true);
        avatar->getOccurredEffect()->setAble(base.get(), 0);
        // setAble is handed a bare pointer, so the fixture keeps ownership and the base lives as
        // long as the test.
        m_bases.push_back(std::move(base));
    }
    // A group with the kinds, on the scene.
    BattleStagingEffectBonus* group(const std::vector<Effect>& kinds)
    {
        // The specialties differ on purpose: the avatar brings no banner, and the group holds
        // exactly the kinds passed in.
        BattleStagingEffectBonus* bonus = BattleStagingEffectBonus::create(avatar(kVanguard, kRearguard));
        for (Effect kind : kinds)
            bonus->addEffect(kind);
        scene->addChild(bonus);
        return bonus;
    }
    // Which banners show after the frames.
    static std::vector<Effect> shown(BattleStagingEffectBonus* bonus, const std::vector<Effect>& kinds)
    {
        std::vector<Effect> visible;
        for (Effect kind : kinds) {
            BattleStagingEffectBonusAnim* banner = bonus->getBanner(kind);
            // A banner counts as shown only if it exists, hangs in the tree and is visible. The
            // result keeps the order of kinds, so its front and back are the lowest and highest
            // when the list is sorted.
            if (banner != nullptr && banner->getParent() != nullptr && banner->isVisible())
                visible.push_back(kind);
        }
        return visible;
    }

    std::vector<engine::RefPtr<BattleAvatar>> m_avatars;
    std::vector<std::unique_ptr<BattleOccurredEffectBase>> m_bases;
};

// Listed in the order of the enum values, from GoodWeapon as 1 to EventSupport as 7. The batch
// test does sums with these values and depends on that.
const std::vector<Effect> kAll = { Effect::GoodWeapon, Effect::EquipmentIntimacy, Effect::GuildEquipment,
    Effect::GuildSupport, Effect::GuardianSupport, Effect::PartnerSupport, Effect::EventSupport };

TEST_F(BattleStagingEffectBonusTest, TheAvatarsActiveBonusesGetOneBannerEach)
{
    BattleAvatar* suited = avatar(kVanguard, kVanguard);
    effect(suited, OccEffectSource::GuildSupport);
    effect(suited, OccEffectSource::PartnerBonus);
    effect(suited, OccEffectSource::Skill); // no banner of its own
    BattleStagingEffectBonus* bonus = BattleStagingEffectBonus::create(suited);
    ASSERT_NE(bonus, nullptr);
    // The matching weapon, the guild support and the partner bonus make three; the skill effect
    // adds nothing. PartnerBonus as a source becomes PartnerSupport as a banner.
    EXPECT_EQ(bonus->getEffectCount(), 3u);
    for (Effect kind : { Effect::GoodWeapon, Effect::GuildSupport, Effect::PartnerSupport })
        EXPECT_NE(bonus->getBanner(kind), nullptr) << int(kind);
    bonus->addEffect(Effect::GuildSupport); // once per kind
    EXPECT_EQ(bonus->getEffectCount(), 3u);
    EXPECT_EQ(bonus->getBanner(Effect::GuildSupport)->getAnimNode()->getPartImage("BattleBonus_250x23.png"),
        "Flash/Battle/BattleBonus/GuildSupportBonus.png");

    EXPECT_EQ(BattleStagingEffectBonus::create(avatar(kVanguard, kRearguard))->getEffectCount(), 0u);
}

TEST_F(BattleStagingEffectBonusTest, WithoutABonusTheRunEndsAtOnceAndTheGroupLeavesNextFrame)
{
    BattleStagingEffectBonus* bonus = group({});
    // The extra reference keeps the group alive after the scene has dropped it, so its parent can
    // still be asked for.
    engine::RefPtr<BattleStagingEffectBonus> keep(bonus);
    int finished = 0;
    bonus->playStart(true, [&finished] { ++finished; });
    // The callback has already run when playStart returns, but the group is still in the scene;
    // the removal waits for a later frame.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(bonus->getParent(), scene);
    step(2);
    EXPECT_EQ(bonus->getParent(), nullptr);
}

TEST_F(BattleStagingEffectBonusTest, BannersPlayInBatchesOfThreeRowsUntilTheLastEndsTheRun)
{
    struct Case {
        std::size_t count;
        std::vector<std::size_t> batches;
    };
    // Each case gives the number of banners and the expected batch sizes, so 7 banners come as 3,
    // 3 and 1.
    const Case cases[] = { { 3, { 3 } }, { 4, { 3, 1 } }, { 7, { 3, 3, 1 } } };
    for (const Case& c : cases) {
        const std::vector<Effect> kinds(kAll.begin(), kAll.begin() + static_cast<long>(c.count));
        BattleStagingEffectBonus* bonus = group(kinds);
        engine::RefPtr<BattleStagingEffectBonus> keep(bonus);
        int finished = 0;
        bonus->playStart(false, [&finished] { ++finished; });
        std::vector<std::size_t> batches;
        // The highest banner number seen so far; 0 lies below every kind.
        std::size_t seenUpTo = 0;
        // The limit turns a run that never ends into a failed check on finished instead of an
        // endless loop.
        for (int frame = 0; frame < 1200 && finished == 0; ++frame) {
            step();
            const std::vector<Effect> visible = shown(bonus, kinds);
            // Acts only when a banner later than all earlier ones turns up, so batches whose rows
            // appear one after another are still counted properly.
            if (!visible.empty() && static_cast<std::size_t>(visible.back()) > seenUpTo) {
                const std::size_t first = static_cast<std::size_t>(visible.front());
                // If even the first visible banner is new, the batch before has gone and another
                // begins. With 4 banners, 1 to 3 bring seenUpTo to 3; then banner 4 stands alone,
                // 4 > 3 opens a second batch, and 4 - 3 = 1 is its size. The top of three equal
                // rows has its middle at 5/6 of the height.
                if (first > seenUpTo) {
                    // A new batch: its first banner stands on the top row.
                    EXPECT_FLOAT_EQ(bonus->getBanner(visible.front())->getPositionY(),
                        bonus->getContentSize().height * 5.0f / 6.0f);
                    batches.push_back(0);
                }
                batches.back() += static_cast<std::size_t>(visible.back()) - seenUpTo;
                seenUpTo = static_cast<std::size_t>(visible.back());
            }
            EXPECT_LE(visible.size(), 3u);
        }
        EXPECT_EQ(finished, 1) << c.count;
        EXPECT_EQ(batches, c.batches) << c.count;
        step(2);
        EXPECT_EQ(bonus->getParent(), nullptr) << c.count;
    }
}

TEST_F(BattleStagingEffectBonusTest, TheSoundPlaysOnlyWithItsFlag)
{
    // The silent run comes first, so no sound left over from the other run can be mistaken for its
    // own.
    for (const bool sound : { false, true }) {
        BattleStagingEffectBonus* bonus = group({ Effect::GuildEquipment });
        bonus->playStart(sound, nullptr);
        step(3);
        EXPECT_EQ(SoundManager::getInstance()->isPlayingSe(kSe), sound);
        // Stops the sound and lets 120 frames pass before another group joins the same scene.
        SoundManager::getInstance()->stopSe();
        step(120);
    }
}

} // namespace
