#pragma once

// The assist-reward notice of the lobby's arrival: how often the avatar was
// called into other players' quests and, in a scrolled list, the non-zero
// rewards (the limited-period points first, then the coins). Closing it
// forgets the reward, so the next lobby does not show it again.
//
// Threads: main thread only.

#include "login/lobby/IncentiveData.h"
#include "ui/PopupBaseScene.h"

#include <string>
#include <vector>

class LobbyIncentiveScene final : public PopupBaseScene {
public:
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 420;

    static LobbyIncentiveScene* create();
    // Over a snapshot of the running screen; nothing when it cannot be made.
    static MyScene* scene();

    // The lines of the list, top to bottom: each section's title, then its
    // non-zero values.
    static std::vector<std::string> rewardLines(const IncentiveData::Data& data);
    // The list node, width wide, stacked from its top.
    static engine::Node* makeRewardList(const IncentiveData::Data& data, float width);

    using PopupBaseScene::init;
    bool init() override;
    void callbackClose(engine::Ref* button);

private:
    LobbyIncentiveScene() = default;
    const char* getDumpKind() const override { return "LobbyIncentiveScene"; }
};
