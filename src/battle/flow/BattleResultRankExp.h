#pragma once

// The rank gauge of the result screen: the player's rank and the experience
// still needed for the next one, over a bar that fills from the experience
// held before the battle to that held after it, one point a frame, ranking
// up at each threshold of the result's experience table. It calls the
// rank-up callback at the first rank-up only, and the end callback when the
// count is over (or at once when the table does not hold the current rank).
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>

namespace engine {
class Label;
class Sprite;
}
class BattleResult;

class BattleResultRankExp final : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr float kWidth = 260;
    static constexpr float kBarHeight = 17;

    static BattleResultRankExp* create(BattleResult* result);

    void setRankupCallback(Callback callback) { m_rankupCallback = std::move(callback); }
    const Callback& getRankupCallback() const { return m_rankupCallback; }
    void setEndCallback(Callback callback) { m_endCallback = std::move(callback); }
    const Callback& getEndCallback() const { return m_endCallback; }

    void playStart();
    // The final state at once; the end callback runs every time.
    void setEnd();
    void addRank(std::uint32_t n);
    void addExp(std::uint16_t n);
    void resetView(std::uint32_t target);

    std::uint16_t getRank() const { return m_rank; }
    std::uint32_t getExp() const { return m_exp; }
    engine::Label* getRankLabel() const { return m_rankLabel; }
    engine::Label* getRemainLabel() const { return m_remainLabel; }
    // The fill's width over the full width.
    float getFillFraction() const;

private:
    BattleResultRankExp() = default;
    using Node::init;
    bool init(BattleResult* result);
    void step(float dt);
    void stop();
    void runEnd();
    bool hasEntry(std::uint16_t rank) const { return m_table.count(rank) != 0; }
    const char* getDumpKind() const override { return "BattleResultRankExp"; }

    engine::Sprite* m_fill { nullptr }; // a child
    float m_fullWidth { kWidth };
    engine::Label* m_rankLabel { nullptr };
    engine::Label* m_remainLabel { nullptr };
    engine::RefPtr<BattleResult> m_result;
    std::map<std::uint16_t, std::uint32_t> m_table;
    std::uint16_t m_rank { 0 };
    std::uint32_t m_exp { 0 };
    std::uint32_t m_afterExp { 0 };
    std::uint16_t m_afterRank { 0 };
    std::uint32_t m_span { 0 };
    Callback m_rankupCallback;
    Callback m_endCallback;
};
