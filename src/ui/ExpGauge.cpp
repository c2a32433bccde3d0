/*
 * Shows experience as a bar that fills one point at a time and starts again at each new level. The
 * table gives the running total at which each level ends, and the difference between neighbouring
 * entries is the span the bar measures. After init has checked the table, playAnim starts a timer
 * whose ticks add points, raise the level and stop at the target or the last level, where the end
 * callback runs. m_total counts across levels, m_inLevel only within the current one.
 */
#include "ui/ExpGauge.h"

#include "ui/Layout.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char* kBackImage = "Parts/Equipment/Strengthening/EquipStrengtheningGaugeOff.png";
constexpr const char* kFillImage = "Parts/Equipment/Strengthening/EquipStrengtheningGauge.png";
constexpr const char* kTickKey = "exp_gauge_tick";

// From a copy: the callback may replace itself.
void call(const ExpGauge::Callback& callback)
{
    if (callback) {
        ExpGauge::Callback copy = callback;
        copy();
    }
}

} // namespace

ExpGauge* ExpGauge::create(
    std::uint64_t total, std::uint32_t target, std::uint16_t level, std::uint16_t levelCap, const Table& table)
{
    auto* gauge = new (std::nothrow) ExpGauge();
    if (gauge == nullptr)
        return nullptr;
    return engine::autoreleaseIfInitialised(gauge, gauge->init(total, target, level, levelCap, table));
}

bool ExpGauge::init(
    std::uint64_t total, std::uint32_t target, std::uint16_t level, std::uint16_t levelCap, const Table& table)
{
    if (!Node::init())
        return false;
    // A gap or a span that does not grow would leave the fill undefined or
    // the count without a tick, so that the end callback never came.
    if (level > 1 && table.count(level) != 0 && table.count(level - 1) == 0)
        return false;
    // Entries from the starting level up must grow: ends of 100 and 250 give spans of 100 and 150,
    // while 100 followed by 100 is refused. Levels below 2 count from zero, so their end only has
    // to be above zero.
    for (const auto& [entryLevel, end] : table) {
        if (entryLevel < level)
            continue;
        if (entryLevel < 2) {
            if (end == 0)
                return false;
            continue;
        }
        auto below = table.find(static_cast<std::uint16_t>(entryLevel - 1));
        if (below != table.end() && end <= below->second)
            return false;
    }
    m_total = total;
    m_target = target;
    m_level = level;
    m_levelCap = levelCap;
    m_table = table;
    // For level 0 the cast wraps to 65535, but the test on level below then ignores the result.
    // With level 1 ending at 100, a total of 180 at level 2 starts 80 points in.
    auto start = m_table.find(static_cast<std::uint16_t>(level - 1));
    // A start below its level's beginning counts as the beginning.
    if (level > 1 && start != m_table.end())
        m_inLevel = total > start->second ? total - start->second : 0;
    else
        m_inLevel = total;

    engine::Sprite* back = engine::Sprite::create(kBackImage);
    if (back == nullptr)
        back = engine::Sprite::create();
    back->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    engine::RefPtr<engine::Sprite> fillImage(engine::Sprite::create(kFillImage));
    m_fill = fillImage ? Layout::makeRenderSprite(fillImage.get()) : engine::Sprite::create();
    // Must be read before addExp(0) first draws the bar, because showFill crops the sprite and
    // needs the uncropped width.
    m_fullWidth = m_fill->getContentSize().width;
    m_fill->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    m_fill->setPositionX(25);
    addChild(back, 0);
    addChild(m_fill, 1);
    addExp(0);
    setContentSize(back->getContentSize());
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

std::uint64_t ExpGauge::span(std::uint16_t level) const
{
    auto end = m_table.find(level);
    if (end == m_table.end())
        return 0;
    // The first level has nothing below it, so its span is its whole end value.
    if (level < 2)
        return end->second;
    auto below = m_table.find(static_cast<std::uint16_t>(level - 1));
    return below == m_table.end() ? 0 : end->second - below->second;
}

void ExpGauge::showFill(float fraction)
{
    const float height = m_fill->getTextureRect().size.height;
    m_fill->setTextureRect(engine::Rect(0, 0, std::clamp(fraction, 0.0f, 1.0f) * m_fullWidth, height));
}

void ExpGauge::playAnim()
{
    if (hasEntry(m_level)) {
        setUpdateTime();
        return;
    }
    // Without an entry for the level there is nothing to animate: the end callback runs before
    // playAnim returns.
    finish(true);
}

void ExpGauge::addExp(std::uint16_t points)
{
    m_total += points;
    m_inLevel += points;
    // The division is done in double, so 80 points of 150 fill about 0.53 of the bar; whole
    // numbers would give 0 until the level was full.
    const std::uint64_t levelSpan = span(m_level);
    // Without a span there is nothing to measure against: the bar shows full.
    showFill(levelSpan == 0 ? 1.0f : static_cast<float>(static_cast<double>(m_inLevel) / levelSpan));
}

void ExpGauge::addLv(std::uint16_t levels)
{
    m_level = static_cast<std::uint16_t>(m_level + levels);
    // Does not redraw; tick calls addExp(0) next to show the empty bar.
    m_inLevel = 0;
}

void ExpGauge::setUpdateTime()
{
    unschedule(kTickKey);
    const std::uint64_t levelSpan = span(m_level);
    // The interval is one second divided by the span, so a level of 150 points ticks every 1/150 s
    // and a full level is timed at about a second, whatever its size.
    if (levelSpan != 0)
        schedule([this](float dt) { tick(dt); }, static_cast<float>(1.0 / levelSpan), kTickKey);
}

void ExpGauge::finish(bool full)
{
    // Stopped before the callback, so an animation that the callback starts is not cancelled here.
    unschedule(kTickKey);
    if (full)
        showFill(1.0f);
    call(m_endCallback);
}

void ExpGauge::tick(float)
{
    // A callback may drop the last other reference to the gauge.
    engine::RefPtr<ExpGauge> keep(this);
    auto end = m_table.find(m_level);
    // Tested before the target, so a target exactly at a level's end still raises the level. With
    // an end and a target of 100, the tick that finds 100 ranks up first and then finishes.
    if (end != m_table.end() && m_total >= end->second) {
        addLv(1);
        addExp(0);
        // The new level has its own span, so the timer is set again before the callback runs.
        setUpdateTime();
        call(m_rankupCallback);
        // On reaching the cap, or a level with no entry after it, the bar is shown full and stops
        // even if the target is higher.
        if (!hasEntry(static_cast<std::uint16_t>(m_level + 1)) || m_level >= m_levelCap) {
            finish(true);
            return;
        }
    }
    if (m_total >= m_target) {
        finish(false);
        return;
    }
    addExp(1);
}
