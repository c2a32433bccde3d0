/*
 * Builds the small nodes that the status panel places and drives, each sizing itself from its
 * image with a centred anchor so that the panel can line them up. The equipment icon joins two
 * inputs, setEnable and setCooltime, through m_enabled and m_blinkPending: whichever call
 * completes the pair "lit" and "cooled down" starts the blink, and the end of the blink hides the
 * shade. The energy lamp and the action bar only show what they are told. The time-limit counter
 * also acts on its avatar, writing the remaining time back and emitting the kill event at the end.
 */
#include "battle/view/BattleAvatarParameterParts.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEventName.h"
#include "battle/view/BattleFrameSprite.h"

#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TimeAction.h"

#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cstddef>
#include <string>

namespace {

constexpr char kSkillWaitEndSe[] = "Se/Avatar/Battle/SkillWaitEnd.ogg";
constexpr char kEnergyBase[] = "Parts/Battle/EnergySmallBase.png";
constexpr char kEnergyMax[] = "Parts/Battle/EnergySmallMax.png";

// Rows weapon, clothes, accessory; columns fire, water, wood, shine, dark
// (the server's attribute constants), then the grey image file.
constexpr const char* kIconImages[3][6] = {
    { "ThumWepRed.png", "ThumWepBlue.png", "ThumWepGreen.png", "ThumWepYellow.png", "ThumWepPurple.png",
        "Parts/Thum/ThumWepGray.png" },
    { "ThumClothesRed.png", "ThumClothesBlue.png", "ThumClothesGreen.png", "ThumClothesYellow.png",
        "ThumClothesPurple.png", "Parts/Thum/ThumClothesGray.png" },
    { "ThumAccRed.png", "ThumAccBlue.png", "ThumAccGreen.png", "ThumAccYellow.png", "ThumAccPurple.png",
        "Parts/Thum/ThumAccGray.png" },
};
// Equals the number of attribute columns before it; the attrs list in makeIconSprite must keep
// their order and length.
constexpr std::size_t kGrayColumn = 5;

engine::Sprite* makeIconSprite(std::uint8_t equipKind, const BattleEquipment* equipment)
{
    const Define define = DefineUtil::getDefine();
    // Any kind other than weapon and clothes takes the accessory row.
    const std::size_t row = equipKind == define.DEF_EQUIPMENT_WEAPON ? 0 : equipKind == define.DEF_EQUIPMENT_CLOTHES ? 1 : 2;
    if (equipment != nullptr) {
        const std::uint8_t attrs[] = { define.DEF_ATTR_FIRE, define.DEF_ATTR_WATER, define.DEF_ATTR_WOOD,
            define.DEF_ATTR_SHINE, define.DEF_ATTR_DARK };
        for (std::size_t column = 0; column < std::size(attrs); ++column) {
            if (equipment->getAttrId() == attrs[column])
                return battleview::createFrameSprite(kIconImages[row][column]);
        }
    }
    // Reached without equipment, and also when the attribute is none of the five.
    return Layout::createSpriteOrEmpty(kIconImages[row][kGrayColumn]);
}

} // namespace

BattleAvatarParameterEquipIcon* BattleAvatarParameterEquipIcon::create(std::uint8_t equipKind, BattleEquipment* equipment)
{
    auto* icon = new BattleAvatarParameterEquipIcon();
    return engine::autoreleaseIfInitialised(icon, icon->init(equipKind, equipment));
}

bool BattleAvatarParameterEquipIcon::init(std::uint8_t equipKind, BattleEquipment* equipment)
{
    if (!engine::Node::init())
        return false;
    m_enabled = false;
    m_percent = 0.0f;
    // Pending from the start, so the first switch to enabled blinks. After each setEnable or
    // setCooltime call a blink is pending only while the icon is grey, since a lit icon blinks at
    // once and clears the flag.
    m_blinkPending = true;
    m_icon = makeIconSprite(equipKind, equipment);
    m_icon->setScale(0.5f);
    m_icon->setColor(NamedColor::GRAY);
    const engine::Size size = m_icon->getContentSize() * 0.5f;
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    m_icon->setPosition(centre);
    addChild(m_icon, 10);
    // An empty slot gets neither overlay, and blink and setCooltime test for that. The z orders
    // put the shade (20) over the icon (10) and the flash (30) over both.
    if (equipment != nullptr) {
        m_flash = Layout::makeMaskWhite(m_icon, 255);
        m_flash->setVisible(false);
        m_flash->setPosition(centre);
        addChild(m_flash, 30);
        m_shade = engine::ProgressTimer::create(Layout::makeMaskBlack(m_icon, 200));
        m_shade->setType(engine::ProgressTimer::Type::Radial);
        m_shade->setVisible(false);
        m_shade->setPosition(centre);
        addChild(m_shade, 20);
    }
    setIgnoreAnchorPointForPosition(false);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Loaded here so that the sound is requested before the first blink plays it.
    SoundManager::getInstance()->loadSe(kSkillWaitEndSe);
    return true;
}

void BattleAvatarParameterEquipIcon::setEnable(bool enable)
{
    // Callers repeat the same state on many events; only a real change goes on to the colour and
    // the pending blink.
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    m_icon->setColor(enable ? NamedColor::WHITE : NamedColor::GRAY);
    if (enable && m_blinkPending) {
        blink();
        m_blinkPending = false;
    }
}

