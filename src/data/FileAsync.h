#pragma once

// The facade through which the data classes reach the value-map store: an
// engine node, one instance, created on first use and destroyed by
// delInstance. Its operations are synchronous and it keeps no records of its
// own; see data/ValueMapStore.h for where each name is stored.
//
// Mended against the original (which always answered true):
// - writeValueMap answers whether the map was stored. A record that cannot
//   be written (a database-backed name before the first table
//   synchronisation has created simple_table, a file that cannot be
//   written) is no longer lost silently; callers that ignore the answer are
//   unchanged, and CompelDLVesionData::setCompelDLVersion, which passes
//   the store's result on, now passes the real one.
// - dropFile answers true when nothing is stored (there is nothing to do
//   then) and otherwise whether the record is gone.
//
// Threads: main thread (the database-backed names); the file-backed names
// are guarded by the store's file lock.

#include "core/Variant.h"

#include "engine/Node.h"

#include <string>

class FileAsync final : public engine::Node {
public:
    static FileAsync* getInstance();
    static void delInstance();

    // Stores the map under the name; true when it was stored.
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
