#pragma once

// An in-memory index of guardian master records by master id, for the
// evolved forms a screen downloads. Every record it indexes is its child,
// which keeps it alive; a replaced or dropped entry stays a child until the
// manager goes.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstddef>
#include <cstdint>
#include <map>

class BaseGuardian;

class BaseGuardianManager final : public engine::Node {
public:
    // An empty index, initialised and autoreleased.
    static BaseGuardianManager* create();

    // Indexes the record under its current master id (null is ignored).
    void addData(BaseGuardian* guardian);
    // A new record filled from the master-record map.
    void addData(const VariantMap& map);
    // Forgets the index, then indexes a record for every master-record map
    // among the values.
    void setData(const VariantMap& map);
    // Null when no record has that id.
    BaseGuardian* getData(std::uint32_t guardianId) const;
    std::size_t getSize() const { return m_index.size(); }

private:
    BaseGuardianManager() = default;
    const char* getDumpKind() const override { return "BaseGuardianManager"; }

    std::map<std::uint32_t, BaseGuardian*> m_index;
};
