#pragma once

// One member that the waiting room adds to the party beside the players of
// its room: a computer-controlled companion (with its NPC id and flag) or
// the player's partner (NPC id and flag 0).
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>

class QuestAvatarData final : public engine::Node {
public:
    static QuestAvatarData* create(
        std::uint32_t ownId, std::uint32_t avatarId, std::uint32_t npcId, std::uint8_t npcFlg);

    std::uint32_t getOwnId() const { return m_ownId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    std::uint32_t getNpcId() const { return m_npcId; }
    std::uint8_t getNpcFlg() const { return m_npcFlg; }

protected:
    const char* getDumpKind() const override { return "QuestAvatarData"; }

private:
    QuestAvatarData() = default;
    using engine::Node::init;
    bool init(std::uint32_t ownId, std::uint32_t avatarId, std::uint32_t npcId, std::uint8_t npcFlg);

    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::uint32_t m_npcId { 0 };
    std::uint8_t m_npcFlg { 0 };
};
