#pragma once

// The treasure boxes of the result: one box that idles until it is opened
// and then pops its reward out (a reward without an image leaves the slot
// empty and reports its end at once), and the row of the battle's boxes,
// opened a quarter of a second apart, which reports its end once every box
// has opened (a row without boxes never does).
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "ui/AnimBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class BattleResultTreasure final : public AnimBase {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kFile = "Battle/ResultTreasure/ResultTreasure.sam";
    static constexpr const char* kSound = "Se/General/TreasureOpen.ogg";

    static BattleResultTreasure* create(const RewardModel& reward, bool bossFlg, float scale);
    // The upper and lower box pictures.
    static std::pair<std::string, std::string> getBoxImages(const RewardModel& reward, bool bossFlg);
    void playStart(Callback callback);

    const RewardModel& getReward() const { return m_reward; }
    engine::Node* getThumbnail() const { return m_thumbnail; }

private:
    BattleResultTreasure() = default;
    using AnimBase::init;
    bool init(const RewardModel& reward, bool bossFlg, float scale);
    void callEnd();
    const char* getDumpKind() const override { return "BattleResultTreasure"; }

    RewardModel m_reward;
    engine::Node* m_thumbnail { nullptr }; // a child of the animation, or none
    Callback m_endCallback;
};

class BattleResultTreasureMultiple final : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr float kBoxScale = 0.9f;
    static constexpr float kInterval = 0.25f;

    static BattleResultTreasureMultiple* create(const std::map<std::uint8_t, RewardModel>& treasure);
    void playStart();
    void setEndCallback(Callback callback) { m_endCallback = std::move(callback); }
    const Callback& getEndCallback() const { return m_endCallback; }
    const std::vector<BattleResultTreasure*>& getBoxes() const { return m_boxes; }

private:
    BattleResultTreasureMultiple() = default;
    using Node::init;
    bool init(const std::map<std::uint8_t, RewardModel>& treasure);
    const char* getDumpKind() const override { return "BattleResultTreasureMultiple"; }

    std::vector<BattleResultTreasure*> m_boxes; // children, by slot
    std::map<std::size_t, BattleResultTreasure*> m_opening;
    Callback m_endCallback;
};
