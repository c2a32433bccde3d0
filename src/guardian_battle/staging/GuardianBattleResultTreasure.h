#pragma once

// The eight treasure chests of the guardian battle's result, two rows of
// four: a chest with a reward picture idles until opened and then shows its
// reward; one without stays closed. "onTreasureEnd" comes 0.8 s after the
// last openable chest has opened; with none it never comes.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/MyEmitter.h"

#include "engine/Node.h"

#include <cstdint>
#include <vector>

class AnimBase;

class GuardianBattleResultTreasure final : public engine::Node, public MyEmitter {
public:
    static constexpr const char* kFile = "Battle/ResultTreasure/ResultTreasure.sam";
    static constexpr const char* kEnd = "onTreasureEnd";
    static constexpr int kChests = 8;
    static constexpr float kCell = 65;
    static constexpr float kScale = 0.9f;
    static constexpr float kEndDelay = 0.8f;
    static constexpr int kThumbTag = 1;

    static GuardianBattleResultTreasure* create(const std::vector<RewardModel>& rewards);
    void playOpen();
    // Dresses the chest for the reward's rarity; an empty picture keeps the chest's own.
    void replaceSprite(AnimBase* chest, const RewardModel& reward);

    const std::vector<AnimBase*>& getChests() const { return m_chests; }
    std::uint8_t getOpening() const { return m_opening; }

private:
    GuardianBattleResultTreasure() = default;
    using Node::init;
    bool init(const std::vector<RewardModel>& rewards);
    const char* getDumpKind() const override { return "GuardianBattleResultTreasure"; }
    bool openable(std::size_t chest) const;
    void onSectionEnd(std::size_t chest, const std::string& section);

    std::vector<RewardModel> m_rewards;
    std::vector<AnimBase*> m_chests; // children, by id
    std::uint8_t m_opening { 0 };
};
