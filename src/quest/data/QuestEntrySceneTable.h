#pragma once

// The screens a quest can be started from, which the return after a battle
// rebuilds (BaseQuestData::getEntrySceneData). Their features (the quest
// list and stage maps, guild, partner, special events) fill the table in at
// start-up; an empty entry builds nothing.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

namespace engine {
class Scene;
}

class QuestEntrySceneTable final {
public:
    enum class Screen : std::uint8_t {
        QuestSelect,
        QuestSelectReadReward, // the quest list that first plays the stored rewards
        StageSelect,
        StageSelectSpecialEvent,
        GuildQuest,
        GuildBattleQuest,
        PartnerQuest,
        PartnerBattleQuest,
        SpecialEventQuest,
    };

    // What the screen is rebuilt with; fields a screen does not take stay 0.
    struct Arguments {
        std::uint8_t questKind { 0 };
        std::uint32_t stageId { 0 };
        std::uint8_t difficulty { 0 };
        std::uint8_t situation { 0 };
        // The world of the main map, the event of a special-event map.
        std::uint32_t worldId { 0 };
        std::uint32_t areaId { 0 };
        bool flag { false };
    };
    using Builder = std::function<engine::Scene*(const Arguments&)>;

    // An empty builder clears the entry.
    static void setBuilder(Screen screen, Builder builder);
    // The new screen, autoreleased; null when the entry is empty.
    static engine::Scene* create(Screen screen, const Arguments& arguments);

private:
    QuestEntrySceneTable() = delete;
};
