/*
 * Counts the rank gauge up from the state before the battle to the state after it. playStart books
 * step, which adds one point through addExp, moves the rank on through addRank and finishes with
 * the end callback. The bar shows progress within m_span, the experience that was missing when
 * addRank last ran, and not within the whole rank, so it starts empty when there is experience to
 * gain. setEnd cuts the count short with the final values.
 */
#include "battle/flow/BattleResultRankExp.h"

#include "battle/flow/BattleResult.h"

#include "ui/Layout.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kUpdateKey = "update";

// What is left from the experience to the target; never below 0, so that an
// answer whose experience already stands past the threshold cannot wrap.
std::uint32_t remainingTo(std::uint32_t target, std::uint32_t exp)
{
    return target > exp ? target - exp : 0;
}

engine::Label* makeLabel(const std::string& text, float size, const engine::Vec2& anchor)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setAnchorPoint(anchor);
    return label;
}

} // namespace

BattleResultRankExp* BattleResultRankExp::create(BattleResult* result)
{
    auto* gauge = new BattleResultRankExp();
    return engine::autoreleaseIfInitialised(gauge, gauge->init(result));
}

bool BattleResultRankExp::init(BattleResult* result)
{
    if (!Node::init() || !result)
        return false;
    m_result = result;
    m_table = result->getExpTable();
    const ResultRankData rank = result->getRankData();
    m_rank = rank.before_rank;
    m_exp = static_cast<std::uint32_t>(rank.before_exp);
    m_afterRank = rank.after_rank;
    m_afterExp = static_cast<std::uint32_t>(rank.after_exp);

    engine::Label* current = makeLabel("現在のランク", 10, engine::Vec2::ANCHOR_MIDDLE_LEFT);
    const float labelHeight = current->getContentSize().height;
    const float height = kBarHeight + labelHeight + 5;
    setContentSize({ kWidth, height });
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);

    const engine::Vec2 barPosition(0, height - kBarHeight / 2);
    engine::Scale9Sprite* empty = Layout::makeThickBarGray({ kWidth, kBarHeight });
    empty->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    empty->setPosition(barPosition);
    addChild(empty, 0);
    // resetView fills the bar by cutting the texture rect of the rendered sprite; the yellow base
    // itself is not added to the tree.
    const engine::RefPtr<engine::Scale9Sprite> full(Layout::makeThickBarYellow({ kWidth, kBarHeight }));
    m_fill = Layout::makeRenderSprite(full.get());
    m_fill->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    m_fill->setPosition(barPosition);
    m_fullWidth = m_fill->getContentSize().width;
    addChild(m_fill, 1);

    current->setPosition(0, labelHeight / 2);
    addChild(current);
    m_rankLabel = makeLabel("000", 11, engine::Vec2::ANCHOR_MIDDLE_LEFT);
    m_rankLabel->setPosition(current->getContentSize().width + 3, labelHeight / 2);
    addChild(m_rankLabel);
    // Eight digits reserve the width that places the caption to the left; addExp(0) puts in the
    // real text.
    m_remainLabel = makeLabel("00000000", 11, engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    m_remainLabel->setPosition(kWidth, labelHeight / 2);
    addChild(m_remainLabel);
    engine::Label* next = makeLabel("次のランクまで", 10, engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    next->setPosition(kWidth - m_remainLabel->getContentSize().width - 3, labelHeight / 2);
    addChild(next);

    // addRank comes first because addExp draws against the span it measures.
    addRank(0);
    addExp(0);
    return true;
}

void BattleResultRankExp::addRank(std::uint32_t n)
{
    m_rank = static_cast<std::uint16_t>(m_rank + n);
    m_rankLabel->setString(std::to_string(m_rank));
    const auto threshold = m_table.find(m_rank);
    // A threshold of 500 with 400 held gives a span of 100. A rank missing from the table gives 0,
    // which resetView shows as a full bar.
    m_span = threshold == m_table.end() ? 0 : remainingTo(threshold->second, m_exp);
}

void BattleResultRankExp::addExp(std::uint16_t n)
{
    // The sum stops at the largest 32-bit value and does not wrap to a small one.
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - m_exp;
    m_exp += std::min<std::uint32_t>(n, room);
    const auto threshold = m_table.find(m_rank);
    if (threshold != m_table.end()) {
        resetView(threshold->second);
        return;
    }
    // With no threshold for the rank there is nothing to count to: the experience is dropped, the
    // text becomes a dash and the bar is full.
    m_exp = 0;
    m_span = 0;
    resetView(0);
}

void BattleResultRankExp::resetView(std::uint32_t target)
{
    const std::uint32_t remaining = remainingTo(target, m_exp);
    m_remainLabel->setString(target == 0 || remaining == 0 ? " - " : std::to_string(remaining));
    // A remainder beyond the span (a jump to a later rank) shows a full bar.
    float fraction = 1;
    // With a span of 100 and 75 remaining the bar is a quarter full.
    if (m_span != 0 && remaining <= m_span)
        fraction = static_cast<float>(static_cast<double>(m_span - remaining) / m_span);
    const float height = m_fill->getContentSize().height;
    m_fill->setTextureRect(engine::Rect(0, 0, std::min(fraction, 1.0f) * m_fullWidth, height));
}

float BattleResultRankExp::getFillFraction() const
{
    return m_fullWidth > 0 ? m_fill->getTextureRect().size.width / m_fullWidth : 0;
}

void BattleResultRankExp::playStart()
{
    if (!hasEntry(m_rank)) {
        // Runs the end callback inside this call, so it has to be set before playStart.
        runEnd();
        return;
    }
    schedule([this](float dt) { step(dt); }, kUpdateKey);
}

void BattleResultRankExp::step(float)
{
    addExp(1);
    const auto threshold = m_table.find(m_rank);
    // Experience is a running total. With thresholds of 500 and 700, the point that reaches 500
    // raises the rank, sets a span of 200 and empties the bar.
    if (threshold != m_table.end() && m_exp >= threshold->second) {
        addRank(1);
        addExp(0);
        // The copy is called after the member is cleared, so the callback may set a new one.
        if (const Callback rankup = m_rankupCallback) {
            m_rankupCallback = nullptr;
            rankup();
        }
        if (!hasEntry(static_cast<std::uint16_t>(m_rank + 1))) {
            stop();
            runEnd();
            // Without this return the check below could run the end callback a second time.
            return;
        }
    }
    if (m_exp >= m_afterExp) {
        stop();
        runEnd();
    }
}

void BattleResultRankExp::setEnd()
{
    m_exp = m_afterExp;
    m_rank = m_afterRank;
    const auto threshold = m_table.find(m_rank);
    // Drawn before addRank(0), which measures the span again from the final experience. With 400
    // before, 450 after and a threshold of 500 the bar stands at 50 of 100; the other order would
    // empty it.
    resetView(threshold == m_table.end() ? 0 : threshold->second);
    addRank(0);
    stop();
    runEnd();
}

void BattleResultRankExp::stop()
{
    unschedule(kUpdateKey);
}

void BattleResultRankExp::runEnd()
{
    // Copied first so that the callback can be replaced while it runs.
    if (const Callback end = m_endCallback)
        end();
}
