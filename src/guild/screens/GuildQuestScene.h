#pragma once

// The way into the guild quests or the guild battle quests
// (`GroupQuestEntryLayer`): a new party, or a party of the own guild's rooms,
// under the header "パーティ結成" with the guild coin counter (the guild point
// counter for the battle). Its back button leads to the member home (the
// guild battle's top, built from what is stored).
//
// Threads: main thread only.

#include "quest/screens/GroupQuestEntryLayer.h"

#include <cstdint>

class MyScene;

class GuildQuestScene final : public GroupQuestEntryLayer {
public:
    enum class Kind : std::uint8_t { Guild, GuildBattle };

    // The scene is named "GuildQuestScene" or "GuildBattleQuestScene".
    static MyScene* scene(Kind kind = Kind::Guild);
    static GuildQuestScene* create(Kind kind = Kind::Guild);

private:
    GuildQuestScene() = default;
    using engine::Layer::init;
    bool init(Kind kind);
    const char* getDumpKind() const override { return "GuildQuestScene"; }

    std::uint8_t questKind() const override;
    MyScene* homeScene() const override;
    void writeEntrySceneType() const override;
    std::uint32_t groupId() const override;

    Kind m_kind { Kind::Guild };
};
