/*
 * Lays out a battle avatar's panel, then keeps its parts in step with the avatar by two routes.
 * Bus events reach the listener's callbacks, whose setters re-read the avatar; the frame update
 * moves the bars, the action bar and the skill shades. Both routes meet in the skill icons: events
 * decide lit or grey, frames report the cool time, and the icon blinks once it is lit with its
 * cooling over. init must create the bars, labels and energy lamp before the setters and the
 * listener run, because those pointers are used unchecked. The action bar and the time-limit
 * counter are optional, and their users test for null.
 */
#include "battle/view/BattleAvatarParameter.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/view/BattleObjectAction.h"
#include "battle/view/BattleObjectGauge.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TimeAction.h"

#include "engine/Label.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr char kFont[] = "FOT-RodinPro-B.otf";
constexpr int kTopZ = std::numeric_limits<int>::max();
constexpr int kNameTag = 4;
// The same figure as the red step of the HP bar in init; change both together if blinking and red
// are to begin at the same point.
constexpr std::uint16_t kHpBlinkPerMille = 300;

// One maker for all panels. It stays installed until replaced, so whatever it captures must live
// that long.
BattleAvatarParameter::TimeAddFactory s_timeAddFactory;

std::string fraction(std::uint32_t value, std::uint32_t maximum)
{
    // Two 32-bit numbers take at most 10 digits each, so with the slash and the terminator 22
    // bytes are enough.
    char text[32];
    std::snprintf(text, sizeof text, "%u/%u", value, maximum);
    return text;
}

// The number on a bar: middle-left, at 0.6 of its height.
engine::Label* addBarLabel(BattleObjectGauge* bar)
{
    engine::Label* label = engine::Label::createWithTTF("", kFont, 7);
    label->setTextColor(NamedColor::WHITE_4B);
    label->enableOutline(NamedColor::DEEPGRAY_4B, 1);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setAlignment(engine::TextHAlignment::Left);
    label->setPosition(0.0f, bar->getContentSize().height * 0.6f);
    bar->addChild(label, kTopZ);
    return label;
}

} // namespace

void BattleAvatarParameter::setTimeAddFactory(TimeAddFactory factory) { s_timeAddFactory = std::move(factory); }

BattleAvatarParameter* BattleAvatarParameter::create(float scale, BattleAvatar* avatar, BattleRoom* room)
{
    auto* panel = new BattleAvatarParameter();
    return engine::autoreleaseIfInitialised(panel, panel->init(scale, avatar, room));
}

