/*
 * Draws the gauge as an animation whose part pictures are swapped for digits and glow, with two
 * sprites of its own behind it for the fill. setTagPoint compares the new value with the stored
 * one, so the motion and the glow change when the border between 99 and 100 is crossed and not on
 * each call. The half state belongs to a full gauge: halfPlay and halfCancel do nothing below 100,
 * and falling under 100 clears it.
 */
#include "guardian_battle/staging/GuardianBattleTagSkillGage.h"

#include "engine/Sprite.h"

#include <string>

namespace {

constexpr const char* kFile = "GuardianBattle/TagGauge/TagGauge.sam";
constexpr const char* kEmpty = "Parts/Guardian/Battle/TagGaugeEmpty.png";
constexpr const char* kFull = "Parts/Guardian/Battle/TagGaugeFull.png";
// Part names inside the animation, without their ".png".
constexpr const char* kPng = ".png";
const std::string kGlow = std::string("TagGauge_308x124") + kPng;

} // namespace

GuardianBattleTagSkillGage* GuardianBattleTagSkillGage::create(float /*scale*/)
{
    auto* gauge = new GuardianBattleTagSkillGage();
    return engine::autoreleaseIfInitialised(gauge, gauge->init());
}

bool GuardianBattleTagSkillGage::init()
{
    if (!AnimBase::init(kFile, 2.0f))
        return false;
    resumeSprite(std::string("TagGauge_169x133") + kPng);
    m_empty = engine::Sprite::create(kEmpty);
    m_full = engine::Sprite::create(kFull);
    if (!m_empty || !m_full)
        return false;
    for (engine::Sprite* sprite : { m_empty, m_full }) {
        // Anchored at the bottom centre, so the full sprite keeps its lower edge in place when its
        // texture rect gets shorter.
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
        sprite->setPosition(getContentSize().width / 2, 0);
    }
    addChild(m_empty, -2);
    addChild(m_full, -1);
    m_percent = 0;
    setTagPoint(0);
    m_half = false;
    // setTagPoint(0) crosses no border here and so starts no motion; the first one has to be
    // started separately.
    playMotion("start", RepeatAll, AnimCallback());
    return true;
}

void GuardianBattleTagSkillGage::setTagPoint(std::uint8_t percent)
{
    if (isFull() && percent <= 99) {
        playMotion("start", RepeatAll, AnimCallback());
        m_empty->setVisible(true);
        m_full->setVisible(true);
        replaceSprite(kGlow, "Dot.png", false);
        m_half = false;
    } else if (!isFull() && percent > 99) {
        replaceSprite(kGlow, kFull, false);
        m_empty->setVisible(false);
        m_full->setVisible(false);
        playMotion(m_half ? "half" : "max", RepeatAll, AnimCallback());
        m_percent = 100;
        return;
    }
    // Units and tens, lowest first; a slot without a digit shows its own image.
    int value = percent;
    const std::string slots[] { std::string("TagGauge_52x86") + kPng, std::string("TagGauge_52x86_2") + kPng };
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (value > 0 || slot == 0)
            replaceSprite(slots[slot], "Num/BattleTension/BattleTension" + std::to_string(value % 10) + kPng, false);
        else
            resumeSprite(slots[slot]);
        value /= 10;
    }
    m_percent = percent;
    // The height comes from the empty sprite because setTextureRect below changes the size of the
    // full one. At 40 per cent of a height of 200, shown is 80 and the rect starts at 120, which
    // is the lower part of the picture.
    const engine::Size size = m_empty->getContentSize();
    const float shown = static_cast<float>(percent > 100 ? 100 : percent) / 100.0f * size.height;
    m_full->setTextureRect(engine::Rect(0, size.height - shown, size.width, shown));
}

void GuardianBattleTagSkillGage::halfPlay()
{
    if (!isFull())
        return;
    m_half = true;
    playMotion("half", RepeatAll, AnimCallback());
}

void GuardianBattleTagSkillGage::halfCancel()
{
    if (!isFull())
        return;
    m_half = false;
    playMotion("max", RepeatAll, AnimCallback());
}
