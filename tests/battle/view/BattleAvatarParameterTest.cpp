// The avatar's status panel: its parts by avatar and quest, the HP bands,
// the skill lamps, the energy lamp, the opening and the time limit.

#include "battle/view/BattleAvatarParameter.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkill.h"
#include "battle/engine/BattleSubjectStatus.h"
#include "battle/view/BattleObjectGauge.h"

#include "ui/KitTest.h"
#include "ui/NamedColor.h"
#include "ui/TimeAction.h"

#include "core/MyListener.h"
#include "core/RapidJsonEx.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"
#include "data/UserData.h"

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "support/AudioHold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks an avatar's status panel by changing the avatar or sending events under its id, stepping
// frames, and reading the panel's gauges, icons, labels and counter. The fixture feeds its own
// numbers for equipment kinds, attributes and the raid flag into the shared definitions before a
// panel is built. Avatars come from entrant records and panels from an avatar and a room, whose
// quest flag decides with the avatar whether there is a time limit. Emitter, settings, sound and
// user data are singletons, so each test ends by deleting them.
constexpr std::uint8_t kWeapon = 61, kClothes = 62, kAccessory = 63;
constexpr std::uint8_t kFire = 1, kWater = 2, kWood = 3, kShine = 4, kDark = 5;
constexpr std::uint8_t kRaid = 9;
constexpr std::uint32_t kOwn = 30, kOther = 31;
constexpr char kBlinkSe[] = "Se/Avatar/Battle/SkillWaitEnd.ogg";

// Where the package keeps a picture.
std::string packagePicture(const std::string& name) { return support::packageDir() + "Images/" + name; }

class BattleAvatarParameterTest : public kittest::KitTest {
protected:
    support::AudioHold m_audioHold;
    void SetUp() override
    {
        KitTest::SetUp();
        // The names tie the numbers above to what the panel looks up. The numbers only have to
        // agree within this test.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_EQUIPMENT_WEAPON", kWeapon },
            { "DEF_EQUIPMENT_CLOTHES", kClothes }, { "DEF_EQUIPMENT_ACCESSORY", kAccessory },
            { "DEF_ATTR_FIRE", kFire }, { "DEF_ATTR_WATER", kWater }, { "DEF_ATTR_WOOD", kWood },
            { "DEF_ATTR_SHINE", kShine }, { "DEF_ATTR_DARK", kDark }, { "DEF_QUEST_FLG_RAID", kRaid } });
        Variant setting;
        ASSERT_TRUE(RapidJsonEx::parseJson(R"({"avatar": {"energy_max": 100}})", setting));
        BattleSetting::getInstance()->setData(setting.getMap());
        // The panel counts as the player's own when its avatar has this id, so avatar 30 is own
        // and 31 is not.
        UserData::getInstance()->setAvatarId(kOwn);
    }
    void TearDown() override
    {
        // The factory is static and the tests' lambdas hold references to their local variables,
        // so it has to be cleared before another test can call it.
        BattleAvatarParameter::setTimeAddFactory(nullptr);
        // The avatars follow events from the root emitter, so the fixture drops its references to
        // them before the emitter is deleted.
        m_avatars.clear();
        KitTest::TearDown();
        BattleRootEmitter::delInstance();
        BattleOccurredPool::delInstance();
        BattleSetting::delInstance();
        DefineUtil::delInstance();
        UserData::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    // Built from an entrant record, so that it follows its own status events.
    BattleAvatar* avatar(std::uint32_t id, std::vector<std::pair<std::uint8_t, std::uint8_t>> items,
        VariantMap status = {})
    {
        // emplace leaves a key that is already there alone, so a test's own status values win and
        // these only fill the gaps.
        status.emplace("hp_max", 1000);
        status.emplace("hp", 1000);
        status.emplace("sp_max", 200);
        BattleAvatar* avatar = BattleAvatar::create(
            VariantMap { { "avatar_id", static_cast<int>(id) }, { "name", "Ayla" }, { "status", status } }, nullptr,
            nullptr);
        BattleEquipmentManager* equipment = BattleEquipmentManager::create();
        for (const auto& [kind, attr] : items) {
            BattleEquipment::Data data;
            data.equipKind = kind;
            data.slotId = 1;
            data.attrId = attr;
            equipment->addEquipment(BattleEquipment::create(data));
        }
        avatar->setEquipment(equipment);
        // The fixture holds a reference until TearDown, so tests can go on using the plain pointer
        // they get back.
        m_avatars.emplace_back(avatar);
        return avatar;
    }
    // The default quest flag of 0 is not the raid flag, so a panel has a time limit counter only
    // when a test asks for a raid.
    BattleAvatarParameter* panel(BattleAvatar* avatar, std::uint8_t questFlg = 0)
    {
        engine::RefPtr<BattleRoom> room = BattleRoom::create({ { "quest_flg", questFlg } });
        BattleAvatarParameter* panel = BattleAvatarParameter::create(1.0f, avatar, room.get());
        EXPECT_NE(panel, nullptr);
        scene->addChild(panel);
        return panel;
    }
    // Reaches only listeners for this avatar's id, so two panels in one test can be addressed
    // apart.
    static void emit(BattleAvatar* avatar, const std::string& name, const VariantMap& payload = {})
    {
        BattleRootEmitter::getInstance()->emitListener(
            name, payload, BattleRootEmitter::kFilterAvatar, avatar->getAvatarId());
    }

    std::vector<engine::RefPtr<BattleAvatar>> m_avatars;
};