bool BattleAvatarParameter::init(float scale, BattleAvatar* avatar, BattleRoom* room)
{
    // The null test comes first, so the base is not initialised without an avatar.
    if (avatar == nullptr || !BattleSubjectParameter::init(room))
        return false;
    m_avatar = avatar;
    m_panelScale = scale;
    // Decided once: being the own avatar adds the action bar, picks the name's colours and
    // registers extra callbacks in initListener.
    m_own = avatar->getAvatarId() == UserData::getInstance()->getAvatarId();
    m_opened = false;
    float width = 0.0f;
    float height = 0.0f;
    // Keeps the largest right edge met so far, taking the position as the node's centre and its
    // size as unscaled: a node 20 wide centred at 30 gives 40. A scaled node has to work out its
    // own edge, as the energy lamp does below.
    const auto widen = [&width](const engine::Node* node) {
        width = std::max(width, node->getPositionX() + node->getContentSize().width * 0.5f);
    };

    if (m_own) {
        m_coolGauge = BattleAvatarParameterCoolTime::create();
        m_coolGauge->setPercentage(0);
        const engine::Size size = m_coolGauge->getContentSize();
        m_coolGauge->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(m_coolGauge, 20);
        width = size.width;
        height = size.height;
    }

    // Each bar sits centred on its own width, 1.5 above what lies below it.
    const auto placeBar = [&](BattleObjectGauge* bar, int z) {
        // With 10 already filled, a bar 6 high is centred at 10 + 3 + 1.5 = 14.5 and leaves height
        // at 14.5 + 3 + 4 = 21.5 for whatever comes next.
        const engine::Size size = bar->getContentSize();
        bar->setPosition(size.width * 0.5f, height + size.height * 0.5f + 1.5f);
        addChild(bar, z);
        widen(bar);
        height = bar->getPositionY() + size.height * 0.5f + 4.0f;
    };
    m_spGauge = BattleObjectGauge::create({ { 1000, NamedColor::SKYBLUE } }, engine::Size(55, 6),
        static_cast<float>(avatar->getNowSp()), static_cast<float>(avatar->getMaxSp()));
    // Each call raises height, so the order of the calls is the order on screen: SP lies below HP.
    placeBar(m_spGauge, 11);
    m_spLabel = addBarLabel(m_spGauge);
    m_hpGauge = BattleObjectGauge::create(
        { { 1000, NamedColor::GREEN }, { 700, NamedColor::YELLOW }, { 300, NamedColor::RED } }, engine::Size(70, 6),
        static_cast<float>(avatar->getViewHp()), static_cast<float>(avatar->getMaxHp()));
    m_hpGauge->setBlinkPer(kHpBlinkPerMille);
    placeBar(m_hpGauge, 10);
    m_hpLabel = addBarLabel(m_hpGauge);

    const Define define = DefineUtil::getDefine();
    BattleEquipmentManager* equipment = avatar->getEquipment();
    // Without an equipment manager all three icons are still made, from the grey images, so the
    // row keeps its three places.
    auto* weapon = BattleAvatarParameterEquipIcon::create(
        define.DEF_EQUIPMENT_WEAPON, equipment != nullptr ? equipment->getMainWeapon() : nullptr);
    auto* clothes = BattleAvatarParameterEquipIcon::create(
        define.DEF_EQUIPMENT_CLOTHES, equipment != nullptr ? equipment->getMainClothes() : nullptr);
    auto* accessory = BattleAvatarParameterEquipIcon::create(
        define.DEF_EQUIPMENT_ACCESSORY, equipment != nullptr ? equipment->getMainAccessory() : nullptr);
    const engine::Size weaponSize = weapon->getContentSize();
    weapon->setPosition(weaponSize.width * 0.5f, height + weaponSize.height * 0.5f + 1.5f);
    // Clothes and accessory each touch the right edge of their neighbour and share the weapon's
    // centre line; the weapon alone sets the height for the name.
    clothes->setPosition(
        weapon->getPositionX() + weaponSize.width * 0.5f + clothes->getContentSize().width * 0.5f, weapon->getPositionY());
    accessory->setPosition(clothes->getPositionX() + clothes->getContentSize().width * 0.5f
            + accessory->getContentSize().width * 0.5f,
        weapon->getPositionY());
    for (BattleAvatarParameterEquipIcon* icon : { weapon, clothes, accessory }) {
        addChild(icon, 20);
        widen(icon);
    }
    const float weaponBottom = weapon->getPositionY() - weaponSize.height * 0.5f;
    height = weapon->getPositionY() + weaponSize.height * 0.5f;
    m_equipIcons = { { define.DEF_EQUIPMENT_WEAPON, weapon }, { define.DEF_EQUIPMENT_CLOTHES, clothes },
        { define.DEF_EQUIPMENT_ACCESSORY, accessory } };
    // Starting as cooling makes the first frame on which a skill is not cooling run the
    // end-of-cooling step in updateSkillIcon.
    m_skillCooling = { { define.DEF_EQUIPMENT_WEAPON, true }, { define.DEF_EQUIPMENT_CLOTHES, true } };

    m_energyIcon = BattleAvatarParameterEnergyIcon::create();
    m_energyIcon->setScale(0.5f);
    const engine::Size lamp = m_energyIcon->getContentSize();
    // At scale 0.5, half the shown size is a quarter of the content size: a lamp 40 high shows as
    // 20, so its centre lies 10 above the weapon's lower edge.
    m_energyIcon->setPosition(accessory->getPositionX() + accessory->getContentSize().width * 0.5f + lamp.width * 0.25f,
        weaponBottom + lamp.height * 0.25f);
    addChild(m_energyIcon, 20);
    width = std::max(width, m_energyIcon->getPositionX() + lamp.width * 0.25f);

    const Layout::FontColor colours = m_own ? Layout::getOwnColor() : Layout::getOtherColor();
    engine::Label* name = engine::Label::createWithTTF(avatar->getAvatarName(), kFont, 7);
    name->setTextColor(colours.text);
    name->enableOutline(colours.outline, 1);
    // The text's centre, not its lower edge, is 2 above the icons, so it can lap over them; kTopZ
    // keeps it in front.
    name->setPosition(name->getContentSize().width * 0.5f, height + 2.0f);
    addChild(name, kTopZ, kNameTag);
    widen(name);
    height = name->getPositionY() + name->getContentSize().height * 0.5f;

    // In every other case m_timeLimit stays null, which turns setTimeLimit, timerAction and
    // removeTimerAction into no-ops.
    if (room != nullptr && room->getQuestFlg() == define.DEF_QUEST_FLG_RAID && !avatar->getNpcFlg()) {
        m_timeLimit = BattleAvatarParameterTimeLimit::create(avatar);
        if (m_timeLimit != nullptr) {
            const engine::Size size = m_timeLimit->getContentSize();
            m_timeLimit->setPosition(size.width * 0.5f, height + size.height * 0.5f + 2.0f);
            addChild(m_timeLimit, 20);
            widen(m_timeLimit);
            height = m_timeLimit->getPositionY() + size.height * 0.5f;
        }
    }

    setIgnoreAnchorPointForPosition(false);
    setContentSize(engine::Size(width, height) * m_panelScale);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setScale(m_panelScale);
    // The skill and accessory lamps are not read here; they stay grey until setIconEnable or
    // setAbility is called.
    setHp();
    setSp();
    setEnergy();
    initListener();
    // The bars' slides, the lamps and the cool-time bar follow the frames.
    scheduleUpdate();

    if (engine::Label* debug = getDebugLabel()) {
        debug->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // The guard state is read once for the label's place, while the text reads it again at
        // each refresh.
        debug->setPosition(getContentSize().width * 0.5f + (avatar->getGuard() ? -5.0f : 5.0f),
            getContentSize().height + 5.0f);
        refreshDebugText();
    }
    return true;
}

