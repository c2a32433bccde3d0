/*
 * Reads a special event from its answer entry and works out what its screens ask of it. The base
 * init fills ids, dates, received rewards, pick-ups and texts; a kind's init can then call
 * readRewardData and updateNextReward, which sorts and marks m_rewards before the next reward is
 * chosen. The marks come from m_userRewards, so that list has to be filled earlier. The picture
 * getters register a pack by its id and make a sprite from the frame named after the same id.
 */
#include "event/data/SpecialEventBase.h"

#include "event/data/PickupManager.h"
#include "quest/data/SpecialEventQuestData.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/ResourceManager.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

std::int32_t readDate(const VariantMap& map, const char* key)
{
    return DateTime::toUnixTime(ServerResponse::getString(map, key, ""), DateTime::TimeDiff::Japan);
}

// Registers the pack "<directory><id>/<id>"; the frame name when that worked.
std::optional<std::string> registerPack(const char* directory, const char* framePrefix, std::int32_t id)
{
    const std::string decimal = std::to_string(id);
    // For the directory "img/special_event/bg/" and id 12 the pack is "img/special_event/bg/12/12"
    // and its frame "special_event_bg_12.png".
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(directory + decimal + "/" + decimal))
        return std::nullopt;
    return framePrefix + decimal + ".png";
}

engine::Sprite* packSprite(const char* directory, const char* framePrefix, std::int32_t id)
{
    const std::optional<std::string> frame = registerPack(directory, framePrefix, id);
    // A registered pack may still lack the frame, so the cache is asked by name before a sprite is
    // made.
    if (!frame || !engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(*frame))
        return nullptr;
    return engine::Sprite::createWithSpriteFrameName(*frame);
}

// The position of a list entry: a decimal below the entry count.
std::optional<std::size_t> listPosition(const std::string& key, std::size_t count)
{
    std::size_t position = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), position);
    // The key must be digits to its end and lie below count: of 3 entries, "2" gives 2, while "3",
    // "-1", "1a" and "" give none. This bound lets placeListEntries index without a check of its
    // own.
    if (error != std::errc() || end != key.data() + key.size() || key.empty() || position >= count)
        return std::nullopt;
    return position;
}

} // namespace

// With the keys "0", "2" and "x" the result is entry 0, null, entry 2. The pointers lead into
// list, so the caller has to keep that map alive and unchanged while using them.
std::vector<const VariantMap*> placeListEntries(const VariantMap& list)
{
    std::vector<const VariantMap*> placed(list.size(), nullptr);
    for (const auto& [key, value] : list) {
        const std::optional<std::size_t> position = listPosition(key, list.size());
        if (position && value.isMap())
            placed[*position] = &value.getMap();
    }
    return placed;
}

UserSpecialEventRewardBase* UserSpecialEventRewardBase::create(const VariantMap& map)
{
    auto* reward = new UserSpecialEventRewardBase();
    return engine::autoreleaseIfInitialised(reward, reward->init(map));
}

bool UserSpecialEventRewardBase::init(const VariantMap& map)
{
    m_rewardId = ServerResponse::getIVal(map, "reward_id", 0);
    return true;
}

SpecialEventBase* SpecialEventBase::create(const VariantMap& map)
{
    auto* event = new SpecialEventBase();
    return engine::autoreleaseIfInitialised(event, event->init(map));
}

SpecialEventBase::~SpecialEventBase() = default;

bool SpecialEventBase::init(const VariantMap& map)
{
    const VariantMap* event = ServerResponse::findMap(map, "event_data");
    if (!event)
        return false;
    m_specialEventId = ServerResponse::getIVal(*event, "special_event_id", 0);
    const std::int32_t kind = ServerResponse::getIVal(*event, "quest_kind", 0);
    // Checked before the narrowing, as 257 would otherwise wrap to kind 1; a number outside 1..255
    // reads 0.
    m_questKind = kind > 0 && kind <= 255 ? static_cast<std::uint8_t>(kind) : 0;
    m_name = ServerResponse::getString(*event, "name", "");
    m_bgImgId = ServerResponse::getIVal(*event, "bg_img_id", 0);
    m_topBannerImgId = ServerResponse::getIVal(*event, "top_banner_img_id", 0);
    m_bannerImgId = ServerResponse::getIVal(*event, "banner_img_id", 0);
    m_gachaBannerImgId = ServerResponse::getIVal(*event, "gacha_banner_img_id", 0);
    m_mapImgId = ServerResponse::getIVal(*event, "map_img_id", 0);
    m_bossBannerImgId = ServerResponse::getIVal(*event, "boss_banner_img_id", 0);
    m_infoId = ServerResponse::getIVal(*event, "info_id", 0);
    m_startDate = readDate(*event, "start_date");
    m_endDate = readDate(*event, "end_date");
    m_tradeEndDate = readDate(*event, "trade_end_date");

    m_userRewards = readUserRewardData(map);

    // Without its quests the kind's tables keep what they hold.
    const VariantMap* quests = ServerResponse::findMap(map, "user_special_event_quest_data");
    if (quests && SpecialEventQuestData::isSpecialEventKind(m_questKind))
        SpecialEventQuestData::writeQuestData(m_questKind, *quests);

    // create answers null when no page holds a pick-up, so m_pickup can be null in a valid event.
    m_pickup = PickupManager::create(ServerResponse::getMap(map, "pickup_data"));

    const VariantMap caution = ServerResponse::getMap(map, "caution_data");
    m_cautionTopTitle = ServerResponse::getString(caution, "top_title", "");
    m_cautionTopMsg = Str::withLineBreaks(ServerResponse::getString(caution, "top_msg", ""));
    m_cautionRewardTitle = ServerResponse::getString(caution, "reward_title", "");
    m_cautionRewardMsg = Str::withLineBreaks(ServerResponse::getString(caution, "reward_msg", ""));
    return true;
}

