/*
 * Turns the reward answer into sorted brackets for the ranking reward screen. Each bracket's key
 * is split into its first and last place, its rewards are ordered by numeric key, and the finished
 * list replaces the stored one in a single move. Entries whose keys cannot be read are skipped
 * without failing the request.
 */
#include "event/requests/WeekRankingRewardController.h"

#include "reward/data/RewardOperation.h"

#include "core/ServerResponse.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace {

// The whole text has to be digits: "12" gives 12, while "", "12a" and a value past 32 bits give
// nothing.
std::optional<std::uint32_t> number(std::string_view text)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The bracket's rewards by their keys' numbers (kept in 8 bits), one per number.
std::vector<RewardModel> bracketRewards(const Variant& bracket)
{
    // The map orders by number, so key "2" comes before "10", which text order would reverse;
    // emplace keeps the first reward of a repeated number.
    std::map<std::uint8_t, RewardModel> byKey;
    for (const auto& [key, reward] : ServerResponse::getMap(bracket)) {
        const std::optional<std::uint32_t> index = number(key);
        if (index && reward.isMap())
            byKey.emplace(static_cast<std::uint8_t>(*index), RewardOperation::getRewardModel(reward.getMap()));
    }
    std::vector<RewardModel> rewards;
    for (auto& [index, reward] : byKey)
        rewards.push_back(std::move(reward));
    return rewards;
}

} // namespace

WeekRankingRewardController* WeekRankingRewardController::create()
{
    auto* request = new WeekRankingRewardController();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool WeekRankingRewardController::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_weekRewards.clear();
    return true;
}

void WeekRankingRewardController::onConnectSuccess(VariantMap& answer)
{
    std::vector<RankingRewardModel> weekly;
    for (const auto& [key, bracket] : ServerResponse::getMap(answer, "reward_data")) {
        // Checked before the split, since this key also holds an underscore and "pantheon" would
        // be dropped as no number.
        if (key == "pantheon_reward") {
            m_pantheonReward = RankingRewardModel { bracketRewards(bracket), 0, 0 };
            continue;
        }
        // "first_last"; a key of another form names no places and is left out.
        const std::size_t cut = key.find('_');
        const std::optional<std::uint32_t> from = cut == std::string::npos ? std::nullopt : number(std::string_view(key).substr(0, cut));
        const std::optional<std::uint32_t> to = cut == std::string::npos ? std::nullopt : number(std::string_view(key).substr(cut + 1));
        // "1_10" passes as places 1 to 10; "0_3" and "5_3" are left out, because places start at 1
        // and a range may not run backwards.
        if (!from || !to || *from == 0 || *to < *from)
            continue;
        weekly.push_back(RankingRewardModel { bracketRewards(bracket), *from, *to });
    }
    std::sort(weekly.begin(), weekly.end(), &WeekRankingListOperation::sortRankingAsc);
    m_weekRewards = std::move(weekly);
    removeWaitLayer();
}