void BattleAvatarParameter::initListener()
{
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, m_avatar->getAvatarId()));
    // Without a listener the panel still shows, but then only the frame update and direct calls
    // change it.
    if (listener == nullptr)
        return;
    addChild(listener);
    listener->setCallBack(BattleEventName::SubjectStatusHp, [this]() { setHp(); });
    listener->setCallBack(BattleEventName::AvatarStatusSp, [this]() {
        setSp();
        setIconEnable();
    });
    listener->setCallBack(BattleEventName::AvatarStatusEnergy, [this]() { setEnergy(); });
    listener->setCallBack(BattleEventName::AvatarStatusTimeLimit, [this](VariantMap payload) {
        // The limit itself is read from the avatar in setTimeLimit; the payload gives just the
        // seconds to show, 0 if the key is missing.
        const std::int32_t added = ServerResponse::getIVal(payload, "add_time_limit", 0);
        setTimeLimit(added, m_own && ServerResponse::getIVal(payload, "anim_flg", 0) >= 1);
    });
    // After a sync or a revival all shown values are read again. The last call also sets the
    // countdown running, which a revival needs because SubjectDown stops it in the own panel.
    for (const char* name : { BattleEventName::SubjectSyncParam, BattleEventName::SubjectRevival }) {
        listener->setCallBack(name, [this]() {
            setHp();
            setEnergy();
            setSp();
            setAbility();
            setTimeLimit(0, false);
        });
    }
    for (const char* name :
        { BattleEventName::SubjectStateNone, BattleEventName::SubjectUpdateAilment, BattleEventName::AvatarRunBurstDefense })
        listener->setCallBack(name, [this]() { setIconEnable(); });
    listener->setCallBack(BattleEventName::SubjectReceiveAbilityEffect, [this]() { setAbility(); });
    if (m_own) {
        listener->setCallBack(BattleEventName::SubjectUpdateTargetAlly, [this]() { setIconEnable(); });
        listener->setCallBack(BattleEventName::SubjectUpdateTargetEnemy, [this]() { setIconEnable(); });
        listener->setCallBack(BattleEventName::SubjectDown, [this]() { timerAction(false); });
    }
}

