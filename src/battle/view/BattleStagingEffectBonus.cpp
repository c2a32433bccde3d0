/*
 * Builds one banner for each bonus that applies to an avatar and shows them in batches of up to
 * three. The group keeps the banners in a map ordered by kind, and m_cursor marks the next one to
 * play. Each banner waits for its delay, plays its intro, counts down in update, plays "end" and
 * then runs its callback. That callback drives the group: the third banner of a batch starts the
 * next batch through playLoop, and the last banner of all leads to the group's callbackEnd.
 */
#include "battle/view/BattleStagingEffectBonus.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleOccurredEffectManager.h"

#include "core/SoundManager.h"

#include "engine/Director.h"

#include <string>
#include <utility>

namespace {

constexpr char kSelfEffectSe[] = "Se/Avatar/Battle/SelfEffect.ogg";
// The batch size; playLoop also divides the height and places the rows by a literal 3, so these
// must change together.
constexpr std::size_t kRows = 3;

std::string bannerImage(BattleStagingEffectBonusAnim::Effect kind)
{
    using Effect = BattleStagingEffectBonusAnim::Effect;
    switch (kind) {
    case Effect::GoodWeapon:
        return "Flash/Battle/BattleBonus/GoodWepBonus.png";
    case Effect::EquipmentIntimacy:
        return "Flash/Battle/BattleBonus/EquipmentIntimacyBonus.png";
    case Effect::GuildEquipment:
        return "Flash/Battle/BattleBonus/GuildEquipmentBonus.png";
    case Effect::GuildSupport:
        return "Flash/Battle/BattleBonus/GuildSupportBonus.png";
    case Effect::GuardianSupport:
        return "Flash/Battle/BattleBonus/GuardianSupportBonus.png";
    case Effect::PartnerSupport:
        return "Flash/Battle/BattleBonus/PartnerSupportBonus.png";
    case Effect::EventSupport:
        return "Flash/Battle/BattleBonus/EventSupportBonus.png";
    }
    return {};
}

float contentScale() { return engine::Director::getInstance()->getContentScaleFactor(); }

} // namespace

BattleStagingEffectBonusAnim* BattleStagingEffectBonusAnim::create(Effect kind)
{
    auto* banner = new BattleStagingEffectBonusAnim();
    return engine::autoreleaseIfInitialised(banner, banner->init(kind));
}

bool BattleStagingEffectBonusAnim::init(Effect kind)
{
    if (!AnimBase::init("Battle/BattleBonus/BattleBonus.sam", contentScale()))
        return false;
    // The placeholders are named by their path from the animation folder.
    setMotionPath("");
    m_endCallback = nullptr;
    // Hidden until the delay has passed, because the group adds all its banners before the first
    // one plays.
    setVisible(false);
    setCombolabel("combo_start", { "start", "repeat" });
    replaceSprite("Battle/BattleBonus/BattleBonus_250x23.png", bannerImage(kind), true);
    return true;
}

void BattleStagingEffectBonusAnim::playStart(const bool& sound, const float& delay, Callback done)
{
    // Delay and hold add up to 0.5 s, so the rows of a batch leave at about the same time: delays
    // of 0, 0.167 and 0.333 s give holds of 0.5, 0.333 and 0.167 s.
    m_displayTime = 0.5f - delay;
    m_endCallback = std::move(done);
    // Copied because the lambda runs after this call has returned, when the referenced argument
    // may be gone.
    const bool withSound = sound;
    scheduleOnce([this, withSound](float) { callbackScheduleStart(withSound); }, delay, "playStart");
}

void BattleStagingEffectBonusAnim::callbackScheduleStart(bool sound)
{
    setVisible(true);
    if (sound)
        SoundManager::getInstance()->playSe(kSelfEffectSe);
    playMotion("combo_start", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackStartEnd(); });
}

void BattleStagingEffectBonusAnim::callbackStartEnd() { scheduleUpdate(); }

void BattleStagingEffectBonusAnim::update(float dt)
{
    // The countdown starts only after the intro, when callbackStartEnd schedules the updates. A
    // hold of 0.167 s lasts about ten frames of 1/60 s; a hold of zero or less goes to "end" on
    // the first update.
    if (m_displayTime > 0.0f) {
        m_displayTime -= dt;
        if (m_displayTime > 0.0f)
            return;
    }
    // Without this the next frame would find the time used up and start "end" again.
    unscheduleUpdate();
    playMotion("end", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackEnd(); });
}

