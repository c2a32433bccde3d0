#pragma once

// The awakenings of an equipment item: `AwakeningBase` one awakening (id,
// name, detail and the four stat bonuses it grants), `AwakeningBaseManager`
// the item's list of them in the order of the numbers they arrived under
// ("awakening_data" {"1": {...}, "2": {...}}).
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

class AwakeningBase : public engine::Node {
public:
    static AwakeningBase* create(const VariantMap& data);
    using engine::Node::init;
    // Reads "awakening_id" and, when it is not 0, the other fields.
    virtual bool init(const VariantMap& data);
    // The fields under the keys they are read from, numbers as decimal texts.
    virtual VariantMap asValueMap() const;
    virtual std::uint32_t getAwakeningId() const { return m_awakeningId; }
    virtual const std::string& getAwakeningName() const { return m_name; }
    virtual const std::string& getDetail() const { return m_detail; }
    virtual std::int32_t getAtkAdd() const { return m_atkAdd; }
    virtual std::int32_t getDefAdd() const { return m_defAdd; }
    virtual std::int32_t getHpAdd() const { return m_hpAdd; }
    virtual std::int32_t getSpAdd() const { return m_spAdd; }

protected:
    AwakeningBase() = default;

private:
    std::uint32_t m_awakeningId { 0 };
    std::string m_name;
    std::string m_detail;
    std::int32_t m_atkAdd { 0 };
    std::int32_t m_defAdd { 0 };
    std::int32_t m_hpAdd { 0 };
    std::int32_t m_spAdd { 0 };
};

class AwakeningBaseManager : public engine::Node {
public:
    using List = engine::RefPtrList<AwakeningBase>;

    static AwakeningBaseManager* create(const VariantMap& data);
    using engine::Node::init;
    // Each entry's key is read as a number (leading digits, 0 when none) and
    // cut to its low 8 bits; entries sort by it, a later one of the same
    // number replaces an earlier, an entry whose id is 0 is dropped.
    virtual bool init(const VariantMap& data);
    // The list under "1", "2", ... in order.
    virtual VariantMap asValueMap() const;
    // A copy of the list.
    virtual List getAwakening() const { return m_list; }

protected:
    AwakeningBaseManager() = default;

private:
    List m_list;
};
