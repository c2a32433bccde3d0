#pragma once

// The player's guardians in the avatar's database table "user_guardian":
// the only code that writes and reads it. The table comes with the server's
// table SQL; rows are written by position, 41 columns in the table's order (see
// makeInsertStr), own_id and avatar_id being the manager's, not the row's.
//
// Texts go in as quoted literals through Database::escapeString, the JSON
// columns through json() (RapidJsonEx::makeJsonStr: a missing text is the
// empty literal, and so is one that is not JSON when the database refused the
// statement), numbers as decimal integers read with the answer readers.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RetainStack;
class UserGuardian;

class UserGuardianManager : public engine::Node {
public:
    static constexpr const char* kTableName = "user_guardian";
    using Rows = std::vector<VariantMap>;

    using Node::init;
    bool init(std::uint32_t ownId, std::uint32_t avatarId);
    // Empties the query cache when the flag is set, so that a screen shown
    // again re-reads the table.
    void onEnter() override;

    std::uint32_t getOwnId() const { return m_ownId; }
    void setOwnId(std::uint32_t ownId) { m_ownId = ownId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    void setAvatarId(std::uint32_t avatarId) { m_avatarId = avatarId; }
    const std::string& getTableName() const { return m_tableName; }
    void setTableName(const std::string& tableName) { m_tableName = tableName; }
    bool getEnterChacheDelFlg() const { return m_enterCacheDelFlg; }
    void setEnterChacheDelFlg(bool flag) { m_enterCacheDelFlg = flag; }

    // Inserts or replaces every row of the map (its values are rows, its keys
    // are ignored) in one statement; a row whose "u_id" reads 0 is left out.
    // False when no row was left or the database refused the statement (the
    // table then stays as it was). Empties the query cache.
    bool setData(const VariantMap& map);
    bool addSetData(const VariantMap& map) { return setData(map); }
    // Deletes the avatar's rows and writes the map's in one transaction:
    // deleted and written apart, a refused insert would lose every guardian.
    // False (the table as it was) when refused, and when the map holds
    // entries of which none is a row: a broken list never empties the table
    // (an empty map does: the avatar owns none).
    bool replaceAllData(const VariantMap& map);
    // Deletes the rows whose unique ids are the map's values; an empty map
    // deletes nothing.
    bool removeData(const VariantMap& map);
    bool releaseUserGuardianAll();

    // The avatar's rows matching the condition, in the order, at most limit
    // (each part left out when empty). With retain on, the rows come from the
    // query cache while it lasts, and a record once handed out is handed out
    // again unchanged until retainStackAllPop or the manager's end, which let
    // it go; with retain off it lasts the frame. A screen that keeps one past
    // the call holds an engine::RefPtr to it, or keeps its uid and reads it
    // again when its newest state matters.
    std::vector<UserGuardian*> getVector(
        const std::string& where, const std::string& order, const std::string& limit, bool retain);
    UserGuardian* getData(std::uint32_t uid, bool retain);
    UserGuardian* getMainData();
    std::uint32_t getMainUid();
    // In the retained records only: the answer that changed the main
    // guardian rewrites the rows. The guardian chosen before (the table's
    // main or an earlier call's) loses the flag.
    void setMain(std::uint32_t uid);
    std::map<std::uint32_t, UserGuardian*> getAllData();
    UserGuardian* getRandomGuardian(const std::vector<std::uint32_t>& excludedUids);
    UserGuardian* getRandomGuardianPresentFirst(const std::vector<std::uint32_t>& excludedUids);
    // A screen's list, sorted and filtered by its stored sort setting.
    std::vector<UserGuardian*> getDataVectorWithSettingFile(
        const std::string& file, const std::string& where, const std::string& limit, bool retain);
    // The same list as rows of "u_id" and the extra columns named (a comma
    // list, may be empty), read fresh and building no record: a list of
    // thousands builds the records of the rows it shows alone.
    Rows getKeysWithSettingFile(
        const std::string& file, const std::string& where, const std::string& limit, const std::string& columns);
    // The kept records of the ids, in their order, those without one built
    // from a single read of their rows; null where the table holds no row.
    std::vector<UserGuardian*> getRetainedData(const std::vector<std::uint32_t>& uids);
    // The record kept for the id; null when none is (nothing is read).
    UserGuardian* getKeptData(std::uint32_t uid) const;
    static std::string getNowSortTypeName(const std::string& file);
    std::uint32_t getSize();
    // The tribes among the avatar's guardians, each once, in tribe order.
    std::vector<std::int8_t> getTribeIds();

    // "sort": bits 0-7 the key (1 obtained, 2 rarity, 3 level, 4 attack,
    // 5 hit points, 6 skill points), bit 8 ascending.
    static std::string makeSortOrder(std::uint16_t sort);
    // "filter": bits 0-4 attributes, 5-8 tribes, 9-12 rarities; a group with
    // none or all of its bits set does not restrict.
    static std::string makeFilterWhere(std::uint16_t filter);
    std::string getDefaultWhere() const;
    void cacheClear() { m_queryCache.clear(); }
    void retainStackAllPop();

    // The condition id (1 very good to 5 very bad) of a motivation value.
    static std::uint8_t motivationToId(std::uint32_t motivation);

    // "(" + the 41 values of the row + ")"; empty when its "u_id" reads 0.
    std::string makeInsertStr(const VariantMap& row) const;

protected:
    UserGuardianManager() = default;

private:
    // checkJson: a JSON column whose text is not JSON is written as a missing one.
    std::string makeInsertStr(const VariantMap& row, bool checkJson) const;
    std::string makeValues(const VariantMap& map, bool checkJson) const;
    // Runs the statement sqlOf makes of the rows' values (none when it makes
    // an empty one); refused, once more with the JSON texts checked.
    bool execWithRows(const VariantMap& map, const std::function<std::string(const std::string&)>& sqlOf) const;
    UserGuardian* getRandom(const std::vector<std::uint32_t>& excludedUids, const std::string& order);
    // " where ..." with the avatar's ids, the condition, the order and the limit.
    std::string makeTail(const std::string& where, const std::string& order, const std::string& limit) const;
    // The condition and order of a stored sort setting, the where joined in.
    static std::pair<std::string, std::string> settingQuery(const std::string& file, const std::string& where);
    // The kept records of the rows ("u_id" alone, or whole), in order: a
    // whole row is built and then holds its "u_id" alone; null for an id
    // with neither (its row went from the table) when keepHoles.
    std::vector<UserGuardian*> retainedRecords(Rows& rows, bool keepHoles);
    // Reads the whole rows of the ids in rows that have neither a row nor a
    // kept record yet.
    void fillRowsWithoutRecords(Rows& rows);
    // A record of the row (its JSON columns parsed in place), kept on the
    // retain stack under its id when retain is on.
    UserGuardian* buildRecord(VariantMap& row, bool retain);

    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::string m_tableName { kTableName };
    bool m_enterCacheDelFlg { false };
    RetainStack* m_retainStack { nullptr };
    // The guardian the last setMain marked in memory; 0 once the records are
    // fresh from the table again.
    std::uint32_t m_chosenMainUid { 0 };
    // By select text: the rows in order, a row of a record already kept
    // holding its "u_id" alone.
    std::map<std::string, Rows> m_queryCache;
};
