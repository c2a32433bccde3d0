#pragma once

// The treasure box an enemy drops: it falls where the enemy fell, bobs,
// flies to the wave strip's counter and vanishes, then calls back. A normal
// drop shows the box of its reward's grade, a rare drop the boss box.
// Pooled; its box images change only when the grade shown changes.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"

#include "ui/AnimBase.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <functional>

class BattleStagingTreasure final : public BattlePooledStagingEffect<BattleStagingTreasure, AnimBase> {
public:
    using EndCallback = std::function<void()>;

    // A box of the battle's pool dropped on parent at from (z 199), flying to
    // to; the boss box when rare. Without a free box, end runs on parent's
    // next frame, so what waits for the drop still hears of it.
    static void playOn(engine::Node& parent, std::uint8_t rarity, bool rare, const engine::Vec2& from,
        const engine::Vec2& to, EndCallback end);

    // Loads once; a fetch keeps the box it showed.
    bool init() override;

    // The caller places the box where the enemy fell; it flies to point.
    void playStart(const std::uint8_t& rarity, const engine::Vec2& point, const EndCallback& end);
    void playRareStart(const engine::Vec2& point, const EndCallback& end);
    void replaceTreasure(const std::uint8_t& rarity);
    void replaceRareTreasure();

private:
    friend class PoolObjectBase<BattleStagingTreasure>;
    BattleStagingTreasure() = default;
    void playDrop(const engine::Vec2& point, const EndCallback& end);

    // No grade's box is set: at first and after the boss box, so that the
    // next normal drop always puts its own box on.
    static constexpr std::uint8_t kNoGrade = 255;

    EndCallback m_endCallback;
    std::uint8_t m_grade { kNoGrade };
};
