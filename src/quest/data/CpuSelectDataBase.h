#pragma once

// One computer-controlled companion candidate of the waiting room, read from
// a record of the stored candidate maps (CpuSelectData). It owns its
// appearance as a child node.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class AvatarAppear;

class CpuSelectDataBase : public engine::Node {
public:
    // Null only when the node cannot be made.
    static CpuSelectDataBase* create(const VariantMap& record);

    virtual std::uint32_t getOwnId() const { return m_ownId; }
    virtual std::uint32_t getAvatarId() const { return m_avatarId; }
    virtual std::uint32_t getNpcId() const { return m_npcId; }
    virtual std::uint8_t getQuestKind() const { return m_questKind; }
    // One of DEF_QUEST_CPU_ICON_KIND_*.
    virtual std::uint8_t getCpuIconKind() const { return m_cpuIconKind; }
    virtual std::uint16_t getRank() const { return m_rank; }
    virtual std::uint32_t getAtk() const { return m_atk; }
    virtual std::uint32_t getDef() const { return m_def; }
    virtual std::uint8_t getEquipKind() const { return m_equipKind; }
    // Null when the record has no "appear_data" map.
    virtual AvatarAppear* getAvatarAppear() const { return m_avatarAppear; }
    virtual std::uint8_t getNpcFlg() const { return m_npcFlg; }
    // The companion's name (the node's own name stays unused).
    const std::string& getName() const { return m_displayName; }

protected:
    CpuSelectDataBase() = default;
    using engine::Node::init;
    virtual bool init(const VariantMap& record);
    const char* getDumpKind() const override { return "CpuSelectDataBase"; }

private:
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::uint32_t m_npcId { 0 };
    std::uint8_t m_questKind { 0 };
    std::uint8_t m_cpuIconKind { 0 };
    std::string m_displayName;
    std::uint16_t m_rank { 0 };
    std::uint32_t m_atk { 0 };
    std::uint32_t m_def { 0 };
    std::uint8_t m_equipKind { 0 };
    AvatarAppear* m_avatarAppear { nullptr };
    std::uint8_t m_npcFlg { 0 };
};