void BattleStagingEffectBonusAnim::callbackEnd()
{
    setVisible(false);
    // AnimBase stops the motion and detaches the banner as this section-end
    // callback returns; a pause here would count as a new motion and keep it.
    setRemoveFlg(true);
    // Taken out first: the callback may start the next batch.
    Callback done = std::move(m_endCallback);
    m_endCallback = nullptr;
    if (done)
        done();
}

BattleStagingEffectBonus* BattleStagingEffectBonus::create(BattleAvatar* avatar)
{
    auto* group = new BattleStagingEffectBonus();
    return engine::autoreleaseIfInitialised(group, group->init(avatar));
}

bool BattleStagingEffectBonus::init(BattleAvatar* avatar)
{
    if (!engine::Node::init())
        return false;
    m_banners.clear();
    // With the cursor at the end, playLoop returns at once until playStart sets it to the first
    // banner.
    m_cursor = m_banners.end();
    m_finished = nullptr;
    setIgnoreAnchorPointForPosition(false);
    setContentSize(engine::Size(250.0f / contentScale(), 92.0f / contentScale()));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // A group without an avatar is valid but empty; playStart then finishes at once unless
    // addEffect was called.
    if (avatar == nullptr)
        return true;
    if (avatar->getAvatarSpecialty() == avatar->getEquipSpecialty())
        addEffect(Effect::GoodWeapon);
    if (avatar->getEquipment() != nullptr && avatar->getEquipment()->isIntimacy())
        addEffect(Effect::EquipmentIntimacy);
    if (const BattleOccurredEffectManager* effects = avatar->getOccurredEffect()) {
        if (effects->isActiveGuildEquipment())
            addEffect(Effect::GuildEquipment);
        if (effects->isActiveGuildSupport())
            addEffect(Effect::GuildSupport);
        if (effects->isActiveGuardianSupport())
            addEffect(Effect::GuardianSupport);
        if (effects->isActivePartnerBonus())
            addEffect(Effect::PartnerSupport);
        if (effects->isActiveSpecialEventBonus())
            addEffect(Effect::EventSupport);
    }
    return true;
}

void BattleStagingEffectBonus::addEffect(Effect kind)
{
    if (m_banners.count(kind) != 0)
        return;
    BattleStagingEffectBonusAnim* banner = BattleStagingEffectBonusAnim::create(kind);
    // A banner that fails to load is left out and the others still play.
    if (banner == nullptr)
        return;
    addChild(banner);
    m_banners[kind] = banner;
    // Add effects before playStart: with the cursor moved to the end, a later playLoop would
    // return without playing or calling back.
    m_cursor = m_banners.end();
}

BattleStagingEffectBonusAnim* BattleStagingEffectBonus::getBanner(Effect kind) const
{
    const auto it = m_banners.find(kind);
    return it != m_banners.end() ? it->second.get() : nullptr;
}

void BattleStagingEffectBonus::playStart(bool sound, Callback finished)
{
    m_finished = std::move(finished);
    // Here finished runs before playStart returns.
    if (m_banners.empty()) {
        callbackEnd();
        return;
    }
    m_cursor = m_banners.begin();
    playLoop(sound);
}

void BattleStagingEffectBonus::playLoop(bool sound)
{
    const float width = getContentSize().width;
    const float row = getContentSize().height / 3.0f;
    for (std::size_t i = 0; i < kRows; ++i) {
        if (m_cursor == m_banners.end())
            return;
        BattleStagingEffectBonusAnim* banner = m_cursor->second.get();
        // The first banner takes the top row: at content scale 1 the height is 92, so the centres
        // lie at about 76.7, 46 and 15.3.
        banner->setPosition(width * 0.5f, row * static_cast<float>(3 - i) - row * 0.5f);
        const float delay = static_cast<float>(i) / 6.0f;
        // Tested before the batch limit, so with exactly three banners the third one finishes the
        // group. With five, the third starts a second batch and the fifth finishes.
        if (std::next(m_cursor) == m_banners.end()) {
            banner->playStart(sound, delay, [this] { callbackEnd(); });
            return;
        }
        if (i == kRows - 1)
            banner->playStart(sound, delay, [this, sound] { playLoop(sound); });
        else
            banner->playStart(sound, delay, nullptr);
        ++m_cursor;
    }
}

void BattleStagingEffectBonus::callbackEnd()
{
    if (m_finished)
        m_finished();
    // Control may still be inside the last banner's callback or inside playStart, so the group
    // must not be removed until those calls have returned.
    scheduleOnce([this](float) { removeFromParent(); }, 0.0f, "callbackEnd");
}
