#pragma once

// The strip in the battle's top-left corner: "WAVE n/max" and a small
// treasure icon for every treasure dropped. On quests with a rare-boss wave
// a red strip labelled "レアボス" flips in for that wave and collects the
// boss treasure.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <vector>

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
} // namespace engine

class BattleObjectWave final : public engine::Node {
public:
    enum class State : std::uint8_t { Normal = 0, Rare = 1 };

    static BattleObjectWave* create(std::uint16_t wave, std::uint16_t waveMax, bool hasRareWave);
    using Node::init;
    bool init(std::uint16_t wave, std::uint16_t waveMax, bool hasRareWave);

    // Back to the normal strip.
    void setWave(std::uint16_t wave);
    void setRareWave();
    void setState(State state);
    State getState() const { return m_state; }

    // Where the next treasure icon goes, in the strip's coordinates.
    engine::Vec2 getAddPos() const;
    engine::Vec2 getAddPosToWorld() const;
    // rarity: a reward rarity; one that has no treasure grade adds nothing.
    void addTreasureNormal(std::uint8_t rarity);
    void addTreasureRare();

    engine::Label* getLabel() const { return m_label; }
    const std::vector<engine::Sprite*>& getIcons() const { return m_icons; }
    engine::Scale9Sprite* getMount() const { return m_mount; }
    engine::Scale9Sprite* getRareMount() const { return m_rareMount; }

private:
    BattleObjectWave() = default;
    // The strip that shows in a state (the normal one when there is no red one).
    engine::Scale9Sprite* stripOf(State state) const;

    engine::Scale9Sprite* m_mount { nullptr };
    engine::Scale9Sprite* m_rareMount { nullptr };
    std::uint16_t m_waveMax { 0 };
    engine::Label* m_label { nullptr };
    std::vector<engine::Sprite*> m_icons;
    State m_state { State::Normal };
};
