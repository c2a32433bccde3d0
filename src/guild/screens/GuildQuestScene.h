#pragma once

// The way into the guild quests or the guild battle quests: forming a new
// party (the quest list of the kind), or joining a party of the own guild
// (the room search of the guild's rooms), under the header "パーティ結成"
// with the guild coin counter (the guild point counter for the battle). Its
// back button leads to the member home (the guild battle's top, built from
// what is stored).
//
// Threads: main thread only.

#include "ui/PartyEntryLayer.h"

#include "engine/Layer.h"

#include <cstdint>

class MyScene;

class GuildQuestScene final : public engine::Layer {
public:
    using Tag = PartyEntryLayer::Tag;
    static constexpr Tag kPartyTag = PartyEntryLayer::kPartyTag;
    static constexpr Tag kEntryTag = PartyEntryLayer::kEntryTag;
    enum class Kind : std::uint8_t { Guild, GuildBattle };

    // Quest music, switched once the screen's transition ends; the scene is
    // named "GuildQuestScene" or "GuildBattleQuestScene".
    static MyScene* scene(Kind kind = Kind::Guild);
    static GuildQuestScene* create(Kind kind = Kind::Guild);

    void callbackReturn();
    void callbackPartyCreate();
    void callbackPartyEntry();
    engine::Node* getButton(Tag tag) const;
    std::uint8_t getQuestKind() const;

private:
    GuildQuestScene() = default;
    using engine::Layer::init;
    bool init(Kind kind);
    const char* getDumpKind() const override { return "GuildQuestScene"; }

    Kind m_kind { Kind::Guild };
    PartyEntryLayer* m_entry { nullptr };
    // One way out per screen: a second tap while the first change runs does nothing.
    bool m_left { false };
    // A search pushed and this screen not yet in front again.
    bool m_searching { false };
};
