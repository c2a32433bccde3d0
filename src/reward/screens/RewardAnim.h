#pragma once

// A grid of treasure boxes: each box that holds a reward waits with the
// reward hidden inside; playAnim opens them all at once, each pops its
// reward out, and the finish callback comes once, half a second after the
// last box has stopped. A slot without a reward (or with one without an
// image) shows an empty closed box and counts for nothing; a grid without
// rewards reports its end half a second after it was made.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "anim/AnimListener.h"
#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

class AnimBase;

class RewardAnim final : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "Battle/ResultTreasure/ResultTreasure.sam";
    static constexpr const char* kLidSprite = "Battle/ResultTreasure/ResultTreasure_118x142_2.png";
    static constexpr const char* kBoxSprite = "Battle/ResultTreasure/ResultTreasure_118x142.png";
    static constexpr const char* kOpenSound = "Se/General/TreasureOpen.ogg";
    static constexpr float kBoxScale = 0.9f;
    static constexpr float kRowStep = 0.71f;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr int kThumbnailTag = 1;

    using FinishCallback = std::function<void(engine::Node* node)>;

    static RewardAnim* create(
        std::uint8_t columns, std::uint8_t rows, const std::vector<RewardModel>& rewards, FinishCallback finish);

    void playAnim();
    void onAnimSectionEnd(int id, const std::string& label) override;

    // The box of a slot (tagged with its index); none past the grid.
    AnimBase* getBox(int slot) const;
    // The hidden reward inside a box; none for an empty box.
    engine::Node* getThumbnail(int slot) const;
    std::uint8_t getOpeningCount() const { return m_opening; }

private:
    RewardAnim() = default;
    using engine::Node::init;
    bool init(std::uint8_t columns, std::uint8_t rows, const std::vector<RewardModel>& rewards, FinishCallback finish);
    const char* getDumpKind() const override { return "RewardAnim"; }
    bool holdsReward(std::size_t slot) const;
    void finishLater();

    std::uint8_t m_columns { 0 };
    std::uint8_t m_rows { 0 };
    std::vector<RewardModel> m_rewards;
    FinishCallback m_finish;
    std::uint8_t m_opening { 0 };
};