// The cool gauge belongs to the own panel only. The time limit counter needs a raid and an avatar
// that is not an NPC, and it stands still until something starts it.
TEST_F(BattleAvatarParameterTest, ThePartsFollowTheAvatarAndTheQuest)
{
    BattleAvatarParameter* own = panel(avatar(kOwn, {}));
    EXPECT_TRUE(own->isOwn());
    ASSERT_NE(own->getCoolGauge(), nullptr);
    EXPECT_EQ(own->getTimeLimitCounter(), nullptr);
    EXPECT_EQ(own->getHpLabel()->getString(), "1000/1000");
    EXPECT_EQ(own->getSpLabel()->getString(), "100/200"); // half the maximum at the start
    step(2);
    // Without a weapon there is no cool time: the bar stands full.
    EXPECT_FLOAT_EQ(own->getCoolGauge()->getPercentage(), 100.0f);

    BattleAvatarParameter* other = panel(avatar(kOther, {}, { { "time_limit", 40 } }), kRaid);
    EXPECT_FALSE(other->isOwn());
    EXPECT_EQ(other->getCoolGauge(), nullptr);
    ASSERT_NE(other->getTimeLimitCounter(), nullptr);
    EXPECT_EQ(other->getTimeLimitCounter()->getTimeAction()->getTimeLimit(), 40);
    EXPECT_TRUE(other->getTimeLimitCounter()->getTimeAction()->isStopped());
    // The parts stack upwards: bars, icons, the name, the counter on top.
    EXPECT_LT(other->getSpGauge()->getPositionY(), other->getHpGauge()->getPositionY());
    EXPECT_LT(other->getHpGauge()->getPositionY(), other->getWeaponIcon()->getPositionY());
    EXPECT_LT(other->getWeaponIcon()->getPositionY(), other->getTimeLimitCounter()->getPositionY());
    EXPECT_GT(other->getContentSize().height, other->getTimeLimitCounter()->getPositionY());
    other->removeTimerAction();
    EXPECT_EQ(other->getTimeLimitCounter(), nullptr);
    // Setting the limit after the counter is gone must be harmless, since the panel can outlive
    // its counter.
    other->setTimeLimit(10, true); // without the counter: nothing

    EXPECT_EQ(panel(avatar(40, {}, { { "npc_flg", 1 } }), kRaid)->getTimeLimitCounter(), nullptr);
}

TEST_F(BattleAvatarParameterTest, TheHpBarIsGreenYellowThenRedAndBlinking)
{
    BattleAvatar* subject = avatar(kOther, {});
    BattleAvatarParameter* shown = panel(subject);
    struct Case {
        std::uint32_t hp;
        engine::Color3B colour;
        bool blinking;
    };
    // The cases sit on both sides of each border: with a maximum of 1000, 701 is still green and
    // 700 yellow, 301 is yellow and 300 red. The last one climbs from 1 back to 800, to show that
    // the blinking also stops.
    const Case cases[] = { { 1000, NamedColor::GREEN, false }, { 701, NamedColor::GREEN, false },
        { 700, NamedColor::YELLOW, false }, { 301, NamedColor::YELLOW, false }, { 300, NamedColor::RED, true },
        { 1, NamedColor::RED, true }, { 800, NamedColor::GREEN, false } };
    for (const Case& c : cases) {
        const std::uint32_t now = subject->getNowHp();
        // The values are unsigned, so the direction is chosen before subtracting: from 701 to 700
        // takes 1 away, from 1 to 800 adds 799.
        if (c.hp < now)
            subject->getStatus()->subHp(now - c.hp);
        else
            subject->getStatus()->addHp(c.hp - now);
        step(12);
        EXPECT_EQ(shown->getHpGauge()->getFill()->getColor(), c.colour) << c.hp;
        EXPECT_EQ(shown->getHpGauge()->isBlinking(), c.blinking) << c.hp;
        EXPECT_EQ(shown->getHpLabel()->getString(), std::to_string(c.hp) + "/1000");
    }
}

