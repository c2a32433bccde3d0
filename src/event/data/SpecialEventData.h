#pragma once

// So far the least of the running special events: the login's
// "special_event_data" as the server sent it, replaced whole by setList,
// which also stores each event's quests in its kind's tables; the event open
// now and its banner are read from it. The event feature's records replace
// it.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Sprite;
}

class SpecialEventData final : public AnswerMapStore<SpecialEventData> {
public:
    static constexpr const char* kAnswerKey = "special_event_data";

    // What the screens read of one event, from its "event_data".
    struct Event {
        std::uint32_t eventId { 0 };
        std::uint8_t questKind { 0 };
        std::string name;
        std::uint32_t mapImgId { 0 };
        std::uint32_t bannerImgId { 0 };
        std::int32_t startDate { 0 };
        std::int32_t endDate { 0 };
        std::int32_t tradeEndDate { 0 };
    };

    void setList(const VariantMap& map);
    // The section goes through setList, so the events' quest tables are
    // written on every path that receives it.
    static bool writeAnswer(const VariantMap& answer)
    {
        return writeAnswerMap(answer, kAnswerKey, [](const VariantMap& map) { getInstance()->setList(map); });
    }
    const VariantMap& getList() const { return getMap(); }
    // The first event of the list (by its kind's key) whose period, or whose
    // trade period, holds now; none when no event is open.
    std::optional<Event> getOpenEventKindData() const;
    // The banner of "img/info/banner/<id>/<id>": an empty sprite for id 0,
    // none when its pack or frame is missing.
    static engine::Sprite* getBannerImg(std::uint32_t bannerImgId);

private:
    friend class AnswerMapStore<SpecialEventData>;
    SpecialEventData() = default;
};
