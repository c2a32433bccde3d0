#pragma once

// What the group quests' "パーティ結成" screens show under their header: the
// white strip with the pink hint just below the header, and the two big
// buttons, one forming a new party, one joining a party of the group. A
// node of no size at the origin; the screen gives the frame around it.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <functional>
#include <string>

class PartyEntryLayer final : public engine::Node {
public:
    static constexpr const char* kPartyImage = "Parts/Quest/GuildQuestButtonParty.png";
    static constexpr const char* kEntryImage = "Parts/Quest/QuestButtonParticipation.png";
    enum Tag : int { kPartyTag = 1, kEntryTag = 2 };

    // `headerBottom`: the world height of the header's lower edge.
    static PartyEntryLayer* create(
        const std::string& hint, float headerBottom, std::function<void()> partyCreate, std::function<void()> partyEntry);

    engine::Node* getButton(Tag tag) const;

private:
    PartyEntryLayer() = default;
    using engine::Node::init;
    bool init(
        const std::string& hint, float headerBottom, std::function<void()> partyCreate, std::function<void()> partyEntry);
    const char* getDumpKind() const override { return "PartyEntryLayer"; }

    engine::Node* m_menu { nullptr };
};
