/*
 * Shows an avatar's energy as a sliding bar and an animated number, and offers a touch area that
 * asks for the guardian's summon. Events of the avatar lead to setEnergy, which turns energy into
 * a percentage for both displays, and to setSummonButton, which asks the avatar whether a summon
 * is possible. A tap only sends a request and locks further taps; the avatar's ready event then
 * empties the displays, and its end event gives the button back. The preload functions fetch
 * pictures and animations that the init functions use.
 */
#include "battle/view/BattleObjectEnergy.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"

#include "core/DateTime.h"
#include "core/Debug.h"
#include "core/MyListener.h"
#include "core/SoundManager.h"
#include "core/Str.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "anim/AnimCache.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace name = BattleEventName;

constexpr std::uint16_t kFilterPanels = 8;
constexpr char kFont[] = "FOT-RodinPro-B.otf";
constexpr char kFrame[] = "Parts/Battle/EnergyLargeFrame.png";
constexpr char kGaugeBase[] = "Parts/Battle/EnergyLargeGaugeBase.png";
constexpr char kGaugeBar[] = "Parts/Battle/EnergyLargeGauge.png";
constexpr char kMaxEffectFile[] = "Battle/GardianGauge/GardianGauge.sam";
constexpr char kPercentFile[] = "Battle/GardianPercent/GardianPercent.sam";
// The placeholders are named by their path from the animation folder.
constexpr char kUnits[] = "Battle/GardianPercent/GardianPercent_52x86.png";
constexpr char kTens[] = "Battle/GardianPercent/GardianPercent_52x86_2.png";
constexpr char kPercentRipple1[] = "Battle/GardianPercent/GardianPercent_512x512.png";
constexpr char kPercentRipple2[] = "Battle/GardianPercent/GardianPercent_1024x1024.png";
constexpr char kRipple2[] = "Flash/General/Effect/Ripple/2.png";
constexpr char kRipple3[] = "Flash/General/Effect/Ripple/3.png";
constexpr char kMaxSe[] = "Se/General/Battle/EnergyMax.ogg";
constexpr char kSummonLockKey[] = "summon_lock";

float contentScale() { return engine::Director::getInstance()->getContentScaleFactor(); }

// The digit "7" gives "Num/BattleTension/BattleTension7.png".
std::string digitImage(const std::string& digit) { return "Num/BattleTension/BattleTension" + digit + ".png"; }

engine::Label* makeLabel(const std::string& text, float size)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    return label;
}

} // namespace

// ---- Gauge ----

BattleObjectEnergyGauge* BattleObjectEnergyGauge::create()
{
    auto* gauge = new BattleObjectEnergyGauge();
    return engine::autoreleaseIfInitialised(gauge, gauge->init());
}

