#pragma once

// The quests of the special events: no class of their own, a plain
// BaseQuestData over the tables of the event kind asked for, with the
// event-kind value maps and the last difficulty and area chosen.
//
// Threads: main thread only.

#include "quest/data/BaseQuestData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class SpecialEventQuestData final {
public:
    static constexpr const char* kLastDifficultyFile = "QSELDDa.plist";

    static bool isSpecialEventKind(std::uint8_t questKind);
    // Empty for a kind without such a table.
    static std::string getKindQuestTableName(std::uint8_t questKind);
    static std::string getKindStageTableName(std::uint8_t questKind);
    static std::string getKindAreaTableName(std::uint8_t questKind);
    static std::string getQuestKindFile(std::uint8_t questKind);
    static BaseQuestData* getQuestKindToQuestData(std::uint8_t questKind);

    // The download into the kind's tables; 0 when it was not stored.
    static int writeQuestData(std::uint8_t questKind, const VariantMap& answer);
    // The kind's whole value map; empty for a kind without one.
    static VariantMap readQuestData(std::uint8_t questKind);

    static std::uint8_t getLastSelectDifficulty();
    static void lastSelectDifficulty(std::uint8_t difficulty);
    // "QSELDDa<event id>.plist".
    static std::string lastAreaFile(std::uint32_t eventId);
    static void writeLastAreaView(std::uint32_t eventId, std::uint32_t areaId);

    // The special event running now, as the event feature knows it.
    struct OpenEvent {
        std::uint32_t eventId = 0;
        std::uint8_t questKind = 0;
    };
    // Installed by the event feature; without it no event is running.
    static void setOpenEventSource(std::function<std::optional<OpenEvent>()> source);
    // None while no event runs or no source is installed.
    static std::optional<OpenEvent> getOpenEvent();
    // The area to open an area-aggression event's map on: the avatar's
    // stored area of that event, else the newest one; empty (area 0) when
    // no such event runs. The world id stays 0.
    static AreaModel getLastAreaViewData();

private:
    SpecialEventQuestData() = delete;
};
