#pragma once

// A label that counts seconds down once a second, shows them in one of four
// formats, takes its colour from thresholds and calls back on every step and
// at zero.
//
// Created idle: the label is empty until the first tick. action(true) shows
// the value and starts the count; action(false) shows it and stops. At zero
// the count stops by itself: the end callable runs once, then the step's own
// per-second callable, and later seconds neither count nor call.
//
// Threads: main thread only.

#include "engine/Color.h"
#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {
class Label;
}

class TimeAction final : public engine::Node {
public:
    // Hours (modulo 24), minutes and seconds; minutes and seconds; seconds;
    // seconds with the unit.
    static constexpr const char* kFormatHIS = "%02d:%02d:%02d";
    static constexpr const char* kFormatIS = "%02d:%02d";
    static constexpr const char* kFormatS = "%d";
    static constexpr const char* kFormatSStr = "%d秒";

    using Callback = std::function<void(TimeAction* timeAction)>;
    // Threshold in seconds to the colour shown at or below it.
    using ColorData = std::map<std::uint16_t, engine::Color4B>;

    // A format that is none of the four shows nothing.
    static TimeAction* createTimeAction(
        const std::string& format, std::int32_t seconds, float fontSize, const engine::Color4B& color);

    void action(bool start);
    void startAction();
    void stopAction();
    // Shown until the next tick.
    void changeStr(const std::string& text);

    std::int32_t getTimeLimit() const { return m_timeLimit; }
    void setTimeLimit(std::int32_t seconds) { m_timeLimit = seconds; }
    // Saturates at the ends of the 32-bit range.
    void addTimeLimit(std::int32_t delta);
    // The colour of the smallest threshold at or above the remaining
    // seconds; transparent above every threshold. An empty map leaves the
    // colour alone.
    void setColorData(const ColorData& colors) { m_colors = colors; }
    void setActionCallback(const Callback& callback) { m_actionCallback = callback; }
    void setEndCallback(const Callback& callback) { m_endCallback = callback; }

    engine::Label* getLabel() const { return m_label; }
    bool isStopped() const { return m_stopped; }

private:
    TimeAction() = default;
    using Node::init;
    bool init(const std::string& format, std::int32_t seconds, float fontSize, const engine::Color4B& color);
    const char* getDumpKind() const override { return "TimeAction"; }

    void tick();
    void secondStep();

    engine::Label* m_label { nullptr };
    std::string m_format;
    std::int32_t m_timeLimit { 0 };
    bool m_stopped { false };
    ColorData m_colors;
    Callback m_actionCallback;
    Callback m_endCallback;
};
