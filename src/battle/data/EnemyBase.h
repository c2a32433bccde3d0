#pragma once

// The master record of one enemy: what it is and how it is drawn. Read by
// the battle's enemies and by the story player that shows enemies in
// scripts. Every field reads 0 when its key is missing.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>

class EnemyBase : public virtual engine::Node {
public:
    // The node's init, then the nine keys; false when the node fails.
    virtual bool init(const VariantMap& record);
    using engine::Node::init;

    virtual std::uint32_t getEnemyId() const { return m_enemyId; }
    virtual std::uint8_t getAnimType() const { return m_animType; }
    virtual std::uint32_t getReferenceId() const { return m_referenceId; }
    virtual std::uint32_t getImgId() const { return m_imgId; }
    virtual std::uint8_t getAttrId() const { return m_attrId; }
    virtual std::uint8_t getTypeId() const { return m_typeId; }
    virtual std::uint8_t getSizeId() const { return m_sizeId; }
    virtual std::uint8_t getKind() const { return m_kind; }
    virtual std::uint8_t getMotionId() const { return m_motionId; }

protected:
    EnemyBase() = default;

private:
    std::uint32_t m_enemyId { 0 };
    std::uint8_t m_animType { 0 };
    std::uint32_t m_referenceId { 0 };
    std::uint32_t m_imgId { 0 };
    std::uint8_t m_attrId { 0 };
    std::uint8_t m_typeId { 0 };
    std::uint8_t m_sizeId { 0 };
    std::uint8_t m_kind { 0 };
    std::uint8_t m_motionId { 0 };
};