void BattleAvatarParameterEquipIcon::setCooltime(float percentage)
{
    m_percent = percentage;
    if (m_shade != nullptr && m_flash != nullptr) {
        m_shade->setVisible(true);
        m_shade->setPercentage(percentage);
    }
    // Anything above 0 only moves the shade: 40 draws it at 40 percent and leaves the blink state
    // alone. At 0 or below the cooling is over, and the lit state decides between blinking now and
    // later.
    if (percentage > 0.0f)
        return;
    if (m_enabled) {
        blink();
        m_blinkPending = false;
    } else {
        m_blinkPending = true;
    }
}

void BattleAvatarParameterEquipIcon::blink()
{
    if (m_flash == nullptr)
        return;
    // Stops an unfinished blink, whose closing callback would otherwise hide the flash in the
    // middle of the new one.
    m_flash->stopAllActions();
    m_flash->setVisible(true);
    m_flash->setOpacity(0);
    m_flash->runAction(engine::Sequence::create(engine::FadeIn::create(0.15f), engine::FadeOut::create(0.2f),
        engine::CallFunc::create([this] {
            // The shade stays visible until the flash has faded, 0.35 s after the start. The
            // callback runs on m_flash, a child of this icon, so the captured pointer normally
            // lives as long as the action.
            if (m_shade != nullptr)
                m_shade->setVisible(false);
            m_flash->setVisible(false);
        })));
    SoundManager::getInstance()->playSe(kSkillWaitEndSe);
}

BattleAvatarParameterEnergyIcon* BattleAvatarParameterEnergyIcon::create()
{
    auto* icon = new BattleAvatarParameterEnergyIcon();
    return engine::autoreleaseIfInitialised(icon, icon->init());
}

bool BattleAvatarParameterEnergyIcon::init()
{
    if (!engine::Node::init())
        return false;
    m_lamp = Layout::createSpriteOrEmpty(kEnergyBase);
    const engine::Size size = m_lamp->getContentSize();
    m_lamp->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(m_lamp);
    setIgnoreAnchorPointForPosition(false);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Must agree with the base image loaded above, because setEnable skips the texture change when
    // the state is the same.
    m_full = false;
    return true;
}

void BattleAvatarParameterEnergyIcon::setEnable(bool full)
{
    if (full == m_full)
        return;
    m_full = full;
    // The node keeps the size taken from the base image in init, so the panel's layout does not
    // move.
    m_lamp->setTexture(full ? kEnergyMax : kEnergyBase);
}

BattleAvatarParameterCoolTime* BattleAvatarParameterCoolTime::create()
{
    auto* bar = new BattleAvatarParameterCoolTime();
    return engine::autoreleaseIfInitialised(bar, bar->init());
}

bool BattleAvatarParameterCoolTime::init()
{
    if (!engine::Node::init())
        return false;
    engine::Node* base = Layout::makeCooltimeBase(engine::Size(55, 0));
    const engine::Size size = base->getContentSize();
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    base->setPosition(centre);
    addChild(base, 0);
    // The fill is made to the size of the finished base, so the two cover each other.
    m_bar = engine::ProgressTimer::create(Layout::makeRenderSprite(Layout::makeCooltime(size)));
    m_bar->setType(engine::ProgressTimer::Type::Bar);
    // A midpoint at the left and a change rate of 1 across and 0 upwards make the bar grow from
    // left to right at full height: at 25 the left quarter shows.
    m_bar->setMidpoint(engine::Vec2(0, 0));
    m_bar->setBarChangeRate(engine::Vec2(1, 0));
    m_bar->setPercentage(0);
    m_bar->setPosition(centre);
    addChild(m_bar, 1);
    setIgnoreAnchorPointForPosition(false);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void BattleAvatarParameterCoolTime::setPercentage(float percentage) { m_bar->setPercentage(percentage); }

float BattleAvatarParameterCoolTime::getPercentage() const { return m_bar->getPercentage(); }

BattleAvatarParameterTimeLimit* BattleAvatarParameterTimeLimit::create(BattleAvatar* avatar)
{
    auto* counter = new BattleAvatarParameterTimeLimit();
    return engine::autoreleaseIfInitialised(counter, counter->init(avatar));
}

bool BattleAvatarParameterTimeLimit::init(BattleAvatar* avatar)
{
    if (avatar == nullptr || !engine::Node::init())
        return false;
    // Set before the callbacks below, which use it without a test; the avatar must outlive the
    // countdown.
    m_avatar = avatar;
    engine::Sprite* clock = Layout::createSpriteOrEmpty("Parts/General/IconClockBlank.png");
    const engine::Size size = clock->getContentSize();
    clock->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(clock, 0);
    const std::int32_t limit = avatar->getTimeLimit();
    m_countdown = TimeAction::createTimeAction(TimeAction::kFormatS, limit, 7, NamedColor::BLACK_4B);
    // In the clock's own coordinates, because the countdown is a child of the clock: 2 below its
    // centre.
    m_countdown->setPosition(size.width * 0.5f, size.height * 0.5f - 2.0f);
    clock->addChild(m_countdown);
    // A negative limit becomes 0 before the cast; cast directly to 16 bits, -1 would turn into
    // 65535.
    m_countdown->setColorData({ { static_cast<std::uint16_t>(limit > 0 ? limit : 0), NamedColor::BLACK_4B },
        { 9, NamedColor::RED_4B } });
    m_countdown->setActionCallback([this](TimeAction* action) { m_avatar->setTimeLimit(action->getTimeLimit()); });
    m_countdown->setEndCallback([this](TimeAction*) {
        m_avatar->emitListenerMyself(BattleEventName::SubjectKill);
    });
    // The panel sets it running through setTimeLimit or timerAction(true).
    m_countdown->action(false);
    setIgnoreAnchorPointForPosition(false);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}
