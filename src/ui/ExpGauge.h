#pragma once

// The experience bar of a power-up result: counts the experience up from a
// start total to a target one point at a time, filling the bar of the
// current level and stepping the level whenever its end is passed. The table
// holds the cumulative experience at which each level ends.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>

namespace engine {
class Sprite;
}

class ExpGauge final : public engine::Node {
public:
    using Table = std::map<std::uint16_t, std::uint64_t>;
    using Callback = std::function<void()>;

    // nullptr when the table cannot carry the run: a start level above 1
    // without the level below it, or a level whose span is not above 0.
    static ExpGauge* create(
        std::uint64_t total, std::uint32_t target, std::uint16_t level, std::uint16_t levelCap, const Table& table);

    // Counts up from here; a level without an entry shows a full bar and
    // ends at once.
    void playAnim();
    void addExp(std::uint16_t points);
    void addLv(std::uint16_t levels);
    void setUpdateTime();

    // Called once per level passed, before the cap check.
    const Callback& getRankupCallback() const { return m_rankupCallback; }
    void setRankupCallback(const Callback& callback) { m_rankupCallback = callback; }
    // Called once, when the run ends.
    const Callback& getEndCallback() const { return m_endCallback; }
    void setEndCallback(const Callback& callback) { m_endCallback = callback; }

    std::uint16_t getLevel() const { return m_level; }
    std::uint64_t getTotal() const { return m_total; }
    std::uint64_t getInLevel() const { return m_inLevel; }
    engine::Sprite* getFill() const { return m_fill; }

private:
    ExpGauge() = default;
    using Node::init;
    bool init(
        std::uint64_t total, std::uint32_t target, std::uint16_t level, std::uint16_t levelCap, const Table& table);
    const char* getDumpKind() const override { return "ExpGauge"; }

    void tick(float dt);
    // 0 for a level without an entry (or without the entry below it).
    std::uint64_t span(std::uint16_t level) const;
    bool hasEntry(std::uint16_t level) const { return m_table.count(level) != 0; }
    void showFill(float fraction);
    // Cancels the count and calls the end callback, the bar full or as it is.
    void finish(bool full);

    engine::Sprite* m_fill { nullptr };
    float m_fullWidth { 0 };
    std::uint16_t m_level { 0 };
    std::uint16_t m_levelCap { 0 };
    std::uint64_t m_total { 0 };
    std::uint64_t m_inLevel { 0 };
    std::uint32_t m_target { 0 };
    Table m_table;
    Callback m_rankupCallback;
    Callback m_endCallback;
};