TEST_F(BattleAvatarParameterTest, EquipmentIconsByKindAndAttribute)
{
    BattleAvatarParameter* shown
        = panel(avatar(kOther, { { kWeapon, kWater }, { kClothes, 77 } })); // no accessory, an odd attribute
    BattleAvatarParameterEquipIcon* weapon = shown->getWeaponIcon();
    BattleAvatarParameterEquipIcon* clothes = shown->getClothesIcon();
    BattleAvatarParameterEquipIcon* accessory = shown->getAccessoryIcon();
    ASSERT_TRUE(weapon && clothes && accessory);
    EXPECT_EQ(weapon->getIcon()->getTexture()->getPath(), packagePicture("ThumWepBlue.png"));
    // An unknown attribute such as 77 falls back to the grey picture, just like an empty slot. The
    // two differ only in flash and shade, which the empty slot lacks.
    EXPECT_EQ(clothes->getIcon()->getTexture()->getPath(), packagePicture("Parts/Thum/ThumClothesGray.png"));
    EXPECT_EQ(accessory->getIcon()->getTexture()->getPath(), packagePicture("Parts/Thum/ThumAccGray.png"));
    // The picture is tinted grey until the icon is enabled, whatever its attribute.
    EXPECT_EQ(weapon->getIcon()->getColor(), NamedColor::GRAY);
    EXPECT_FLOAT_EQ(weapon->getIcon()->getScale(), 0.5f);
    // The odd attribute still blinks; the missing accessory never does.
    EXPECT_NE(clothes->getFlash(), nullptr);
    EXPECT_NE(clothes->getShade(), nullptr);
    EXPECT_EQ(accessory->getFlash(), nullptr);
    EXPECT_EQ(accessory->getShade(), nullptr);
    // An empty slot takes both calls without a flash or a sound. This has to come before the
    // clothes are enabled, because they play the same sound.
    accessory->setEnable(true);
    accessory->setCooltime(0);
    EXPECT_FALSE(SoundManager::getInstance()->isPlayingSe(kBlinkSe));
    clothes->setEnable(true); // pending from the start
    EXPECT_TRUE(clothes->getFlash()->isVisible());
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe(kBlinkSe));
    EXPECT_EQ(clothes->getIcon()->getColor(), NamedColor::WHITE);
    step(30);
    EXPECT_FALSE(clothes->getFlash()->isVisible());
}

// A blink that falls due while the icon is disabled is kept and played once it is enabled, so the
// player does not miss that the skill is ready.
TEST_F(BattleAvatarParameterTest, ASkillOffCoolWhileUnusableStaysGreyAndBlinksWhenUsable)
{
    BattleAvatarParameterEquipIcon* icon = BattleAvatarParameterEquipIcon::create(kWeapon,
        BattleEquipment::create(BattleEquipment::Data { kWeapon, 1, 0, kFire }));
    scene->addChild(icon);
    icon->setEnable(true); // the first switch on blinks once
    step(30);
    // The value is the percentage still to wait, and the shade covers just that part of the icon.
    icon->setCooltime(60);
    EXPECT_TRUE(icon->getShade()->isVisible());
    EXPECT_FLOAT_EQ(icon->getShade()->getPercentage(), 60.0f);
    // The order matters here: the icon is switched off first, so the end of the cool time finds it
    // disabled and the blink has to wait.
    icon->setEnable(false);
    icon->setCooltime(0);
    EXPECT_FALSE(icon->getFlash()->isVisible());
    EXPECT_TRUE(icon->isBlinkPending());
    EXPECT_EQ(icon->getIcon()->getColor(), NamedColor::GRAY);
    icon->setEnable(true);
    EXPECT_TRUE(icon->getFlash()->isVisible());
    EXPECT_FALSE(icon->isBlinkPending());
    step(30);
    EXPECT_FALSE(icon->getShade()->isVisible());
    // Enabled when the cool time ends: it blinks at once.
    icon->setCooltime(0);
    EXPECT_TRUE(icon->getFlash()->isVisible());
}