void BattleAvatarParameter::playStart()
{
    // A second opening would squash the visible panel to zero width again.
    if (m_opened)
        return;
    m_opened = true;
    setScaleX(0.0f);
    setScaleY(m_panelScale);
    runAction(BattleObjectAction::openAction(0.1f, m_panelScale));
}

void BattleAvatarParameter::setHp()
{
    m_hpLabel->setString(fraction(m_avatar->getViewHp(), m_avatar->getMaxHp()));
    m_hpGauge->setPercent(static_cast<float>(m_avatar->getViewHp()), static_cast<float>(m_avatar->getMaxHp()), true);
}

void BattleAvatarParameter::setSp()
{
    m_spLabel->setString(fraction(m_avatar->getNowSp(), m_avatar->getMaxSp()));
    m_spGauge->setPercent(static_cast<float>(m_avatar->getNowSp()), static_cast<float>(m_avatar->getMaxSp()), true);
}

void BattleAvatarParameter::setEnergy()
{
    // Reaching the maximum is enough: with an energyMax of 100, 99 leaves the lamp at its base
    // image and 100 switches it.
    m_energyIcon->setEnable(m_avatar->getNowEnergy() >= BattleSetting::getInstance()->getData().energyMax);
}

BattleAvatarParameterEquipIcon* BattleAvatarParameter::findIcon(std::uint8_t equipKind) const
{
    const auto it = m_equipIcons.find(equipKind);
    return it != m_equipIcons.end() ? it->second : nullptr;
}

BattleAvatarParameterEquipIcon* BattleAvatarParameter::getWeaponIcon() const
{
    return findIcon(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON);
}

BattleAvatarParameterEquipIcon* BattleAvatarParameter::getClothesIcon() const
{
    return findIcon(DefineUtil::getDefine().DEF_EQUIPMENT_CLOTHES);
}

BattleAvatarParameterEquipIcon* BattleAvatarParameter::getAccessoryIcon() const
{
    return findIcon(DefineUtil::getDefine().DEF_EQUIPMENT_ACCESSORY);
}

void BattleAvatarParameter::setIconEnable()
{
    // The accessory is left out because its lamp stands for an active ability, which setAbility
    // handles. Icons ignore an unchanged state, so events may repeat this call freely.
    if (BattleAvatarParameterEquipIcon* weapon = getWeaponIcon())
        weapon->setEnable(m_avatar->canFirstSkill());
    if (BattleAvatarParameterEquipIcon* clothes = getClothesIcon())
        clothes->setEnable(m_avatar->canSecondSkill());
}

void BattleAvatarParameter::setAbility()
{
    setIconEnable();
    BattleOccurredEffectManager* effects = m_avatar->getOccurredEffect();
    if (BattleAvatarParameterEquipIcon* accessory = getAccessoryIcon())
        accessory->setEnable(effects != nullptr && effects->isActiveAbility());
}

void BattleAvatarParameter::setTimeLimit(long seconds, bool show)
{
    if (m_timeLimit == nullptr)
        return;
    TimeAction* countdown = m_timeLimit->getTimeAction();
    // The counter writes its value back to the avatar as it runs, so when nothing else has changed
    // the limit this hands it its own value again.
    countdown->setTimeLimit(m_avatar->getTimeLimit());
    if (show && s_timeAddFactory) {
        // The maker may return null, and then nothing is shown. With the counter centred at 20 and
        // a staging 30 wide, the staging is centred at 20 + 15 + 8 = 43, so its left edge is 8
        // past the counter's centre.
        if (engine::Node* staging = s_timeAddFactory(seconds)) {
            staging->setPosition(
                m_timeLimit->getPositionX() + staging->getContentSize().width * 0.5f + 8.0f, m_timeLimit->getPositionY());
            addChild(staging);
        }
    }
    // Runs whether or not seconds were added, and so also restarts a counter that
    // timerAction(false) stopped.
    countdown->action(true);
}

