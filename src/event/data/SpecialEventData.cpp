#include "event/data/SpecialEventData.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/ResourceManager.h"
#include "quest/data/SpecialEventQuestData.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>

namespace {

// One entry a kind; every other key of the answer is no event.
constexpr const char* kKindKeys[] = { "extra_data", "area_aggression_data", "raid_data", "difficulty_multi_data" };

bool isKindKey(const std::string& key)
{
    return std::any_of(std::begin(kKindKeys), std::end(kKindKeys), [&key](const char* kind) { return key == kind; });
}

std::uint32_t readId(const VariantMap& map, const char* key)
{
    const std::int32_t value = ServerResponse::getIVal(map, key, 0);
    return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}

std::int32_t readDate(const VariantMap& map, const char* key)
{
    return DateTime::toUnixTime(ServerResponse::getString(map, key, ""), DateTime::TimeDiff::Japan);
}

std::optional<SpecialEventData::Event> readEvent(const VariantMap& entry)
{
    const VariantMap* event = ServerResponse::findMap(entry, "event_data");
    if (!event)
        return std::nullopt;
    SpecialEventData::Event read;
    read.eventId = readId(*event, "special_event_id");
    const std::int32_t kind = ServerResponse::getIVal(*event, "quest_kind", 0);
    read.questKind = kind > 0 && kind <= 255 ? static_cast<std::uint8_t>(kind) : 0;
    read.name = ServerResponse::getString(*event, "name", "");
    read.mapImgId = readId(*event, "map_img_id");
    read.bannerImgId = readId(*event, "banner_img_id");
    read.startDate = readDate(*event, "start_date");
    read.endDate = readDate(*event, "end_date");
    read.tradeEndDate = readDate(*event, "trade_end_date");
    return read;
}

} // namespace

void SpecialEventData::setList(const VariantMap& map)
{
    store(map);
    for (const auto& [key, entry] : map) {
        if (!isKindKey(key))
            continue;
        const VariantMap fields = ServerResponse::getMap(entry);
        const std::optional<Event> event = readEvent(fields);
        const VariantMap* quests = ServerResponse::findMap(fields, "user_special_event_quest_data");
        // Without its quests the kind's tables keep what they hold.
        if (event && quests && SpecialEventQuestData::isSpecialEventKind(event->questKind))
            SpecialEventQuestData::writeQuestData(event->questKind, *quests);
    }
}

std::optional<SpecialEventData::Event> SpecialEventData::getOpenEventKindData() const
{
    for (const auto& [key, entry] : getMap()) {
        if (!isKindKey(key))
            continue;
        const std::optional<Event> event = readEvent(ServerResponse::getMap(entry));
        if (event
            && (DateTime::checkDate(event->startDate, event->endDate)
                || DateTime::checkDate(event->startDate, event->tradeEndDate)))
            return event;
    }
    return std::nullopt;
}

engine::Sprite* SpecialEventData::getBannerImg(std::uint32_t bannerImgId)
{
    if (bannerImgId == 0)
        return engine::Sprite::create();
    const std::string id = std::to_string(bannerImgId);
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer("img/info/banner/" + id + "/" + id))
        return nullptr;
    const std::string frame = "info_banner_" + id + ".png";
    if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}