TEST_F(BattleAvatarParameterTest, ThePanelsSkillLampFollowsTheCoolTimeAndTheAvatarsMeans)
{
    BattleAvatar* subject = avatar(kOther, {});
    BattleSkill* skill = BattleSkill::create(5u);
    skill->setSp(30);
    // At 60 frames a second this is half a second, which the frame counts below are chosen around.
    skill->setCooltime(30); // frames
    BattleEquipmentManager* equipment = BattleEquipmentManager::create();
    equipment->addEquipment(BattleEquipment::create(BattleEquipment::Data { kWeapon, 1, 0, kFire, 0, 1 }, skill));
    subject->setEquipment(equipment);
    BattleAvatarParameter* shown = panel(subject);
    BattleAvatarParameterEquipIcon* lamp = shown->getWeaponIcon();
    // Moves the avatar one frame and then the scene, so that the cool time goes on and the panel
    // can follow it in the same frame.
    const auto frames = [subject](int count) {
        for (int i = 0; i < count; ++i) {
            subject->updateCommon(1.0f / 60);
            step();
        }
    };
    frames(1);
    subject->changeSp(100); // usable
    EXPECT_TRUE(lamp->isEnabled());
    EXPECT_TRUE(lamp->getFlash()->isVisible());
    frames(30);
    EXPECT_FALSE(lamp->getFlash()->isVisible());

    subject->startFirstSkillCoolUpdate();
    // Being held blocks the skill without touching its cool time, so the lamp goes out while the
    // shade keeps running down. The lamp is read right after the event, with no frame in between.
    subject->setOverlapState(SubjectOverlapState::HeldStill); // no skill while held
    emit(subject, BattleEventName::SubjectStateNone);
    EXPECT_FALSE(lamp->isEnabled());
    frames(10);
    EXPECT_TRUE(lamp->getShade()->isVisible());
    EXPECT_LT(lamp->getShade()->getPercentage(), 100.0f);
    // Together with the 10 frames before, 40 have passed against a cool time of 30. The lamp has
    // to stay grey without a flash, as the avatar is still held.
    frames(30); // the cool time is over, the skill still unusable
    EXPECT_FALSE(lamp->isEnabled());
    EXPECT_EQ(lamp->getIcon()->getColor(), NamedColor::GRAY);
    EXPECT_FALSE(lamp->getFlash()->isVisible());
    // The first blink played the same sound, so it is stopped here; if it is heard again below, it
    // comes from the release.
    SoundManager::getInstance()->stopSe();
    subject->delOverlapState(SubjectOverlapState::HeldStill);
    emit(subject, BattleEventName::SubjectStateNone);
    EXPECT_TRUE(lamp->isEnabled());
    EXPECT_TRUE(lamp->getFlash()->isVisible());
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe(kBlinkSe));
}

TEST_F(BattleAvatarParameterTest, TheEnergyLampLightsAtTheMaximum)
{
    // One short of the energy_max of 100 given in SetUp, so the lamp is checked on both sides of
    // its limit.
    BattleAvatar* subject = avatar(kOther, {}, { { "energy", 99 } });
    BattleAvatarParameter* shown = panel(subject);
    EXPECT_FALSE(shown->getEnergyIcon()->isFull());
    subject->changeEnergy(100);
    EXPECT_TRUE(shown->getEnergyIcon()->isFull());
    EXPECT_EQ(shown->getEnergyIcon()->getLamp()->getTexture()->getPath(), packagePicture("Parts/Battle/EnergySmallMax.png"));
}

TEST_F(BattleAvatarParameterTest, ThePanelOpensOnlyOnce)
{
    BattleAvatarParameter* shown = panel(avatar(kOther, {}));
    shown->setVisible(false);
    shown->playStart();
    EXPECT_TRUE(shown->isOpened());
    // The panel counts as opened at once, while its width still grows from 0 to full within the
    // next 10 frames.
    EXPECT_EQ(shown->getScaleX(), 0.0f);
    step(10);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FLOAT_EQ(shown->getScaleX(), 1.0f);
    // A second start that was not ignored would set the width back to 0, which the check right
    // after it would see without a frame passing.
    shown->playStart();
    EXPECT_FLOAT_EQ(shown->getScaleX(), 1.0f);
}

