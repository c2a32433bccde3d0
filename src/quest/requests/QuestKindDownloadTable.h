#pragma once

// What a quest kind's waiting room needs downloaded before a join: the
// guild's or the pair's data (and their battle data for the battle kinds),
// the regular event list, the running special event. The features that own
// these requests register their builders at start-up; a kind whose data has
// no builder yet downloads nothing for it.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <vector>

class ConnectBase;

class QuestKindDownloadTable final {
public:
    enum class Data : std::uint8_t { Guild, GuildBattle, Partner, PartnerBattle, EventList, SpecialEvent, Count };
    using Builder = std::function<ConnectBase*()>;

    // An empty builder clears the entry.
    static void setBuilder(Data data, Builder builder);
    // The new request (autoreleased, not sent); null when none is registered.
    static ConnectBase* create(Data data);
    // The data the kind needs, in download order, by the kind constants.
    static std::vector<Data> getKindData(std::uint8_t questKind);

private:
    QuestKindDownloadTable() = delete;
};
