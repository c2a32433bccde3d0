#pragma once

// The equipment lesson's two items, as the lesson's start names them
// ("tutorial_equip_change"): the base and the material it is powered up
// with. A uid that is missing, no number or negative reads as 0, which no
// owned item carries, so the lesson finds no item for it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>

class TutorialEquipChangeModel final : public engine::Node {
public:
    static TutorialEquipChangeModel* create(const VariantMap& map);

    std::uint32_t getBaseEquipUid() const { return m_baseEquipUid; }
    std::uint32_t getMaterialEquipUid() const { return m_materialEquipUid; }

private:
    TutorialEquipChangeModel() = default;
    using engine::Node::init;
    bool init(const VariantMap& map);
    const char* getDumpKind() const override { return "TutorialEquipChangeModel"; }

    std::uint32_t m_baseEquipUid { 0 };
    std::uint32_t m_materialEquipUid { 0 };
};
