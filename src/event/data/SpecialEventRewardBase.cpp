#include "event/data/SpecialEventRewardBase.h"

#include "reward/data/RewardOperation.h"

#include "core/ServerResponse.h"

#include <algorithm>

namespace {

// Ids and sort numbers are 8 bits wide; the low byte is kept, as the
// reward record keeps its 8-bit fields.
std::uint8_t readByte(const VariantMap& map, const char* key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0) & 0xff);
}

} // namespace

SpecialEventRewardBase* SpecialEventRewardBase::create(const VariantMap& map)
{
    auto* reward = new SpecialEventRewardBase();
    return engine::autoreleaseIfInitialised(reward, reward->init(map));
}

bool SpecialEventRewardBase::init(const VariantMap& map)
{
    m_rewardId = ServerResponse::getIVal(map, "reward_id", 0);
    m_point = ServerResponse::getIVal(map, "point", 0);
    m_reward = RewardOperation::getRewardModel(ServerResponse::getMap(map, "reward_data"));
    m_priority = false;
    m_getFlg = false;
    return true;
}

std::string SpecialEventRewardBase::getConditions() const { return std::to_string(m_point) + "PT以上を獲得"; }

SpecialEventDifficultyMultiRewardBase* SpecialEventDifficultyMultiRewardBase::create(const VariantMap& map)
{
    auto* reward = new SpecialEventDifficultyMultiRewardBase();
    return engine::autoreleaseIfInitialised(reward, reward->init(map));
}

SpecialEventNextRewardBase* SpecialEventNextRewardBase::create(
    const SpecialEventRewardList& rewards, const std::vector<std::int32_t>& receivedIds, std::int32_t totalPoint)
{
    auto* next = new SpecialEventNextRewardBase();
    return engine::autoreleaseIfInitialised(next, next->init(rewards, receivedIds, totalPoint));
}

bool SpecialEventNextRewardBase::init(
    const SpecialEventRewardList& rewards, const std::vector<std::int32_t>& receivedIds, std::int32_t totalPoint)
{
    m_nextReward = RewardModel();
    m_nextRewardPoint = 0;
    m_endFlg = true;
    for (const engine::RefPtr<SpecialEventRewardBase>& reward : rewards) {
        if (std::find(receivedIds.begin(), receivedIds.end(), reward->getRewardId()) != receivedIds.end())
            continue;
        m_nextReward = reward->getRewardModel();
        m_endFlg = false;
        // In 64 bits: a negative total must not overflow the difference.
        const std::int64_t missing = std::int64_t { reward->getPoint() } - totalPoint;
        m_nextRewardPoint = static_cast<std::int32_t>(std::clamp<std::int64_t>(missing, 0, INT32_MAX));
        break;
    }
    return true;
}

std::vector<AreaDominationRewardData> AreaDominationRewardData::readList(const VariantMap& map)
{
    std::vector<AreaDominationRewardData> list;
    for (const auto& [key, value] : map) {
        if (!value.isMap())
            continue;
        const VariantMap& entry = value.getMap();
        AreaDominationRewardData reward;
        reward.area_id = readByte(entry, "area_id");
        reward.name = ServerResponse::getString(entry, "name", "");
        reward.sort_id = readByte(entry, "sort_id");
        reward.reward = RewardOperation::getRewardModel(ServerResponse::getMap(entry, "reward_data"));
        list.push_back(std::move(reward));
    }
    std::stable_sort(list.begin(), list.end(),
        [](const AreaDominationRewardData& a, const AreaDominationRewardData& b) { return a.sort_id > b.sort_id; });
    return list;
}