void BattleAvatarParameter::timerAction(bool run)
{
    if (m_timeLimit != nullptr)
        m_timeLimit->getTimeAction()->action(run);
}

void BattleAvatarParameter::removeTimerAction()
{
    if (m_timeLimit == nullptr)
        return;
    // Removal can destroy the counter, so the pointer is cleared at once and later events find
    // null.
    m_timeLimit->removeFromParent();
    m_timeLimit = nullptr;
}

void BattleAvatarParameter::updateSkillIcon(std::uint8_t index)
{
    const Define define = DefineUtil::getDefine();
    // Any index other than 0 counts as the second skill.
    const std::uint8_t kind = index == 0 ? define.DEF_EQUIPMENT_WEAPON : define.DEF_EQUIPMENT_CLOTHES;
    BattleAvatarParameterEquipIcon* icon = findIcon(kind);
    if (icon == nullptr)
        return;
    const bool cooling = index == 0 ? m_avatar->isFirstSkillCooling() : m_avatar->isSecondSkillCooling();
    // While the skill cools, each frame raises the flag and moves the shade. On the first frame
    // afterwards the raised flag lets the code below run once; without it a lit icon would blink
    // on every idle frame.
    if (cooling) {
        m_skillCooling[kind] = true;
        icon->setCooltime(
            index == 0 ? m_avatar->getFirstSkillCooltimePercentage() : m_avatar->getSecondSkillCooltimePercentage());
        return;
    }
    if (!m_skillCooling[kind])
        return;
    m_skillCooling[kind] = false;
    // A usable skill whose icon is already lit blinks now. If the icon is still grey, setCooltime
    // holds the blink until setIconEnable lights it.
    if (index == 0 ? m_avatar->canFirstSkill() : m_avatar->canSecondSkill()) {
        icon->setCooltime(0);
        return;
    }
    // Greying has to come before setCooltime(0), because an icon still lit at that moment would
    // blink for a skill that cannot be used.
    icon->setEnable(false);
    // Greyed, the icon keeps its blink pending, so that it blinks as soon as
    // the skill can be used again.
    icon->setCooltime(0);
}

void BattleAvatarParameter::update(float dt)
{
    m_hpGauge->update(dt);
    m_spGauge->update(dt);
    if (m_coolGauge != nullptr) {
        // The bar fills as the wait runs out: with a total of 4 and 1 left, left is 0.25 and the
        // bar stands at 75. A total of 0 shows a full bar, and a negative rest is held at 0 so
        // that the bar never passes 100.
        const float total = m_avatar->getActionTimeTotal();
        const float left = total > 0.0f ? m_avatar->getActionTimeLeft() / total : 0.0f;
        m_coolGauge->setPercentage((1.0f - std::max(left, 0.0f)) * 100.0f);
    }
    updateSkillIcon(0);
    updateSkillIcon(1);
    refreshDebugText();
}

void BattleAvatarParameter::refreshDebugText()
{
    if (getDebugLabel() == nullptr)
        return;
    // Four numbers of up to 10 digits and the UTF-8 captions come to at most 94 bytes.
    char text[256];
    std::snprintf(text, sizeof text, "攻撃 : %u\n防御 : %u\n同期 : %u\n同期in : %u\n位置 : %s", m_avatar->getAllAtk(),
        m_avatar->getAllDef(), m_avatar->getSnapshotId(), m_avatar->getInternalSnapshotId(),
        m_avatar->getGuard() ? "後" : "前");
    setDebugStr(text);
}
