#pragma once

// The way into the partner quests: forming a new party for a partner quest
// (the quest list), or joining the party of the pair's room (the room
// search of the pair's group), under the header "パーティ結成" with the
// partner coin counter. Its back button leads to the partner home.
//
// Threads: main thread only.

#include "engine/Layer.h"

class MyScene;

class PartnerQuestScene final : public engine::Layer {
public:
    static constexpr const char* kPartyImage = "Parts/Quest/GuildQuestButtonParty.png";
    static constexpr const char* kEntryImage = "Parts/Quest/QuestButtonParticipation.png";
    enum Tag : int { kPartyTag = 1, kEntryTag = 2 };

    // Quest music, switched once the screen's transition ends.
    static MyScene* scene();
    static PartnerQuestScene* create();
    bool init() override;

    void callbackReturn();
    void callbackPartyCreate();
    void callbackPartyEntry();
    engine::Node* getButton(Tag tag) const;

private:
    PartnerQuestScene() = default;
    const char* getDumpKind() const override { return "PartnerQuestScene"; }
    engine::Node* m_menu { nullptr };
};
