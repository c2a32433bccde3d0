#pragma once

// One running special event as every kind shares it: ids, image ids, the
// Japan-time dates as Unix seconds, the rewards the player received, the
// featured rewards and the caution texts, read from the event's answer
// entry (its "event_data" and the entry's own sections). The kinds add
// their own fields over it.
//
// Threads: main thread only.

#include "event/data/SpecialEventRewardBase.h"

#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
}
class PickupManager;

// One reward the player has already received. The point-collection and
// multi-difficulty kinds keep their own lists of the same record.
class UserSpecialEventRewardBase final : public engine::Ref {
public:
    static UserSpecialEventRewardBase* create(const VariantMap& map);

    std::int32_t getRewardId() const { return m_rewardId; }

private:
    UserSpecialEventRewardBase() = default;
    bool init(const VariantMap& map);

    std::int32_t m_rewardId { 0 };
};

using UserSpecialEventExtraRewardBase = UserSpecialEventRewardBase;
using UserSpecialEventDifficultyMultiRewardBase = UserSpecialEventRewardBase;
using UserSpecialEventRewardList = std::vector<engine::RefPtr<UserSpecialEventRewardBase>>;

// The entries of an answer list keyed "0".."n-1", each at its position;
// null where no map stands under a position, and an entry whose key is no
// position of the n places is left out.
std::vector<const VariantMap*> placeListEntries(const VariantMap& list);

class SpecialEventBase : public engine::Ref {
public:
    static SpecialEventBase* create(const VariantMap& map);
    ~SpecialEventBase() override;

    // False without a map "event_data".
    virtual bool init(const VariantMap& map);

    std::int32_t getSpecialEventId() const { return m_specialEventId; }
    std::uint8_t getQuestKind() const { return m_questKind; }
    const std::string& getName() const { return m_name; }
    std::int32_t getBgImgId() const { return m_bgImgId; }
    std::int32_t getTopBannerImgId() const { return m_topBannerImgId; }
    std::int32_t getBannerImgId() const { return m_bannerImgId; }
    std::int32_t getGachaBannerImgId() const { return m_gachaBannerImgId; }
    std::int32_t getMapImgId() const { return m_mapImgId; }
    std::int32_t getBossBannerImgId() const { return m_bossBannerImgId; }
    std::int32_t getInfoId() const { return m_infoId; }
    std::int32_t getStartDate() const { return m_startDate; }
    std::int32_t getEndDate() const { return m_endDate; }
    std::int32_t getTradeEndDate() const { return m_tradeEndDate; }
    // Whether the event's period, or its trade period, holds now.
    bool isOpen() const;

    std::vector<engine::RefPtr<UserSpecialEventRewardBase>> getUserSpecialEventRewardData() const
    {
        return m_userRewards;
    }
    void setUserSpecialEventRewardData(std::vector<engine::RefPtr<UserSpecialEventRewardBase>> rewards)
    {
        m_userRewards = std::move(rewards);
    }
    PickupManager* getPickup() const { return m_pickup.get(); }

    // The threshold rewards as the kind read them.
    SpecialEventRewardList getRewardData() const { return m_rewards; }
    // Orders the rewards by point and marks the received ones (priority
    // false, received true); with the flag, the unreceived ones go first,
    // each group in point order. Answers a copy of the list.
    SpecialEventRewardList getSortRewardData(bool receivedLastFlg);
    // Null for an event whose kind reads no rewards.
    SpecialEventNextRewardBase* getNextRewardData() const { return m_nextReward.get(); }

    const std::string& getCautionTopTitle() const { return m_cautionTopTitle; }
    const std::string& getCautionTopMsg() const { return m_cautionTopMsg; }
    const std::string& getCautionRewardTitle() const { return m_cautionRewardTitle; }
    const std::string& getCautionRewardMsg() const { return m_cautionRewardMsg; }

    // The pictures of the event's downloaded packs; null when the pack or
    // its frame is missing. The banner of id 0 is an empty sprite.
    engine::Sprite* getBgImg() const;
    engine::Sprite* getTopBannerImg() const;
    engine::Sprite* getBossBannerImg() const;
    engine::Sprite* getBannerImg() const;
    static engine::Sprite* getBannerImg(std::int32_t bannerImgId);
    // The frame name of the event's own banner pack; "" when the pack is missing.
    std::string getBannerImgPath() const;

protected:
    SpecialEventBase() = default;

    using RewardCreator = std::function<SpecialEventRewardBase*(const VariantMap&)>;
    // The kinds' shared steps: the reward list of "reward_data", the
    // received rewards of "user_special_event_reward_data", then the point
    // order, the flags and the next reward for the player's total.
    void readRewardData(const VariantMap& map, const RewardCreator& create);
    static UserSpecialEventRewardList readUserRewardData(const VariantMap& map);
    void updateNextReward(const UserSpecialEventRewardList& received, std::int32_t totalPoint);

private:
    std::int32_t m_specialEventId { 0 };
    std::uint8_t m_questKind { 0 };
    std::string m_name;
    std::int32_t m_bgImgId { 0 };
    std::int32_t m_topBannerImgId { 0 };
    std::int32_t m_bannerImgId { 0 };
    std::int32_t m_gachaBannerImgId { 0 };
    std::int32_t m_mapImgId { 0 };
    std::int32_t m_bossBannerImgId { 0 };
    std::int32_t m_infoId { 0 };
    std::int32_t m_startDate { 0 };
    std::int32_t m_endDate { 0 };
    std::int32_t m_tradeEndDate { 0 };
    std::vector<engine::RefPtr<UserSpecialEventRewardBase>> m_userRewards;
    SpecialEventRewardList m_rewards;
    engine::RefPtr<SpecialEventNextRewardBase> m_nextReward;
    engine::RefPtr<PickupManager> m_pickup;
    std::string m_cautionTopTitle;
    std::string m_cautionTopMsg;
    std::string m_cautionRewardTitle;
    std::string m_cautionRewardMsg;
};
