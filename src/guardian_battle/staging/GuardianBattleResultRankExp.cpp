/*
 * Runs the gauge as a small counter: m_lv and m_exp hold what is shown, addExp and addRank move
 * them and redraw, and update drives both by one point a frame. Each level's range is looked up in
 * m_guardians by level, the entry level included. playStartGauge schedules update, which
 * unschedules itself at the target or the maximum level. setFill and showCapped are the drawing
 * steps that the two counters share.
 */
#include "guardian_battle/staging/GuardianBattleResultRankExp.h"

#include "guardian/data/UserGuardian.h"

#include "ui/Layout.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
const engine::Size kImageSize { 64, 31 };
// The part of the 64 x 31 bar image that stretches. It leaves 32 and 30 at the sides and 14 above
// and below unscaled, so the bar's ends keep their shape at the full width.
const engine::Vec2 kCapOrigin { 32, 14 };
const engine::Size kCapSize { 2, 3 };

engine::Label* label(const std::string& text, float size, const engine::Vec2& anchor)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    if (made)
        made->setAnchorPoint(anchor);
    return made;
}

const std::string& textOf(const engine::Label* label)
{
    // Lets a reference be returned even without a label; a temporary string would be gone by the
    // time the caller reads it.
    static const std::string none;
    return label ? label->getString() : none;
}

} // namespace

GuardianBattleResultRankExp* GuardianBattleResultRankExp::create(std::uint32_t target, UserGuardian* before, const Guardians& gained)
{
    auto* gauge = new GuardianBattleResultRankExp();
    return engine::autoreleaseIfInitialised(gauge, gauge->init(target, before, gained));
}

bool GuardianBattleResultRankExp::init(std::uint32_t target, UserGuardian* before, const Guardians& gained)
{
    if (!Node::init() || !before)
        return false;
    m_guardians = gained;
    m_lvMax = before->getLvMax();
    m_lv = before->getLv();
    // Entered after the copy, so the guardian before the battle replaces any gained entry for the
    // same level. The map also holds the reference that keeps it alive.
    m_guardians[m_lv] = engine::RefPtr<UserGuardian>(before);
    m_exp = before->getExp();
    m_target = target;
    m_nextExp = before->getNextExp();

    engine::Scale9Sprite* gray = Layout::makeScale9Sprite(engine::Size(kWidth, kBarHeight), kImageSize, kCapOrigin, kCapSize, kGrayBar);
    engine::Scale9Sprite* yellow = Layout::makeScale9Sprite(engine::Size(kWidth, kBarHeight), kImageSize, kCapOrigin, kCapSize, kYellowBar);
    if (!gray || !yellow)
        return false;
    gray->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_grayWidth = gray->getContentSize().width;
    // The stretched yellow bar is turned into a single sprite because setFill shows a part of it
    // by cutting its texture rectangle, not by squeezing it.
    m_yellow = Layout::makeRenderSprite(yellow);
    if (m_yellow) {
        m_yellow->setAnchorPoint(engine::Vec2(0, 0));
        gray->addChild(m_yellow, 1);
    }

    engine::Label* lvTitle = label("現在のレベル", 10, engine::Vec2(0, 0.5f));
    // The zeros are placeholders whose width reserves room: nextTitle is placed to the left of six
    // digits. The real values are written at the end of init, after the labels have been placed.
    m_lvLabel = label("000", 11, engine::Vec2(0, 0.5f));
    engine::Label* nextTitle = label("次のレベルまで", 10, engine::Vec2(1, 0.5f));
    m_nextLabel = label("000000", 11, engine::Vec2(1, 0.5f));
    const float titleHeight = lvTitle ? lvTitle->getContentSize().height : 0;
    setContentSize(engine::Size(kWidth, kBarHeight + titleHeight + 5));
    // The bar fills the top of the node and the text row the bottom, 5 apart: with titles 10 high
    // the node is 32 high, the bar spans 15 to 32 and the text 0 to 10.
    gray->setPosition(0, getContentSize().height - kBarHeight / 2);
    addChild(gray);
    const float row = titleHeight / 2;
    if (lvTitle && m_lvLabel && nextTitle && m_nextLabel) {
        lvTitle->setPosition(0, row);
        m_lvLabel->setPosition(lvTitle->getContentSize().width + 3, row);
        m_nextLabel->setPosition(kWidth, row);
        nextTitle->setPosition(kWidth - m_nextLabel->getContentSize().width - 3, row);
        for (engine::Label* each : { lvTitle, m_lvLabel, nextTitle, m_nextLabel })
            addChild(each);
    }
    // The order matters: addRank(0) writes the level and its full range with an empty bar, then
    // addExp(0) replaces these with the points still missing and the true fill. Swapped, the gauge
    // would open empty.
    addRank(0);
    addExp(0);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

UserGuardian* GuardianBattleResultRankExp::guardianOf(std::uint32_t lv) const
{
    const auto found = m_guardians.find(lv);
    return found == m_guardians.end() ? nullptr : found->second.get();
}

const std::string& GuardianBattleResultRankExp::getLvText() const { return textOf(m_lvLabel); }
const std::string& GuardianBattleResultRankExp::getNextExpText() const { return textOf(m_nextLabel); }

void GuardianBattleResultRankExp::setFill(float fill)
{
    m_fill = std::clamp(fill, 0.0f, 1.0f);
    if (m_yellow) {
        const engine::Size size = m_yellow->getTexture() ? m_yellow->getContentSize() : engine::Size(m_grayWidth, kBarHeight);
        // Only the width is cut, always from the full bar's width and not from the current one, so
        // repeated calls do not shrink it further: 0.25 of 260 shows 65.
        m_yellow->setTextureRect(engine::Rect(0, 0, m_grayWidth * m_fill, size.height));
    }
}

void GuardianBattleResultRankExp::showCapped()
{
    if (m_nextLabel)
        m_nextLabel->setString("-");
    setFill(1);
}

void GuardianBattleResultRankExp::addExp(std::int16_t amount)
{
    // Added in 64 bits and held at 0, so that a negative amount cannot wrap the unsigned total: 5
    // and -10 give 0.
    m_exp = static_cast<std::uint32_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(m_exp) + amount));
    const UserGuardian* guardian = guardianOf(m_lv);
    if (!guardian || m_lv >= m_lvMax) {
        showCapped();
        return;
    }
    // Signed 64-bit values let a total below the level's start come out negative, which setFill
    // then holds at 0. With start 100, next 300 and a total of 150, the text shows 150 and the bar
    // is a quarter full.
    const std::int64_t start = guardian->getStartExp();
    const std::int64_t next = m_nextExp;
    if (m_nextLabel)
        m_nextLabel->setString(std::to_string(std::max<std::int64_t>(0, next - m_exp)));
    // A level without range (next at its start) counts as filled rather than dividing by zero.
    setFill(next > start ? static_cast<float>(m_exp - start) / static_cast<float>(next - start) : 1.0f);
}

