#pragma once

// The first-meeting bonus after a battle with players met for the first
// time: one row per player met (in key order), the paid stones of them all
// as one reward icon, and the note that they went to the present box.
//
// Threads: main thread only.

#include "battle/flow/BattleResult.h"
#include "battle/flow/BattleResultPopup.h"

#include <cstdint>
#include <map>

class BattleResultFaceMatchingPopup final : public BattleResultPopup {
public:
    using Rewards = std::map<std::uint16_t, FaceMatchingReward>;

    static MyScene* scene(const Rewards& rewards, std::uint8_t rewardImage);
    static BattleResultFaceMatchingPopup* create(const Rewards& rewards, std::uint8_t rewardImage);
    static float getPopupSizeHeight(const Rewards& rewards) { return 232.5f + 16.0f * rewards.size(); }
    // "：%dルモストーン", with two spaces before a one-digit amount so that it lines up.
    static std::string amountText(std::uint16_t points);
    static std::uint16_t total(const Rewards& rewards);

private:
    BattleResultFaceMatchingPopup() = default;
    using PopupBaseScene::init;
    bool init(const Rewards& rewards, std::uint8_t rewardImage);
    const char* getDumpKind() const override { return "BattleResultFaceMatchingPopup"; }
};
