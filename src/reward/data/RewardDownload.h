#pragma once

// Fetches the image packs that a list of rewards shows (equipment parts,
// guardians, items, chat stamps) before a screen shows them. The callback
// runs once: when every pack is processed, or after five seconds, whichever
// comes first, so a slow download never holds the screen.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"
#include "data/ResourceSimple.h"

#include "engine/Node.h"

#include <functional>
#include <vector>

class RewardDownload final {
public:
    static constexpr float kTimeoutSeconds = 5.0f;

    // The packs of the rewards, in order; other categories have none.
    static std::vector<ResourceSimple::Item> getRewardUrlPaths(const std::vector<RewardModel>& rewards);
    // Nothing runs once the node is destroyed.
    static void rewardDownloadAllCallback(const std::vector<RewardModel>& rewards, engine::Node* node,
        std::function<void()> callback);

private:
    RewardDownload() = delete;
};
