/*
 * Keeps the event lists of one avatar in memory and those of all avatars in one stored file, keyed
 * by avatar id. writeEventListData updates both, while readEventListData only returns the stored
 * map, so the caller passes it to setEventListData to fill the lists. The lists contain closed
 * events too; the two limit getters filter by date at each call.
 */
#include "quest/data/EventListData.h"

#include "quest/data/BaseQuestData.h"

#include "core/DateTime.h"
#include "core/File.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<EventListData>& instance()
{
    static std::unique_ptr<EventListData> data;
    return data;
}

std::uint32_t u32(const VariantMap& map, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0));
}

std::vector<EventListModel> openNow(const std::vector<EventListModel>& list)
{
    std::vector<EventListModel> open;
    for (const EventListModel& model : list) {
        // Equal dates mean no time limit, so an event with both dates left blank is always listed.
        if (model.startDate == model.endDate || DateTime::checkDate(model.startDate, model.endDate))
            open.push_back(model);
    }
    return open;
}

} // namespace

EventListData* EventListData::getInstance()
{
    std::unique_ptr<EventListData>& data = instance();
    if (!data)
        data.reset(new EventListData());
    return data.get();
}

// Pointers from getInstance are invalid afterwards, and the next getInstance starts with empty
// lists.
void EventListData::delInstance()
{
    instance().reset();
}

void EventListData::writeEventListData(std::uint32_t avatarId, const VariantMap& map)
{
    FileAsync* store = FileAsync::getInstance();
    // The whole file is read first so that the entries of other avatars survive the write.
    VariantMap stored = store->readValueMap(kFile, true);
    stored[std::to_string(avatarId)] = map;
    setEventListData(map);
    store->writeValueMap(kFile, stored, true);
}

VariantMap EventListData::readEventListData(std::uint32_t avatarId)
{
    return ServerResponse::getMap(FileAsync::getInstance()->readValueMap(kFile, true), std::to_string(avatarId));
}

EventListModel EventListData::readModel(const VariantMap& map)
{
    EventListModel model;
    model.stageId = u32(map, "stage_id");
    model.sortId = u32(map, "sort_id");
    model.bannerImgId = u32(map, "banner_img_id");
    model.kind = static_cast<std::uint8_t>(ServerResponse::getIVal(map, "kind", 0));
    model.name = ServerResponse::getString(map, "name", "");
    // The texts are read as Japan time, so the period does not depend on the device's time zone.
    model.startDate = DateTime::toUnixTime(ServerResponse::getString(map, "start_date", ""), DateTime::TimeDiff::Japan);
    model.endDate = DateTime::toUnixTime(ServerResponse::getString(map, "end_date", ""), DateTime::TimeDiff::Japan);
    model.week = static_cast<std::uint8_t>(ServerResponse::getIVal(map, "week", 0));
    return model;
}

void EventListData::setEventListData(const VariantMap& map)
{
    m_period.clear();
    m_week.clear();
    const Define define = DefineUtil::getDefine();
    for (const auto& [key, value] : map) {
        if (!value.isMap())
            continue;
        const EventListModel model = readModel(value.getMap());
        // Constants still 0 (no define download yet) list nothing.
        if (define.DEF_EVENT_KIND_PERIOD != 0 && model.kind == define.DEF_EVENT_KIND_PERIOD)
            m_period.push_back(model);
        else if (define.DEF_EVENT_KIND_WEEK != 0 && model.kind == define.DEF_EVENT_KIND_WEEK)
            m_week.push_back(model);
    }
    // Highest sortId first: 30, 20, 10. std::sort leaves the order of equal ids open.
    const auto bySortDesc = [](const EventListModel& a, const EventListModel& b) { return a.sortId > b.sortId; };
    std::sort(m_period.begin(), m_period.end(), bySortDesc);
    std::sort(m_week.begin(), m_week.end(), bySortDesc);
}

// Searches regardless of dates, period events first, so those win if a stage is in both lists. An
// unknown stage gives a default model, not an error.
EventListModel EventListData::getEventData(std::uint32_t stageId) const
{
    for (const auto* list : { &m_period, &m_week }) {
        const auto found = std::find_if(
            list->begin(), list->end(), [stageId](const EventListModel& model) { return model.stageId == stageId; });
        if (found != list->end())
            return *found;
    }
    return EventListModel {};
}

std::vector<EventListModel> EventListData::getPeriodEventLimitList() const
{
    return openNow(m_period);
}

std::vector<EventListModel> EventListData::getWeekEventLimitList() const
{
    return openNow(m_week);
}

// Tries the sprite frame, then the single image file, then settles for an empty sprite so the
// caller still gets a node. Id 12 looks up "img/regular_event/banner/12/12" with the frame
// "regular_event_banner_12.png".
engine::Sprite* EventListData::getEventBannerImg(std::uint32_t bannerImgId)
{
    const std::string id = std::to_string(bannerImgId);
    const std::string path = "img/regular_event/banner/" + id + "/" + id;
    if (engine::Sprite* sprite = BaseQuestData::getServerFrameSprite(path, "regular_event_banner_" + id + ".png"))
        return sprite;
    if (engine::Sprite* sprite = File::readImageSprite(path + ".png"))
        return sprite;
    return engine::Sprite::create();
}
