#pragma once

// The receipt of one mission's reward, pushed by the mission screen over a
// still picture of it: MissionConnectScene runs the receipt request behind
// the waiting layer, then pushes MissionReceivedPopup, which shows the
// reward and, when the receipt completed a set, the completion reward in a
// second step. Closing the last message returns to the mission screen.
// Both keep copies of the rewards they show.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <optional>

class PopupBase;

class MissionConnectScene final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint8_t missionKind, std::uint32_t missionId, const RewardModel& reward,
        const RewardModel& completeReward);

    void onFinishedUpdate(bool completed);

protected:
    const char* getDumpKind() const override { return "MissionConnectScene"; }

private:
    MissionConnectScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t missionKind, std::uint32_t missionId, const RewardModel& reward,
        const RewardModel& completeReward);

    std::uint8_t m_missionKind { 0 };
    std::uint32_t m_missionId { 0 };
    RewardModel m_reward;
    RewardModel m_completeReward;
};

class MissionReceivedPopup final : public PopupBaseScene {
public:
    static constexpr const char* kTitle = "  確認  ";

    // Without a completion reward, one message.
    static MyScene* scene(
        const RewardModel& reward, std::uint8_t missionKind, const std::optional<RewardModel>& completeReward);

    void callBackClose();
    void completePopupDraw();
    void callBackPopScene();

protected:
    const char* getDumpKind() const override { return "MissionReceivedPopup"; }

private:
    MissionReceivedPopup() = default;
    using PopupBaseScene::init;
    bool init(const RewardModel& reward, std::uint8_t missionKind, const std::optional<RewardModel>& completeReward);
    // The titled popup with the reward's picture and the message, at the centre.
    bool showMessage(const RewardModel& reward, const std::string& lead, const PopupBase::Callback& close);

    std::uint8_t m_missionKind { 0 };
    std::optional<RewardModel> m_completeReward;
    PopupBase* m_popup { nullptr };
};
