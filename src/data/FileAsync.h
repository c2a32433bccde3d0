#pragma once

// The facade through which the data classes reach the value-map store
// (data/ValueMapStore.h): an engine node, one instance, created on first use
// and destroyed by delInstance. Its operations are synchronous, keep no
// records of their own and answer what happened.
//
// Threads: as the store's.

#include "core/Variant.h"

#include "engine/Node.h"

#include <string>

class FileAsync final : public engine::Node {
public:
    static FileAsync* getInstance();
    static void delInstance();

    // Stores the map under the name; true when it was stored (false, for
    // instance, for a database-backed name before simple_table exists).
    bool writeValueMap(const std::string& name, const VariantMap& map, bool inSysFiles);
    // The stored map; empty when nothing is stored.
    VariantMap readValueMap(const std::string& name, bool inSysFiles);
    bool fileExists(const std::string& name, bool inSysFiles);
    // Deletes the record when one is stored; true when none is left.
    bool dropFile(const std::string& name, bool inSysFiles);

protected:
    const char* getDumpKind() const override { return "FileAsync"; }

private:
    FileAsync() = default;
    ~FileAsync() override = default;

    static FileAsync* _instance;
};
