#pragma once

// The way into the partner quests or the partner battle quests
// (`GroupQuestEntryLayer`): a new party, or the party of the pair's room,
// under the header "パーティ結成" with the partner coin counter (the partner
// point counter for the battle). Its back button leads to the partner home
// (the partner battle's hub, built from what is stored).
//
// Threads: main thread only.

#include "quest/screens/GroupQuestEntryLayer.h"

#include <cstdint>

class MyScene;

class PartnerQuestScene final : public GroupQuestEntryLayer {
public:
    enum class Kind : std::uint8_t { Partner, PartnerBattle };

    // The battle's entry names its scene "PartnerBattleQuestScene"; the
    // partner quests' scene keeps no name.
    static MyScene* scene(Kind kind = Kind::Partner);
    static PartnerQuestScene* create(Kind kind = Kind::Partner);

private:
    PartnerQuestScene() = default;
    using engine::Layer::init;
    bool init(Kind kind);
    const char* getDumpKind() const override { return "PartnerQuestScene"; }

    std::uint8_t questKind() const override;
    MyScene* homeScene() const override;
    void writeEntrySceneType() const override;
    std::uint32_t groupId() const override;

    Kind m_kind { Kind::Partner };
};