void GuardianBattleResultRankExp::addRank(std::uint32_t levels)
{
    m_lv += levels;
    const UserGuardian* guardian = guardianOf(m_lv);
    if (!guardian || m_lv >= m_lvMax) {
        showCapped();
    } else {
        // Kept for addExp, which counts down to it. The text first shows the whole range of the
        // new level, for instance 200 for 300 to 500.
        m_nextExp = guardian->getNextExp();
        if (m_nextLabel)
            m_nextLabel->setString(std::to_string(static_cast<std::int64_t>(guardian->getNextExp()) - guardian->getStartExp()));
        setFill(0);
    }
    if (m_lvLabel)
        m_lvLabel->setString(std::to_string(m_lv));
}

void GuardianBattleResultRankExp::playStartGauge()
{
    // With nothing to gain, "end" is sent from within this call and not from a later frame, so the
    // listener has to be attached beforehand.
    if (m_exp < m_target) {
        scheduleUpdate();
        return;
    }
    if (m_lv >= m_lvMax) {
        showCapped();
        if (m_lvLabel)
            m_lvLabel->setString(std::to_string(m_lv));
    }
    emitListener(kEnd);
}

void GuardianBattleResultRankExp::update(float /*dt*/)
{
    // From 298 to a target of 302 with the next level at 300, the second frame raises the level,
    // the fourth reaches 302 and the fifth stops. A level missing from the map does not end the
    // run: the total climbs on to the target without further levels.
    if (m_exp < m_target && m_lv < m_lvMax) {
        addExp(1);
        const UserGuardian* guardian = guardianOf(m_lv);
        if (guardian && m_exp >= guardian->getNextExp()) {
            addRank(1);
            // Sent after addRank, so a listener that asks for the level gets the new one.
            emitListener(kRankUp);
        }
        return;
    }
    // Stopped before the notice, so a listener that starts the gauge again does not have its new
    // run cancelled here.
    unscheduleUpdate();
    emitListener(kEnd);
}