UserSpecialEventRewardList SpecialEventBase::readUserRewardData(const VariantMap& map)
{
    // An entry whose key is no position of the list, or that is no map, is
    // left out; the others keep their order.
    UserSpecialEventRewardList received;
    // Held in a local because placeListEntries returns pointers into it, which have to stay good
    // for the whole loop.
    const VariantMap list = ServerResponse::getMap(map, "user_special_event_reward_data");
    for (const VariantMap* entry : placeListEntries(list)) {
        if (entry)
            received.emplace_back(UserSpecialEventRewardBase::create(*entry));
    }
    return received;
}

// Replaces the earlier list. The creator decides the kind's record type, and an entry for which it
// answers null is skipped, so m_rewards holds no null and getSortRewardData can dereference its
// items unchecked.
void SpecialEventBase::readRewardData(const VariantMap& map, const RewardCreator& create)
{
    m_rewards.clear();
    const VariantMap list = ServerResponse::getMap(map, "reward_data");
    for (const VariantMap* entry : placeListEntries(list)) {
        if (!entry)
            continue;
        if (SpecialEventRewardBase* reward = create(*entry))
            m_rewards.emplace_back(reward);
    }
}

void SpecialEventBase::updateNextReward(const UserSpecialEventRewardList& received, std::int32_t totalPoint)
{
    std::vector<std::int32_t> receivedIds;
    receivedIds.reserve(received.size());
    for (const engine::RefPtr<UserSpecialEventRewardBase>& reward : received)
        receivedIds.push_back(reward->getRewardId());
    // Puts m_rewards in point order before it is handed on. The flags set here follow
    // m_userRewards and not received; the base init fills m_userRewards from the same section that
    // readUserRewardData reads, so the two agree.
    getSortRewardData(false);
    m_nextReward = SpecialEventNextRewardBase::create(m_rewards, receivedIds, totalPoint);
}

// Works on m_rewards itself, so getRewardData shows the new order afterwards. With points 300, 100
// and 200, and the 100 received, the sort gives 100, 200, 300; with receivedLastFlg the answer is
// 200, 300, 100.
SpecialEventRewardList SpecialEventBase::getSortRewardData(bool receivedLastFlg)
{
    // Stable, so that equal points keep the answer's order on every screen.
    std::stable_sort(m_rewards.begin(), m_rewards.end(),
        [](const engine::RefPtr<SpecialEventRewardBase>& a, const engine::RefPtr<SpecialEventRewardBase>& b) {
            return a->getPoint() < b->getPoint();
        });
    for (const engine::RefPtr<SpecialEventRewardBase>& reward : m_rewards) {
        const bool received = std::any_of(m_userRewards.begin(), m_userRewards.end(),
            [&reward](const engine::RefPtr<UserSpecialEventRewardBase>& user) {
                return user->getRewardId() == reward->getRewardId();
            });
        reward->setPriority(!received);
        reward->setGetFlg(received);
    }
    if (receivedLastFlg) {
        std::stable_partition(m_rewards.begin(), m_rewards.end(),
            [](const engine::RefPtr<SpecialEventRewardBase>& reward) { return !reward->getGetFlg(); });
    }
    return m_rewards;
}

bool SpecialEventBase::isOpen() const
{
    // Both periods begin at m_startDate, so with an end on day 10 and a trade end on day 20 the
    // event still counts as open on day 15.
    return DateTime::checkDate(m_startDate, m_endDate) || DateTime::checkDate(m_startDate, m_tradeEndDate);
}

engine::Sprite* SpecialEventBase::getBgImg() const
{
    return packSprite("img/special_event/bg/", "special_event_bg_", m_bgImgId);
}

engine::Sprite* SpecialEventBase::getTopBannerImg() const
{
    return packSprite("img/special_event/top_banner/", "special_event_top_banner_", m_topBannerImgId);
}

engine::Sprite* SpecialEventBase::getBossBannerImg() const
{
    return packSprite("img/special_event/boss_banner/", "special_event_boss_banner_", m_bossBannerImgId);
}

engine::Sprite* SpecialEventBase::getBannerImg() const { return getBannerImg(m_bannerImgId); }

engine::Sprite* SpecialEventBase::getBannerImg(std::int32_t bannerImgId)
{
    if (bannerImgId == 0)
        return engine::Sprite::create();
    return packSprite("img/info/banner/", "info_banner_", bannerImgId);
}

std::string SpecialEventBase::getBannerImgPath() const
{
    // Takes the pack from another directory than getBannerImg does for the same id, and answers
    // the name without asking the cache for the frame.
    return registerPack("img/special_event/banner/", "special_event_banner_", m_bannerImgId).value_or("");
}
