#pragma once

// The record of an equipment ability: its id, name and detail text, as the
// equipment data carries it under "ability_data".
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class AbilityBase : public engine::Node {
public:
    static AbilityBase* create(const VariantMap& data);
    using engine::Node::init;
    // Reads "ability_id" and, when it is not 0, "name" and "detail"; missing
    // keys read 0 and empty.
    virtual bool init(const VariantMap& data);
    // The fields under the keys they are read from, the id as decimal text.
    virtual VariantMap asValueMap() const;
    virtual std::uint32_t getAbilityId() const { return m_abilityId; }
    virtual const std::string& getAbilityName() const { return m_name; }
    virtual const std::string& getDetail() const { return m_detail; }

protected:
    AbilityBase() = default;

private:
    std::uint32_t m_abilityId { 0 };
    std::string m_name;
    std::string m_detail;
};
