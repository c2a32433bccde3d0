#pragma once

// One reward out of a treasure box, over a still picture of the running
// screen: the box of the reward's rarity opens under the title plate of
// its kind, the reward pops out with fireworks, and a tap anywhere closes
// the popup, which pops its own screen when the closing section ends.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"
#include "ui/PopupBaseScene.h"

#include "anim/AnimListener.h"

#include <cstdint>
#include <string>

class AnimBase;
class MyScene;
class TouchAnim;

class RewardTreasureAnim final : public PopupBaseScene, public anim::AnimListener {
public:
    static constexpr const char* kFile = "RewardTreasure/RewardTreasure.sam";
    static constexpr const char* kOpenSound = "Se/General/TreasureOpen.ogg";
    static constexpr const char* kTapSound = "Se/General/ButtonSelect.ogg";
    static constexpr const char* kNameSprite = "reward_tresasure_name";
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr int kIndicatorTag = 1;

    enum TitleKind : std::uint8_t { EventPoint = 0, Clear = 1, Read = 2, Complete = 3, Area = 4, Win = 5 };

    // The title plate of a kind; "Dot.png" (nothing) for an unknown kind.
    static std::string getTitleImage(std::uint8_t kind);

    static MyScene* scene(std::uint8_t kind, const RewardModel& reward);
    static RewardTreasureAnim* create(std::uint8_t kind, const RewardModel& reward);

    void onAnimSectionEnd(int id, const std::string& label) override;
    // The tap on the touch indicator.
    void onTouchIndicator();

    AnimBase* getAnim() const { return m_anim; }
    engine::Node* getThumbnail() const { return m_thumbnail; }
    TouchAnim* getIndicator() const;
    std::uint8_t getKind() const { return m_kind; }
    const RewardModel& getReward() const { return m_reward; }

private:
    RewardTreasureAnim() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t kind, const RewardModel& reward);
    const char* getDumpKind() const override { return "RewardTreasureAnim"; }

    std::uint8_t m_kind { 0 };
    RewardModel m_reward;
    AnimBase* m_anim { nullptr }; // a child
    engine::Node* m_thumbnail { nullptr }; // a child of the animation, or none
    bool m_closing { false };
};