TEST_F(BattleAvatarParameterTest, OnlyTheOwnPanelShowsTheAddedTime)
{
    std::vector<long> shownSeconds;
    // Stands in for the real staging and notes the seconds it is asked to show, so the test can
    // count how often and for whom it is made.
    BattleAvatarParameter::setTimeAddFactory([&shownSeconds](long seconds) -> engine::Node* {
        shownSeconds.push_back(seconds);
        return engine::Node::create();
    });
    BattleAvatar* own = avatar(kOwn, {}, { { "time_limit", 40 } });
    BattleAvatar* other = avatar(kOther, {}, { { "time_limit", 40 } });
    BattleAvatarParameter* ownPanel = panel(own, kRaid);
    BattleAvatarParameter* otherPanel = panel(other, kRaid);
    for (BattleAvatar* subject : { own, other }) {
        // The avatar's limit is set before the event goes out, because the counter takes the limit
        // from the avatar: 40 plus the added 140 gives 180. The payload's number only feeds the
        // staging.
        subject->setTimeLimit(180);
        emit(subject, BattleEventName::AvatarStatusTimeLimit, { { "add_time_limit", "140" }, { "anim_flg", "1" } });
    }
    EXPECT_EQ(shownSeconds, std::vector<long> { 140 });
    // Both counters follow the new limit and start running, although just one panel staged the
    // added time.
    for (BattleAvatarParameter* shown : { ownPanel, otherPanel }) {
        EXPECT_EQ(shown->getTimeLimitCounter()->getTimeAction()->getTimeLimit(), 180);
        EXPECT_FALSE(shown->getTimeLimitCounter()->getTimeAction()->isStopped());
    }
    emit(own, BattleEventName::SubjectDown);
    EXPECT_TRUE(ownPanel->getTimeLimitCounter()->getTimeAction()->isStopped());
    emit(other, BattleEventName::SubjectDown); // only the own panel stops on a fall
    EXPECT_FALSE(otherPanel->getTimeLimitCounter()->getTimeAction()->isStopped());
    // Without anim_flg no staging.
    emit(own, BattleEventName::AvatarStatusTimeLimit, { { "add_time_limit", "5" } });
    EXPECT_EQ(shownSeconds.size(), 1u);
}

TEST_F(BattleAvatarParameterTest, TheCountdownWritesEachSecondBackAndKillsTheAvatarAtZero)
{
    BattleAvatar* subject = avatar(kOther, {}, { { "time_limit", 2 } });
    BattleAvatarParameter* shown = panel(subject, kRaid);
    int kills = 0;
    // The listener hangs on the panel, so it lives as long as the panel does, and it hears the
    // kill event of this avatar only.
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, subject->getAvatarId()));
    shown->addChild(listener);
    listener->setCallBack(BattleEventName::SubjectKill, [&kills]() { ++kills; });
    shown->timerAction(true);
    // 70 frames are about 1.17 s, so one second has been written back. The next 60 bring it to
    // about 2.17 s, past the limit of 2.
    step(70);
    EXPECT_EQ(subject->getTimeLimit(), 1);
    EXPECT_EQ(kills, 0);
    step(60);
    EXPECT_EQ(subject->getTimeLimit(), 0);
    EXPECT_EQ(kills, 1);
    // Two more seconds at zero must not send the kill event again.
    step(120);
    EXPECT_EQ(kills, 1);
}

// None of the payloads changes the avatar's limit, so the counter has to stay at 40 whether the
// added time is missing, no number, negative, too large or a map.
TEST_F(BattleAvatarParameterTest, HostileTimeLimitPayloadsShowTheAvatarsOwnLimit)
{
    int staged = 0;
    BattleAvatarParameter::setTimeAddFactory([&staged](long) -> engine::Node* {
        ++staged;
        return nullptr; // a maker that fails adds nothing
    });
    BattleAvatar* own = avatar(kOwn, {}, { { "time_limit", 40 } });
    BattleAvatarParameter* shown = panel(own, kRaid);
    const VariantMap payloads[] = { {}, { { "add_time_limit", "abc" }, { "anim_flg", "1" } },
        { { "add_time_limit", "-5" }, { "anim_flg", 1 } }, { { "add_time_limit", "99999999999999" }, { "anim_flg", 2 } },
        { { "add_time_limit", VariantMap { { "x", 1 } } }, { "anim_flg", "yes" } }, { { "anim_flg", -1 } } };
    for (const VariantMap& payload : payloads) {
        emit(own, BattleEventName::AvatarStatusTimeLimit, payload);
        EXPECT_EQ(shown->getTimeLimitCounter()->getTimeAction()->getTimeLimit(), 40);
    }
    // A missing flag, "yes" and -1 count as off. The three that count as on reach the factory even
    // though their added time is unusable, and its null result must not stop the panel.
    EXPECT_EQ(staged, 3); // "anim_flg" of 1, 1 and 2
}

} // namespace
