#pragma once

// The one way to read an owned-equipment table ("user_equip" of the avatar's
// database; the subclasses read "other_equip" and "user_equip_deposit"):
// selects built from where, order and limit texts, the sort-setting files of
// the list screens turned into those texts, records built from the rows, and
// the rows written back. Every select runs once per statement text until the
// next write through the manager, cacheClear or the node's entry into the
// running scene (the query cache); the sort-setting files are read once per
// manager the same way. Each record handed out is kept alive by the
// manager's RetainStack under its uid until a later read hands out another
// of that uid or the manager dies, and no longer: a screen that keeps one
// past the call (a member, a touch callback, a page) holds an
// engine::RefPtr to it, or keeps its uid and reads it again.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "equip/data/UserEquipment.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RetainStack;

class UserEquipmentManager : public engine::Node {
public:
    enum WhereStringtype : std::uint8_t { Equipment = 0, Foppery = 1 };

    static UserEquipmentManager* create();
    // The open database is the avatar's: its table is the one of the avatar
    // in use, and no other avatar's can be reached.
    static UserEquipmentManager* createWithNowAvatar();
    // The item the avatar in use wears in the main slot of the kind; the
    // empty record (uid 0) when none.
    static UserEquipment* getMainData(std::uint8_t equipKind);

    bool init() override;
    void onEnter() override;

    // --- Reads ---
    // The empty record (uid 0) when the uid has no row.
    UserEquipment* getData(std::uint32_t uid);
    std::vector<UserEquipment*> getDataVector(
        const std::string& where, const std::string& order, const std::string& limit);
    std::map<std::uint32_t, UserEquipment*> getDataMap(
        const std::string& where, const std::string& order, const std::string& limit);
    std::int32_t getDataSize(const std::string& where, const std::string& order, const std::string& limit);
    std::vector<UserEquipment*> getDataWithKind(std::uint8_t equipKind);
    std::vector<UserEquipment*> getDataWithKind(std::uint8_t equipKind, std::uint8_t kind);
    std::vector<UserEquipment*> getDataWithKindColor(std::uint8_t equipKind, std::uint8_t colorId);
    // The sub-kind of the first item with the image; 0 when none. Not cached.
    std::uint8_t getWeaponKindImgSearch(std::uint32_t imgId);
    // The three skin-colour pseudo items: usual, white, brown.
    std::vector<UserEquipment*> getDataWithAllSkin();
    std::int32_t getDataSizeWithAllSkin() const;
    // Every item in uid order under "1", "2", ..., each its asValueMap.
    virtual VariantMap asValueMap();

    // --- Selection by a list's sort-setting file ---
    static std::string makeWhereStringWrap(std::uint8_t type);
    std::string sortDataEquipOrder(const std::string& settingFile);
    static std::string filterDataEquipWhere(const std::string& settingFile);
    static std::string filterDataFopperyWhere(const std::string& settingFile);
    std::vector<UserEquipment*> getDataVectorWidthSettingFile(
        const std::string& settingFile, const std::string& where, const std::string& limit);
    std::int32_t getDataSizeSettingFile(
        const std::string& settingFile, const std::string& where, const std::string& limit);

    // --- Writes; each empties the caches. True when the statement ran or
    // there was nothing to write. ---
    bool setData(const VariantMap& item);
    bool setData(const UserEquipment* item);
    bool setDataMultiple(const VariantMap& items);
    bool eraseData(std::uint32_t uid);
    // The map's values are uids, each read as an integer (a value that is
    // none is left out), so nothing but numbers reaches the statement.
    bool eraseData(const VariantMap& uids);
    // The insert-or-replace of the items' rows; empty when none has a row.
    std::string makeInsertMultiple(const VariantMap& items) const;

    // The row text of an item; empty when the item has no row (its "u_id"
    // reads 0).
    virtual std::string makeInsertStr(const VariantMap& item) const;
    // The where text as this table narrows it.
    virtual std::string addWhere(const std::string& where) const;
    // A row with "skill_data", "ability_data" and "awakening_data" parsed
    // from its JSON texts (a text that is no JSON object adds nothing).
    static VariantMap correctionData(const VariantMap& row);

    void cacheClear();
    const std::string& getTableName() const { return m_tableName; }
    // How often the statement text ran against the database (for tests of the cache).
    std::size_t getQueryRunCount() const { return m_queryRuns; }

protected:
    UserEquipmentManager() = default;
    bool initTable(const std::string& tableName);
    const char* getDumpKind() const override { return "UserEquipmentManager"; }

private:
    const std::vector<VariantMap>& select(const std::string& sql);
    UserEquipment* keep(UserEquipment* item);
    const VariantMap& settings(const std::string& settingFile);
    bool write(const std::string& sql);
    std::string selectTail(const std::string& where, const std::string& order, const std::string& limit) const;

    std::string m_tableName;
    RetainStack* m_retainStack = nullptr;
    std::map<std::string, std::vector<VariantMap>> m_queryCache;
    std::map<std::string, VariantMap> m_settingsCache;
    std::size_t m_queryRuns = 0;
};
