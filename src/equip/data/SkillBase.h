#pragma once

// The common part of a skill record: id, attribute, name and detail text, as
// the equipment data carries it under "skill_data".
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>
#include <string>

class SkillBase : public engine::Ref {
public:
    // Null when memory is short.
    static SkillBase* create(const VariantMap& data);
    // Reads "skill_id" and, when it is not 0, "name", "detail" and "attr_id";
    // missing keys read 0 and empty.
    virtual bool init(const VariantMap& data);
    // The fields under the keys they are read from.
    virtual VariantMap asValueMap() const;
    virtual const std::string& getSkillName() const { return m_name; }
    virtual const std::string& getDetail() const { return m_detail; }
    virtual std::uint32_t getSkillId() const { return m_skillId; }
    virtual std::uint8_t getAttrId() const { return m_attrId; }

protected:
    SkillBase() = default;

private:
    std::uint32_t m_skillId { 0 };
    std::uint8_t m_attrId { 0 };
    std::string m_name;
    std::string m_detail;
};