bool BattleObjectEnergyGauge::init()
{
    if (!engine::Node::init())
        return false;
    // No real percentage is negative, so the first setPercentage, even with 0, is not mistaken for
    // a repeat.
    m_target = -1;
    m_from = m_duration = m_remaining = 0;
    engine::Sprite* base = Layout::createSpriteOrEmpty(kGaugeBase);
    const engine::Size size = base->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    base->setPosition(centre);
    addChild(base, 0);
    m_timer = engine::ProgressTimer::create(Layout::createSpriteOrEmpty(kGaugeBar));
    if (m_timer == nullptr)
        return false;
    m_timer->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint on the left edge and a change rate along x alone make the bar grow from left to
    // right at full height.
    m_timer->setMidpoint(engine::Vec2(0, 0));
    m_timer->setBarChangeRate(engine::Vec2(1, 0));
    m_timer->setPosition(centre);
    addChild(m_timer, 1);
    m_maxEffect = AnimBase::create(kMaxEffectFile, contentScale(), 0, nullptr);
    // The effect is optional: the gauge works without it, which is why each use tests the pointer.
    if (m_maxEffect != nullptr) {
        m_maxEffect->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_maxEffect->setPosition(centre);
        m_maxEffect->setVisible(false);
        addChild(m_maxEffect, 2);
    }
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

void BattleObjectEnergyGauge::preload()
{
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->addImage(kGaugeBase);
    textures->addImage(kGaugeBar);
    anim::AnimCache::getInstance()->load(kMaxEffectFile);
}

// What the bar shows at this moment; during a slide it differs from m_target.
float BattleObjectEnergyGauge::getShown() const { return m_timer->getPercentage(); }

void BattleObjectEnergyGauge::setPercentage(float percent)
{
    // setEnergy calls this on each energy event, so an unchanged value must not restart the slide,
    // the effect or the sound.
    if (percent == m_target)
        return;
    const float previous = m_target;
    m_target = percent;
    // At 100 or more the looping effect is shown in front of the bar and the sound is played; no
    // new slide is set up.
    if (percent >= 100) {
        if (m_maxEffect != nullptr) {
            m_maxEffect->setVisible(true);
            m_maxEffect->playMotion("maxgauge", AnimBase::RepeatAll, AnimBase::AnimCallback {});
        }
        SoundManager::getInstance()->playSe(kMaxSe);
        return;
    }
    // Only a fall from full has a running effect to take away. It is paused as well as hidden.
    if (previous >= 100 && m_maxEffect != nullptr) {
        m_maxEffect->setVisible(false);
        m_maxEffect->pauseMotion();
    }
    // The slide starts from what is on show, not from the old target, so a change in the middle of
    // a slide makes no jump: a bar at 30 on its way to 40 goes from 30 to a new target of 60.
    m_from = m_timer->getPercentage();
    m_duration = m_remaining = kSlideTime;
}

void BattleObjectEnergyGauge::setDecrease()
{
    // Set directly, so that a setPercentage(0) arriving during the drain counts as a repeat and
    // leaves the long slide alone. Another value replaces the drain with a normal slide.
    m_target = 0;
    if (m_maxEffect != nullptr) {
        m_maxEffect->setVisible(false);
        m_maxEffect->pauseMotion();
    }
    // The bar is filled first, so the drain covers its whole length whatever it showed before.
    m_timer->setPercentage(100);
    m_from = 100;
    // The setting counts frames, while update counts seconds.
    m_duration = m_remaining
        = DateTime::frameToSecond(BattleSetting::getInstance()->getData().guardianSummonWaitTime);
}

void BattleObjectEnergyGauge::update(float dt)
{
    // Also protects the division below: m_duration and m_remaining are set together, so a positive
    // rest means a positive duration.
    if (m_remaining <= 0)
        return;
    // Equal steps over the whole duration: from 100 to 0 in 2 seconds, a frame of 0.5 seconds
    // takes off 25.
    m_timer->setPercentage(m_timer->getPercentage() + (m_target - m_from) * dt / m_duration);
    m_remaining -= dt;
    if (m_remaining <= 0) {
        // Lands exactly on the target, whatever the last frame overshot or rounding left over.
        m_timer->setPercentage(m_target);
        m_duration = m_remaining = 0;
    }
}

// ---- Percentage ----

BattleObjectEnergyPercentage* BattleObjectEnergyPercentage::create()
{
    auto* percentage = new BattleObjectEnergyPercentage();
    return engine::autoreleaseIfInitialised(percentage, percentage->init());
}

bool BattleObjectEnergyPercentage::init()
{
    if (!AnimBase::init(kPercentFile, contentScale()))
        return false;
    setMotionPath("");
    // Stands for nothing shown yet, so that a first value of 0 still starts its motion.
    m_shown = 255;
    // The ripple placeholders of the animation are filled with the general ripple pictures once,
    // here; the digits change with each value.
    replaceSprite(std::vector<ReplaceData> { { kPercentRipple1, kRipple2 }, { kPercentRipple2, kRipple3 } }, false);
    return true;
}

void BattleObjectEnergyPercentage::preload() { anim::AnimCache::getInstance()->load(kPercentFile); }

void BattleObjectEnergyPercentage::setPercentage(std::uint8_t percent)
{
    if (percent == m_shown)
        return;
    m_shown = percent;
    // From 100 up one motion serves for every value, so no third digit is needed.
    if (percent >= 100) {
        playMotion("max", RepeatAll, AnimCallback {});
        return;
    }
    // The list is read units first: for 47 the front is taken as "7" and the next entry as "4".
    const Str::StringList digits = Str::splitNumStr(percent);
    replaceSprite(kUnits, digitImage(digits.front()), false);
    // Below 10 the tens picture is left as it was, and the "single" motion is played instead of
    // "double".
    if (digits.size() >= 2) {
        replaceSprite(kTens, digitImage(digits[1]), false);
        playMotion("double", RepeatAll, AnimCallback {});
        return;
    }
    playMotion("single", RepeatAll, AnimCallback {});
}

// ---- Panel ----

BattleObjectEnergy* BattleObjectEnergy::create(BattleAvatar* avatar)
{
    auto* panel = new BattleObjectEnergy();
    return engine::autoreleaseIfInitialised(panel, panel->init(avatar));
}

void BattleObjectEnergy::preload()
{
    engine::TextureCache::getInstance()->addImage(kFrame);
    BattleObjectEnergyGauge::preload();
    BattleObjectEnergyPercentage::preload();
}

bool BattleObjectEnergy::init(BattleAvatar* avatar)
{
    // The avatar is tested first because the picture, the listeners and the energy below are all
    // read from it.
    if (avatar == nullptr || !engine::Node::init())
        return false;
    m_avatar = avatar;
    engine::Sprite* frame = Layout::createSpriteOrEmpty(kFrame);
    const engine::Size frameSize = frame->getContentSize();
    frame->setPosition(engine::Vec2(frameSize.width / 2, frameSize.height / 2));
    addChild(frame);
    addGuardian(frame);

    m_gauge = BattleObjectEnergyGauge::create();
    m_percentage = BattleObjectEnergyPercentage::create();
    if (m_gauge == nullptr || m_percentage == nullptr)
        return false;
    const engine::Size gaugeSize = m_gauge->getContentSize();
    // Positions are in the frame's space: the gauge keeps 5 points from the left and bottom edges.
    m_gauge->setPosition(engine::Vec2(gaugeSize.width / 2 + 5, gaugeSize.height / 2 + 5));
    frame->addChild(m_gauge, 2);
    const engine::Size counterSize = m_percentage->getContentSize();
    m_percentage->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // For a frame of 200 x 100 and a counter of 50 x 40 the centre is at x 200 - 20 - 2 = 178 and
    // y 100 - 24 = 76.
    m_percentage->setPosition(engine::Vec2(
        frameSize.width - counterSize.width * 0.4f - 2, frameSize.height - counterSize.height * 0.6f));
    frame->addChild(m_percentage, 3);

    setContentSize(frameSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    initListenerEvent();

    m_summonButton = TouchNode::addTouchNode(
        this, [this](engine::Ref*) { callbackSummon(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    if (m_summonButton == nullptr)
        return false;
    m_summonButton->setScaleFlg(false, 0, 1.2f);
    // Off until setSummonButton below has asked the avatar.
    m_summonButton->setEnabled(false);

    setEnergy();
    setSummonButton();
    if (Debug::getInstance()->getDebugUserFlg()) {
        m_debugLabel = makeLabel("", 12);
        m_debugLabel->setTextColor(NamedColor::BLUE_4B);
        m_debugLabel->enableOutline(NamedColor::WHITE_4B, 1);
        m_debugLabel->setPosition(engine::Vec2(frameSize.width / 2, frameSize.height / 2 + 30));
        addChild(m_debugLabel, INT_MAX);
        // Called again just to fill the new label; both displays ignore the unchanged percentage.
        setEnergy();
    }
    return true;
}

void BattleObjectEnergy::addGuardian(engine::Node* frame)
{
    // The holder is made even without a guardian or a picture; its size is then 0 and it rests at
    // (0, 7).
    m_pictureHolder = engine::Node::create();
    m_pictureHolder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    frame->addChild(m_pictureHolder, 1);
    BattleGuardian* guardian = m_avatar->getGuardian();
    engine::Sprite* picture = guardian != nullptr ? guardian->createFullThum() : nullptr;
    if (picture != nullptr) {
        picture->setFlippedX(true);
        const engine::Size size = picture->getContentSize();
        // The picture's bottom edge is 5 points above the holder's, and 10 for the dog tribe: a
        // picture 100 high is centred at y 55 or 60.
        float y = 5 + size.height * 0.5f;
        if (guardian->getTribeId() == DefineUtil::getDefine().DEF_GUARDIAN_TRIBE_DOG)
            y += 5;
        picture->setPosition(engine::Vec2(size.width * 0.5f, y));
        m_pictureHolder->addChild(picture);
        m_pictureHolder->setContentSize(size);
    }
    const engine::Size holder = m_pictureHolder->getContentSize();
    m_pictureHolder->setPosition(engine::Vec2(holder.width * 0.5f, 7 + holder.height * 0.5f));
    if (guardian == nullptr)
        return;

    // "レベル" and the level centred together on the frame's middle.
    engine::Label* word = makeLabel("レベル", 9);
    char level[16];
    std::snprintf(level, sizeof level, "%d", static_cast<int>(guardian->getLv()));
    m_levelLabel = makeLabel(level, 9);
    const engine::Size frameSize = frame->getContentSize();
    const float wordWidth = word->getContentSize().width;
    const float total = wordWidth + m_levelLabel->getContentSize().width;
    // With a frame 200 wide, a word of 27 and a number of 9, the total is 36: the word starts at
    // 82 and the number at 109. The left anchors set in the loop make these x values left edges.
    const float left = frameSize.width * 0.5f - total * 0.5f;
    const float y = frameSize.height * 0.5f + 5;
    for (engine::Label* label : { word, m_levelLabel }) {
        label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        frame->addChild(label, INT_MAX);
    }
    word->setPosition(engine::Vec2(left, y));
    m_levelLabel->setPosition(engine::Vec2(left + wordWidth, y));
}

void BattleObjectEnergy::initListenerEvent()
{
    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    if (MyListener* panels = MyListener::create(bus->getEmitter(kFilterPanels, 0))) {
        addChild(panels);
        panels->setCallBack(name::SceneBattle, [this]() { setEnergy(); });
    }
    // Filtered by subject id, so the panel does not react to the other avatars' energy or summons.
    MyListener* own = MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterAvatar, m_avatar->getSubjectId()));
    if (own == nullptr)
        return;
    addChild(own);
    // Energy changes both the displays and whether a summon is possible; an ailment update below
    // only renews the button.
    own->setCallBack(name::AvatarStatusEnergy, [this]() {
        setEnergy();
        setSummonButton();
    });
    own->setCallBack(name::SubjectUpdateAilment, [this]() { setSummonButton(); });
    own->setCallBack(name::AvatarSummonReady, [this]() { callbackAvatarSummonReady(); });
    own->setCallBack(name::AvatarSummonEnd, [this]() { callbackAvatarSummonEnd(); });
}

void BattleObjectEnergy::setEnergy()
{
    const int energy = m_avatar->getNowEnergy();
    const int maximum = BattleSetting::getInstance()->getData().energyMax;
    // A battle without the setting counts as empty rather than dividing by 0.
    const float percent = maximum > 0 ? static_cast<float>(energy) / static_cast<float>(maximum) * 100.0f : 0.0f;
    // The cast drops the fraction, so 199 of 200, or 99.5, shows as 99, and "max" appears only at
    // a full 100. The cap keeps the value within eight bits. The gauge gets the exact percentage.
    m_percentage->setPercentage(static_cast<std::uint8_t>(std::min(percent, 255.0f)));
    m_gauge->setPercentage(percent);
    if (m_debugLabel != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", energy, maximum);
        m_debugLabel->setString(text);
    }
}

void BattleObjectEnergy::setSummonButton()
{
    // The button can still be null, since the listeners that call this are registered before it is
    // made.
    if (m_summonButton != nullptr)
        m_summonButton->setEnabled(m_avatar->canSummon());
}

void BattleObjectEnergy::setTouchEnabled(bool enabled)
{
    // Enabling does not force the button on; the avatar still decides through canSummon.
    if (enabled)
        setSummonButton();
    else if (m_summonButton != nullptr)
        m_summonButton->setEnabled(false);
}

void BattleObjectEnergy::callbackSummon()
{
    // The avatar is asked again, because the button shows the answer from the last event. A set
    // m_forceTouchEnable also stops the tap here.
    if (m_forceTouchEnable || m_summonLocked || !m_avatar->canSummon())
        return;
    m_summonLocked = true;
    // Opens the lock again when no answer has come after kSummonLockTime, so the player can retry.
    // While the avatar is already summoning it stays shut, and the ready or end event opens it.
    scheduleOnce(
        [this](float) {
            if (!m_avatar->isOverlapState(SubjectOverlapState::Summoning))
                m_summonLocked = false;
        },
        kSummonLockTime, kSummonLockKey);
    char id[16];
    std::snprintf(id, sizeof id, "%d", static_cast<int>(m_avatar->getAvatarId()));
    // Only a request: the displays stay as they are until AvatarSummonReady arrives.
    BattleRootEmitter::getInstance()->emitListener(name::ConnectSummonStart,
        VariantMap { { "summon_avatar_id", std::string(id) } }, BattleRootEmitter::kFilterConnect, 0);
}

void BattleObjectEnergy::callbackAvatarSummonReady()
{
    m_summonLocked = false;
    if (m_summonButton != nullptr)
        m_summonButton->setEnabled(false);
    // The number drops to 0 at once, while the bar drains over the summon's waiting time.
    m_percentage->setPercentage(0);
    m_gauge->setDecrease();
}

void BattleObjectEnergy::callbackAvatarSummonEnd()
{
    m_summonLocked = false;
    // Goes through the avatar's canSummon, so the button stays off if a new summon is not possible
    // yet.
    setTouchEnabled(true);
}
