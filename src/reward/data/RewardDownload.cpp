/*
 * Turns rewards into a list of image packs and loads them with a time limit. The timeout and the
 * load completion share one callback holder, and the first to arrive empties it.
 */
#include "reward/data/RewardDownload.h"

#include "data/Define.h"

#include <memory>
#include <string>

std::vector<ResourceSimple::Item> RewardDownload::getRewardUrlPaths(const std::vector<RewardModel>& rewards)
{
    const Define define = DefineUtil::getDefine();
    std::vector<ResourceSimple::Item> items;
    for (const RewardModel& reward : rewards) {
        const int image = static_cast<int>(reward.reward_img_id);
        // The category in reward_id decides which fields name the pack; equipment also needs
        // reward_kind, a guardian reward_weapon_kind. Repeated rewards give repeated entries.
        if (reward.reward_id == define.DEF_REWARD_KIND_EQUIPMENT)
            items.push_back(ResourceSimple::getAvatarUrlPath(reward.reward_kind, image));
        else if (reward.reward_id == define.DEF_REWARD_KIND_GUARDIAN)
            items.push_back(ResourceSimple::getGuardianUrlPath(image, reward.reward_weapon_kind));
        else if (reward.reward_id == define.DEF_REWARD_KIND_ITEM)
            items.push_back(ResourceSimple::getItemUrlPath(image));
        else if (reward.reward_id == define.DEF_REWARD_KIND_CHAT_STAMP)
            items.push_back(ResourceSimple::getStampUrlPath(image));
    }
    return items;
}

void RewardDownload::rewardDownloadAllCallback(const std::vector<RewardModel>& rewards, engine::Node* node,
    std::function<void()> callback)
{
    // Without a node there is nothing to carry the timers, and the callback is not run.
    if (!node)
        return;
    // One key per call, so two lists on one node keep their own timers.
    static unsigned serial = 0;
    const std::string key = "rewardDownloadAll" + std::to_string(++serial);
    // Whichever of the timeout and the packs comes second finds the callback spent.
    auto once = std::make_shared<std::function<void()>>(std::move(callback));
    const auto run = [once] {
        if (!*once)
            return;
        // Moved out and cleared before the call, so a callback that comes back here finds the
        // holder empty, and the function stays alive in this local while it runs.
        auto spent = std::move(*once);
        *once = nullptr;
        spent();
    };
    node->scheduleOnce([run](float) { run(); }, kTimeoutSeconds, key);

    const std::vector<ResourceSimple::Item> items = getRewardUrlPaths(rewards);
    if (items.empty())
        return;
    engine::Node* owner = node;
    ResourceSimple::getInstance()->loadSetAsync(node, items, [owner, key, run] {
        // Packs done after 2 seconds cancel the timeout and the callback follows in the next
        // frame. Packs done after 8 seconds find it already run at 5, and the second run does
        // nothing.
        owner->unschedule(key);
        // In the next frame, like the other completions of the screen.
        owner->scheduleOnce([run](float) { run(); }, 0.0f, key + "done");
    });
}
