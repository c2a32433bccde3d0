#include "ui/TimeAction.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kStepSeconds = 1;

// "%02d" of a value from 0 to 99.
std::string twoDigits(std::int32_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The remaining seconds (not negative) in the format; empty for a format
// that is none of the four.
std::string formatted(const std::string& format, std::int32_t seconds)
{
    const std::int32_t hours = seconds / 3600 % 24;
    const std::int32_t minutes = seconds / 60 % 60;
    const std::int32_t rest = seconds % 60;
    if (format == TimeAction::kFormatHIS)
        return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
    if (format == TimeAction::kFormatIS)
        return twoDigits(minutes) + ":" + twoDigits(rest);
    if (format == TimeAction::kFormatS)
        return std::to_string(seconds);
    if (format == TimeAction::kFormatSStr)
        return std::to_string(seconds) + "秒";
    return {};
}

} // namespace

TimeAction* TimeAction::createTimeAction(
    const std::string& format, std::int32_t seconds, float fontSize, const engine::Color4B& color)
{
    auto* timeAction = new TimeAction();
    return engine::autoreleaseIfInitialised(timeAction, timeAction->init(format, seconds, fontSize, color));
}

bool TimeAction::init(const std::string& format, std::int32_t seconds, float fontSize, const engine::Color4B& color)
{
    if (!Node::init())
        return false;
    m_format = format;
    m_timeLimit = seconds;
    m_label = engine::Label::createWithTTF("", kFont, fontSize);
    m_label->setTextColor(color);
    m_label->setLineHeight(m_label->getDefaultLineHeight() * 0.5f);
    addChild(m_label);
    return true;
}

void TimeAction::action(bool start)
{
    if (start)
        startAction();
    else
        stopAction();
}

void TimeAction::startAction()
{
    tick();
    m_label->stopAllActions();
    m_stopped = false;
    m_label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kStepSeconds), engine::CallFunc::create([this] { secondStep(); }))));
}

void TimeAction::stopAction()
{
    tick();
    m_label->stopAllActions();
    m_stopped = true;
}

void TimeAction::changeStr(const std::string& text)
{
    m_label->setString(text);
}

void TimeAction::addTimeLimit(std::int32_t delta)
{
    const std::int64_t sum = std::int64_t { m_timeLimit } + delta;
    m_timeLimit = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void TimeAction::tick()
{
    if (m_stopped)
        return;
    m_timeLimit = std::max(m_timeLimit, 0);
    if (!m_colors.empty()) {
        engine::Color4B color(0, 0, 0, 0);
        for (auto it = m_colors.rbegin(); it != m_colors.rend() && it->first >= m_timeLimit; ++it)
            color = it->second;
        m_label->setTextColor(color);
    }
    m_label->setString(formatted(m_format, m_timeLimit));
    if (m_timeLimit == 0) {
        m_stopped = true;
        if (m_endCallback) {
            engine::RefPtr<TimeAction> keep(this);
            Callback copy = m_endCallback;
            copy(this);
        }
    }
}

void TimeAction::secondStep()
{
    // The count ended at zero in an earlier step: the repeat keeps running
    // until stopped, but the time must not go below zero nor the per-second
    // callable keep firing.
    if (m_stopped)
        return;
    engine::RefPtr<TimeAction> keep(this);
    // Below zero the tick shows zero anyway; this keeps the lowest time
    // from wrapping.
    m_timeLimit = m_timeLimit > 0 ? m_timeLimit - 1 : 0;
    tick();
    if (m_actionCallback) {
        Callback copy = m_actionCallback;
        copy(this);
    }
}
