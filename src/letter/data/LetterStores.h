#pragma once

// What the letter stores share: the stored map of a name, and the reading of
// a stored letter's common fields.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "letter/data/LetterData.h"

#include "engine/Node.h"

#include <cstdint>
#include <optional>
#include <string>

namespace letterstore {

bool write(const char* name, const VariantMap& map);
VariantMap read(const char* name);
// The entry key's decimal value; none for a key that is no number.
std::optional<std::int64_t> keyValue(const std::string& key);
// Title, restored script, stationery and date of a stored letter entry.
LetterPlayData readPlayData(const VariantMap& entry);

} // namespace letterstore

// A store of one stored map (Self::kFile), decoded by Self::getData(map)
// into List once, when the store is created.
template <typename Self, typename List>
class LetterStore : public engine::Node {
public:
    // Replaces the stored map whole; false when it was not stored.
    static bool writeData(const VariantMap& map) { return letterstore::write(Self::kFile, map); }
    // Empty when nothing is stored.
    static VariantMap readData() { return letterstore::read(Self::kFile); }
    // The stored map read again.
    static List getData() { return Self::getData(readData()); }
    // What was read at creation; later writes do not reach it.
    const List& getList() const { return m_list; }

protected:
    LetterStore() = default;
    bool init() override
    {
        if (!engine::Node::init())
            return false;
        m_list = Self::getData(readData());
        return true;
    }

    List m_list;
};
