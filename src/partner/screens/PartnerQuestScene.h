#pragma once

// The way into the partner quests or the partner battle quests: forming a
// new party (the quest list of the kind), or joining the party of the
// pair's room (the room search of the pair's group), under the header
// "パーティ結成" with the partner coin counter (the partner point counter for
// the battle). Its back button leads to the partner home (the partner
// battle's hub, built from what is stored).
//
// Threads: main thread only.

#include "ui/PartyEntryLayer.h"

#include "engine/Layer.h"

#include <cstdint>

class MyScene;

class PartnerQuestScene final : public engine::Layer {
public:
    using Tag = PartyEntryLayer::Tag;
    static constexpr Tag kPartyTag = PartyEntryLayer::kPartyTag;
    static constexpr Tag kEntryTag = PartyEntryLayer::kEntryTag;
    enum class Kind : std::uint8_t { Partner, PartnerBattle };

    // Quest music, switched once the screen's transition ends.
    static MyScene* scene(Kind kind = Kind::Partner);
    static PartnerQuestScene* create(Kind kind = Kind::Partner);

    void callbackReturn();
    void callbackPartyCreate();
    void callbackPartyEntry();
    engine::Node* getButton(Tag tag) const;

private:
    PartnerQuestScene() = default;
    using engine::Layer::init;
    bool init(Kind kind);
    std::uint8_t questKind() const;
    const char* getDumpKind() const override { return "PartnerQuestScene"; }
    PartyEntryLayer* m_entry { nullptr };
    Kind m_kind { Kind::Partner };
    bool m_left { false };
    bool m_searching { false };
};
