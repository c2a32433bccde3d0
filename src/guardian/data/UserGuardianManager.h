#pragma once

// The player's guardians in the avatar's database table "user_guardian".
// Built so far: the writing of the server's guardian rows (insert or
// replace), which the common update of every answer ("appli_update_guardian")
// and the reward answers use. The table comes with the server's table SQL;
// rows are written by position, 41 columns in the table's order (see
// makeInsertStr), own_id and avatar_id being the manager's, not the row's.
//
// Texts go in as quoted literals through Database::escapeString, the JSON
// columns through json() (RapidJsonEx::makeJsonStr: a missing text is the
// empty literal), numbers as decimal integers read with the answer readers.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class UserGuardian;

class UserGuardianManager : public engine::Node {
public:
    static constexpr const char* kTableName = "user_guardian";

    using Node::init;
    bool init(std::uint32_t ownId, std::uint32_t avatarId);

    std::uint32_t getOwnId() const { return m_ownId; }
    void setOwnId(std::uint32_t ownId) { m_ownId = ownId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    void setAvatarId(std::uint32_t avatarId) { m_avatarId = avatarId; }
    const std::string& getTableName() const { return m_tableName; }
    void setTableName(const std::string& tableName) { m_tableName = tableName; }

    // Inserts or replaces every row of the map (its values are rows, its keys
    // are ignored) in one statement; a row whose "u_id" reads 0 is left out.
    // False when no row was left or the database refused the statement (the
    // table then stays as it was).
    bool setData(const VariantMap& map);
    bool addSetData(const VariantMap& map) { return setData(map); }
    // Empties the table and fills it with the rows of the map in one
    // transaction: emptied and filled apart, a refused insert would lose
    // every guardian. False (the table as it was) when refused.
    bool replaceAllData(const VariantMap& map);

    // The avatar's main guardian (main_flg 1), autoreleased; null when it
    // has none or the table cannot be read.
    UserGuardian* getMainData();

    // "(" + the 41 values of the row + ")"; empty when its "u_id" reads 0.
    std::string makeInsertStr(const VariantMap& row) const;

protected:
    UserGuardianManager() = default;

private:
    std::string makeValues(const VariantMap& map) const;

    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::string m_tableName { kTableName };
};
