#pragma once

// The regular events: recurring quest stages open for a period
// (DEF_EVENT_KIND_PERIOD) or on days of the week (DEF_EVENT_KIND_WEEK). The
// server's "regular_event_stage" map is kept per avatar in "ELDa.plist"
// (other avatars' entries stay) and split into the two lists, each sorted
// by sort id, highest first; an entry of another kind, or one that is no
// map, is stored but never listed.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

struct EventListModel {
    std::uint32_t stageId { 0 };
    std::uint32_t sortId { 0 };
    std::uint32_t bannerImgId { 0 };
    std::uint8_t kind { 0 };
    std::string name;
    std::int32_t startDate { 0 };
    std::int32_t endDate { 0 };
    std::uint8_t week { 0 };
};

class EventListData final {
public:
    static constexpr const char* kFile = "ELDa.plist";

    static EventListData* getInstance();
    static void delInstance();

    // Stores the avatar's map and rebuilds both lists from it.
    void writeEventListData(std::uint32_t avatarId, const VariantMap& map);
    // The avatar's stored map; empty without one.
    static VariantMap readEventListData(std::uint32_t avatarId);
    void setEventListData(const VariantMap& map);
    static EventListModel readModel(const VariantMap& map);

    // The first model of the stage, period list first; an empty model without one.
    EventListModel getEventData(std::uint32_t stageId) const;
    // The events open now: those without a period (start equals end) and
    // those whose period holds by the server clock, in list order.
    std::vector<EventListModel> getPeriodEventLimitList() const;
    std::vector<EventListModel> getWeekEventLimitList() const;
    const std::vector<EventListModel>& getPeriodEventList() const { return m_period; }
    const std::vector<EventListModel>& getWeekEventList() const { return m_week; }

    // The banner from its downloaded sheet, else its file, else an empty sprite.
    static engine::Sprite* getEventBannerImg(std::uint32_t bannerImgId);

    EventListData(const EventListData&) = delete;
    EventListData& operator=(const EventListData&) = delete;

private:
    EventListData() = default;

    std::vector<EventListModel> m_period;
    std::vector<EventListModel> m_week;
};
